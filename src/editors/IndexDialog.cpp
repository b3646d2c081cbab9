/*
 * Builds the index editor from a multi-line text box, an embedded FontEditing and the alignment
 * buttons, fills them from the document at the end of construction and writes them back in store.
 * The font fields are handed to FontEditing by reference, so it reads and writes those itself,
 * while text and alignment are handled here. store checks the size before its first write, so a
 * refused entry leaves the document as it was.
 */
#include "editors/IndexDialog.h"

#include "document/LabelDocument.h"
#include "platform/LongLines.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

IndexDialog::IndexDialog(LabelDocument& doc, const EditorServices& services, QWidget* parent)
    : EditorDialog(QStringLiteral("frmSong"), tr("ｲﾝﾃﾞｯｸｽの設定 "), parent), m_doc(doc)
{
    // The index has no background colour: with nullptr and no second caption cmdBColor is not
    // created, so the button column below must leave it out.
    m_font = new FontEditing(this,
                             FontFields{doc.IndexFontName, doc.IndexFontSize, doc.IndexFontBold,
                                        doc.IndexFontItalic, doc.IndexColor, nullptr, FlagStyle::BoxState},
                             services, tr("色変更"));
    createOkCancel(false);  // Enter in the index box starts a new line

    m_txtSong = makeTextArea(QStringLiteral("txtSong"));
    m_txtSong->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtSong->setFixedSize(380, 230);
    m_align = makeAlignButtons();
    m_font->txtFont->setFixedWidth(170);
    m_font->txtSize->setFixedWidth(50);
    m_font->lblSample->setFixedSize(380, 44);

    auto* fields = new QVBoxLayout;
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(makeLabel(tr("ﾌｫﾝﾄ:"), kEditorPaleYellow));
    fontRow->addWidget(m_font->txtFont);
    fontRow->addSpacing(12);
    fontRow->addWidget(makeLabel(tr("ｻｲｽﾞ:"), kEditorPaleYellow));
    fontRow->addWidget(m_font->txtSize);
    fontRow->addStretch();
    fields->addLayout(fontRow);

    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(makeLabel(tr("ｲﾝﾃﾞｯｸｽ:"), kEditorPaleYellow), 0, Qt::AlignBottom);
    styleRow->addStretch();
    styleRow->addWidget(m_font->chkBold);
    styleRow->addWidget(m_font->chkItalic);
    fields->addLayout(styleRow);
    fields->addWidget(m_txtSong);

    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(makeLabel(tr("位置:"), kEditorPaleYellow));
    alignRow->addWidget(m_align.optL);
    alignRow->addWidget(m_align.optC);
    alignRow->addWidget(m_align.optR);
    alignRow->addStretch();
    fields->addLayout(alignRow);
    fields->addWidget(m_font->lblSample);

    arrangeButtonColumn(fields, {okButton(), m_font->cmdModify, m_font->cmdColor, cancelButton()}, 8);

    chainTabOrder({m_font->txtFont, m_font->txtSize, m_font->chkBold, m_font->chkItalic, m_txtSong, m_align.optL,
                   okButton()});
    m_txtSong->setFocus();

    load();
}

void IndexDialog::load()
{
    // This must precede loadBoxes: it may replace an unavailable face in the document, and the
    // font box should show the replacement.
    m_font->loadSample();
    LongLines::SetBoxText(*m_txtSong, m_doc.IndexText);
    m_font->loadBoxes();
    m_align.load(m_doc.IndexAlign);
}

bool IndexDialog::store()
{
    // checkedSize has already told the user about a bad size, so returning false needs no message
    // of its own.
    const auto size = m_font->checkedSize();
    if (!size)
        return false;
    // StoredText is given the document's present text along with the box, so IndexText must not be
    // changed before this call.
    m_doc.IndexText = LongLines::StoredText(*m_txtSong, m_doc.IndexText);
    m_font->store(*size);
    m_doc.IndexAlign = m_align.value();
    return true;
}
