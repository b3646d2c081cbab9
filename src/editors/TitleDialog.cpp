/*
 * Builds the title editor from a text box, an embedded FontEditing, the alignment buttons and a
 * box for the vertical offset, and loads them from the document once the layout stands.
 * FontEditing works directly on the title's font and colour fields; text, alignment and offset are
 * copied here. store checks both typed numbers, size and offset, before it writes the first field,
 * so a refusal leaves the document unchanged and the dialog can stay open.
 */
#include "editors/TitleDialog.h"

#include "document/LabelDocument.h"
#include "document/Numbers.h"
#include "platform/LongLines.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Upper limit of the offset in millimetres; store lowers larger numbers to it.
constexpr float kMaxOffsetMm = 30;
}

TitleDialog::TitleDialog(LabelDocument& doc, const EditorServices& services, QWidget* parent)
    : EditorDialog(QStringLiteral("frmTitle"), tr("ﾀｲﾄﾙの設定"), parent), m_doc(doc), m_messages(services.messages)
{
    // The pointer to TitleBackColor and the second caption belong together: the pointer lets the
    // background colour be loaded and stored, the caption creates cmdBColor, which the button
    // column below needs.
    m_font = new FontEditing(this,
                             FontFields{doc.TitleFontName, doc.TitleFontSize, doc.TitleFontBold,
                                        doc.TitleFontItalic, doc.TitleColor, &doc.TitleBackColor,
                                        FlagStyle::MinusOne},
                             services, tr("表色変"), tr("裏色変"));
    createOkCancel(false);  // Enter in the title box starts a new line

    m_txtTitle = makeTextArea(QStringLiteral("txtTitle"));
    m_txtTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtTitle->setFixedSize(360, 84);
    m_align = makeAlignButtons();
    m_txtTPos = new QLineEdit(this);
    m_txtTPos->setObjectName(QStringLiteral("txtTPos"));
    m_txtTPos->setFixedWidth(80);
    m_font->txtFont->setFixedWidth(170);
    m_font->txtSize->setFixedWidth(50);
    m_font->lblSample->setFixedSize(170, 48);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    // The grid has four columns. The upper rows span them all; the last one is split, with the
    // offset in the left two and the sample in the right two.
    fields->addWidget(makeLabel(tr("ﾀｲﾄﾙ:"), kEditorPaleYellow), 0, 0, 1, 4, Qt::AlignLeft);
    fields->addWidget(m_txtTitle, 1, 0, 1, 4);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(makeLabel(tr("ﾌｫﾝﾄ:"), kEditorPaleYellow));
    fontRow->addWidget(m_font->txtFont);
    fontRow->addSpacing(12);
    fontRow->addWidget(makeLabel(tr("ｻｲｽﾞ:"), kEditorPaleYellow));
    fontRow->addWidget(m_font->txtSize);
    fontRow->addStretch();
    fields->addLayout(fontRow, 2, 0, 1, 4);

    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(m_font->chkBold);
    styleRow->addWidget(m_font->chkItalic);
    styleRow->addSpacing(12);
    styleRow->addWidget(makeLabel(tr("位置:"), kEditorPaleYellow));
    styleRow->addWidget(m_align.optL);
    styleRow->addWidget(m_align.optC);
    styleRow->addWidget(m_align.optR);
    styleRow->addStretch();
    fields->addLayout(styleRow, 3, 0, 1, 4);

    auto* offset = new QVBoxLayout;
    offset->addWidget(makeLabel(tr("文字位置調整（上からのmm）:"), kEditorYellow));
    offset->addWidget(m_txtTPos);
    offset->addStretch();
    fields->addLayout(offset, 4, 0, 1, 2);
    fields->addWidget(m_font->lblSample, 4, 2, 1, 2, Qt::AlignRight | Qt::AlignBottom);

    arrangeButtonColumn(fields,
                        {okButton(), m_font->cmdModify, m_font->cmdColor, m_font->cmdBColor, cancelButton()}, 8);

    chainTabOrder({m_txtTitle, m_font->txtFont, m_font->txtSize, m_font->chkBold, m_font->chkItalic, m_align.optL,
                   m_txtTPos, okButton()});
    m_txtTitle->setFocus();

    load();
}

void TitleDialog::load()
{
    // The sample is loaded before the boxes because it may reset an unavailable face in the
    // document, which loadBoxes then reads.
    m_font->loadSample();
    LongLines::SetBoxText(*m_txtTitle, m_doc.TitleText);
    m_font->loadBoxes();
    m_align.load(m_doc.TitleAlign);
    m_txtTPos->setText(Numbers::FormatSingle(m_doc.TitleOffsetMm));
}

bool TitleDialog::store()
{
    const auto size = m_font->checkedSize();
    if (!size)
        return false;
    const auto typed = Numbers::ParseTyped(m_txtTPos->text(), QLocale().decimalPoint());
    // An entry can fail in two ways, as text that is no number or as a number that ToSingle does
    // not take; both leave offset empty and share the message below.
    const auto offset = typed ? Numbers::ToSingle(*typed) : std::nullopt;
    if (!offset) {
        m_messages.show(tr("文字位置調整（上からのmm）に入力された「%1」は使えません。\n"
                           "0から30までの数値を入力してください。")
                            .arg(m_txtTPos->text()),
                        QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        m_txtTPos->setFocus();
        m_txtTPos->selectAll();
        return false;
    }
    // Writing starts only here, after both checks. StoredText also receives the old title, so
    // TitleText has to be intact until this call.
    m_doc.TitleText = LongLines::StoredText(*m_txtTitle, m_doc.TitleText);
    m_font->store(*size);
    m_doc.TitleAlign = m_align.value();
    float mm = *offset;
    // A number outside 0 to 30 is moved to the nearer limit without a message: 45 is stored as 30,
    // -2 as 0, and 12.5 stays as it is.
    if (mm > kMaxOffsetMm)
        mm = kMaxOffsetMm;
    if (mm < 0)
        mm = 0;
    m_doc.TitleOffsetMm = mm;
    return true;
}
