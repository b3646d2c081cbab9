/*
 * Declares the title editor, which keeps references to the document and the message service, so
 * both must outlive it, and which writes the document's title fields through store.
 */
#pragma once

#include "editors/EditorDialog.h"
#include "editors/FontEditing.h"

struct LabelDocument;
class MessageService;
class QLineEdit;

// frmTitle: the title seal's text, font, colours, alignment and offset.
class TitleDialog : public EditorDialog {
    Q_OBJECT
public:
    TitleDialog(LabelDocument& doc, const EditorServices& services, QWidget* parent = nullptr);

    bool store() override;
    FontEditing& font() { return *m_font; }

private:
    void load();

    LabelDocument& m_doc;
    MessageService& m_messages;
    FontEditing* m_font;
    QPlainTextEdit* m_txtTitle;
    AlignButtons m_align;
    QLineEdit* m_txtTPos;
};
