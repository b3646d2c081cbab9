#pragma once

#include "editors/EditorDialog.h"
#include "editors/FontEditing.h"

struct LabelDocument;

// frmSong: the index (track list), its font, colour and alignment.
class IndexDialog : public EditorDialog {
    Q_OBJECT
public:
    IndexDialog(LabelDocument& doc, const EditorServices& services, QWidget* parent = nullptr);

    bool store() override;
    FontEditing& font() { return *m_font; }

private:
    void load();

    LabelDocument& m_doc;
    FontEditing* m_font;
    QPlainTextEdit* m_txtSong;
    AlignButtons m_align;
};
