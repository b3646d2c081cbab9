#pragma once

#include "editors/EditorDialog.h"
#include "editors/FontEditing.h"

#include <QStringList>
#include <iterator>

struct LabelDocument;
class QComboBox;

// frmHyoujun: the standard text's font and colour, and the frame-line style.
class StandardDialog : public EditorDialog {
    Q_OBJECT
public:
    StandardDialog(LabelDocument& doc, const EditorServices& services, QWidget* parent = nullptr);

    bool store() override;
    FontEditing& font() { return *m_font; }

private:
    void load();

    LabelDocument& m_doc;
    FontEditing* m_font;
    QComboBox* m_cmbWaku;
    bool m_wakuTyped = false;  // typed text selects no entry
};

// The frame-line styles; the code is the position counted from 1.
inline constexpr const char* kFrameLineEntries[] = {
    QT_TRANSLATE_NOOP("StandardDialog", "実線"),     QT_TRANSLATE_NOOP("StandardDialog", "鎖線"),
    QT_TRANSLATE_NOOP("StandardDialog", "点線"),     QT_TRANSLATE_NOOP("StandardDialog", "一点鎖線"),
    QT_TRANSLATE_NOOP("StandardDialog", "二点鎖線"), QT_TRANSLATE_NOOP("StandardDialog", "透明"),
};
