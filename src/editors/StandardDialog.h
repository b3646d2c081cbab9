#pragma once

#include "editors/EditorDialog.h"
#include "editors/FontEditing.h"

#include <QStringList>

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

inline const QString kStandardCaption = QStringLiteral("標準文字と枠線の設定");
// The frame-line styles; the code is the position counted from 1.
inline const QStringList kFrameLineEntries = {
    QStringLiteral("実線"),     QStringLiteral("鎖線"),     QStringLiteral("点線"),
    QStringLiteral("一点鎖線"), QStringLiteral("二点鎖線"), QStringLiteral("透明"),
};
