/*
 * Edits the font and colour of the standard text and the frame-line style, which is chosen from a
 * combo box that also accepts typing. load() turns the stored style code into a list position and
 * store() turns it back, with m_wakuTyped recording whether the user has typed in the box since an
 * entry was last chosen.
 */
#include "editors/StandardDialog.h"

#include "document/LabelDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

StandardDialog::StandardDialog(LabelDocument& doc, const EditorServices& services, QWidget* parent)
    : EditorDialog(QStringLiteral("frmHyoujun"), tr("標準文字と枠線の設定"), parent), m_doc(doc)
{
    m_font = new FontEditing(this,
                             FontFields{doc.BaseFontName, doc.BaseFontSize, doc.BaseFontBold, doc.BaseFontItalic,
                                        doc.BaseColor, nullptr, FlagStyle::BoxState},
                             services, tr("色変更"));
    createOkCancel(true);  // Enter anywhere stores and closes

    m_cmbWaku = MakeTypableCombo(this, QStringLiteral("cmbWaku"));
    m_cmbWaku->setFixedWidth(130);
    // Typing alone leaves currentIndex() on the earlier entry, so the flag is what tells store()
    // to disregard it. textEdited fires for the user's typing and not for text set by code, so
    // choosing an entry does not raise it.
    connect(m_cmbWaku->lineEdit(), &QLineEdit::textEdited, this, [this] { m_wakuTyped = true; });
    connect(m_cmbWaku, &QComboBox::currentIndexChanged, this, [this] { m_wakuTyped = false; });
    // Choosing the entry the box was on before typing changes no index.
    connect(m_cmbWaku, &QComboBox::activated, this, [this] { m_wakuTyped = false; });
    m_font->txtFont->setFixedWidth(170);
    m_font->txtSize->setFixedWidth(50);
    m_font->lblSample->setFixedSize(240, 44);

    auto* fields = new QGridLayout;
    fields->addWidget(makeLabel(tr("ﾌｫﾝﾄ:"), kEditorPaleYellow), 0, 0);
    fields->addWidget(m_font->txtFont, 0, 1, 1, 2, Qt::AlignLeft);
    fields->addWidget(makeLabel(tr("ｻｲｽﾞ:"), kEditorPaleYellow), 1, 0);
    fields->addWidget(m_font->txtSize, 1, 1, Qt::AlignLeft);
    fields->addWidget(m_font->chkBold, 1, 2, Qt::AlignLeft);
    fields->addWidget(m_font->chkItalic, 2, 2, Qt::AlignLeft);
    fields->addWidget(makeLabel(tr("枠線:"), kEditorYellow), 3, 0);
    fields->addWidget(m_cmbWaku, 3, 1, 1, 2, Qt::AlignLeft);
    fields->addWidget(m_font->lblSample, 4, 0, 1, 3);
    fields->setRowMinimumHeight(4, 52);
    fields->setColumnMinimumWidth(1, 70);

    arrangeButtonColumn(fields, {okButton(), m_font->cmdModify, m_font->cmdColor, cancelButton()}, 8);

    chainTabOrder({m_font->txtFont, m_font->txtSize, m_font->chkBold, m_font->chkItalic, m_cmbWaku, okButton()});
    m_font->txtFont->setFocus();

    load();
}

void StandardDialog::load()
{
    m_font->loadSample();
    m_font->loadBoxes();
    // The entries go in before the position is set: Qt makes the first item added to an empty box
    // current, and the call below then replaces that choice.
    for (const char* entry : kFrameLineEntries)
        m_cmbWaku->addItem(tr(entry));
    // 0 (nothing chosen) and codes outside the list leave the box empty.
    const int style = m_doc.FrameLineStyle;
    // Code 3 gives position 2, 点線; code 7 is past the six entries and gives -1.
    m_cmbWaku->setCurrentIndex(style >= 1 && style <= int(std::size(kFrameLineEntries)) ? style - 1 : -1);
    m_wakuTyped = false;
}

bool StandardDialog::store()
{
    const auto size = m_font->checkedSize();
    if (!size)
        return false;
    m_font->store(*size);
    // Position 2 is stored as 3, and -1, from typed text or an empty box, as 0.
    const int index = m_wakuTyped ? -1 : m_cmbWaku->currentIndex();
    m_doc.FrameLineStyle = qint16(index + 1);
    return true;
}
