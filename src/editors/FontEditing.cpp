/*
 * Runs the font part that an editor dialog embeds: it creates the boxes, buttons and sample label
 * inside that dialog and moves values between them and the document fields it holds by reference.
 * loadSample and loadBoxes fill the two copies of the font from the document; the font dialog then
 * updates both, the colour dialog only the sample. The document is written in store, and in
 * loadSample when a face is unavailable. An editor calls checkedSize first and passes its result
 * to store, so a refused size leaves the fields untouched.
 */
#include "editors/FontEditing.h"

#include "document/LabelDocument.h"
#include "document/Numbers.h"
#include "editors/EditorDialog.h"
#include "fonts/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/SystemColors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

namespace {

// A single-line border in the window-frame colour, whatever the text colour.
class SampleLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints background and text first, so the frame drawn afterwards lies on
        // top of them.
        QLabel::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(ResolveColor(SystemColor::WindowFrame, palette()), 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen makes the outline one pixel wider and taller than its rectangle, so a
        // 170 by 48 label needs a 169 by 47 rectangle to keep the right and bottom edges inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A push button in a QDialog is auto-default unless told otherwise, and could then become the
    // one that Enter clicks.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, SystemWindowColor());
    c->setPalette(pal);
    c->setBackgroundRole(QPalette::Window);  // a button's own role is the button colour
    // The window colour set above is painted only with filling on; without it the dialog's own
    // background would show through.
    c->setAutoFillBackground(true);
    return c;
}

}  // namespace

// The dialog is the parent of this object and of each control, so Qt deletes them together with
// it. The face and colours start at defaults so that applySample can draw a sample before
// loadSample has run.
FontEditing::FontEditing(QWidget* dialog, FontFields fields, const EditorServices& services,
                         const QString& colorCaption, const QString& backColorCaption)
    : QObject(dialog), CMDialog1(services.dialogs), m_dialog(dialog), m_fields(fields), m_services(services),
      m_face(kDefaultFace), m_color(SystemColor::WindowText), m_backColor(SystemColor::WindowBackground)
{
    txtFont = new QLineEdit(dialog);
    txtFont->setObjectName(QStringLiteral("txtFont"));
    txtSize = new QLineEdit(dialog);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    chkBold = checkBox(dialog, QStringLiteral("chkBold"), tr("ﾎﾞｰﾙﾄﾞ体"));
    chkItalic = checkBox(dialog, QStringLiteral("chkItalic"), tr("ｲﾀﾘｯｸ体"));

    lblSample = new SampleLabel(tr(kSampleText), dialog);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setMargin(2);
    lblSample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSample->setAutoFillBackground(true);
    // A large size is cut off at the label's edge instead of growing the dialog.
    lblSample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    cmdModify = button(dialog, QStringLiteral("cmdModify"), tr("字変更"));
    cmdColor = button(dialog, QStringLiteral("cmdColor"), colorCaption);
    connect(cmdModify, &QPushButton::clicked, this, &FontEditing::changeFont);
    connect(cmdColor, &QPushButton::clicked, this, [this] { changeColor(false); });
    // An element without a background colour passes no caption, and cmdBColor then stays null.
    if (!backColorCaption.isEmpty()) {
        cmdBColor = button(dialog, QStringLiteral("cmdBColor"), backColorCaption);
        connect(cmdBColor, &QPushButton::clicked, this, [this] { changeColor(true); });
    }
    applySample();
}

void FontEditing::loadSample()
{
    m_color = m_fields.color;
    if (m_fields.backColor)
        m_backColor = *m_fields.backColor;
    if (m_services.fonts.isAvailable(m_fields.face)) {
        m_face = m_fields.face;
    } else {
        m_services.messages.show(kFontErrorText, kFontErrorTitle, MsgButtons::Ok, MsgIcon::None);
        m_face = kDefaultFace;
        m_fields.face = kDefaultFace;  // kept even when the dialog is cancelled
    }
    setSampleSize(m_fields.size);
    // Here a flag counts as on when it is not 0, so with MinusOne a stored 1 makes the sample bold
    // while loadBoxes leaves the box unticked.
    m_bold = m_fields.bold != 0;
    m_italic = m_fields.italic != 0;
    applySample();
}

void FontEditing::loadBoxes()
{
    txtFont->setText(m_fields.face);
    txtSize->setText(QString::number(m_fields.size));
    if (m_fields.flags == FlagStyle::MinusOne) {
        chkBold->setChecked(m_fields.bold == -1);
        chkItalic->setChecked(m_fields.italic == -1);
    } else {
        chkBold->setChecked(m_fields.bold != 0);
        chkItalic->setChecked(m_fields.italic != 0);
    }
}

// The rounded value is tested, but the number is returned as typed: 10.4 passes, reaches the font
// dialog as 10.4 and leaves checkedSize as 10. An entry of 0.4 rounds to 0 and is refused.
std::optional<double> FontEditing::typedSize() const
{
    const auto number = Numbers::ParseTyped(txtSize->text(), QLocale().decimalPoint());
    if (!number)
        return std::nullopt;
    const auto whole = Numbers::ToInt16(*number);
    if (!whole || *whole < 1)
        return std::nullopt;
    return number;
}

void FontEditing::refuseSize()
{
    m_services.messages.show(
        tr("ｻｲｽﾞに入力された「%1」は使えません。\n1から32767までの数値を入力してください。").arg(txtSize->text()),
        QString(), MsgButtons::Ok, MsgIcon::Exclamation);
    // With the refused text selected, the next keystroke replaces it.
    txtSize->setFocus();
    txtSize->selectAll();
}

std::optional<qint16> FontEditing::checkedSize()
{
    const auto size = typedSize();
    if (!size) {
        refuseSize();
        return std::nullopt;
    }
    // typedSize has already put this number through ToInt16, so the result holds a value here.
    return Numbers::ToInt16(*size);
}

void FontEditing::store(qint16 size)
{
    m_fields.face = txtFont->text();
    m_fields.size = size;
    // Saving brings the flags into the element's own form. With MinusOne a stored 1 was loaded as
    // unticked and goes back as 0; with BoxState a stored -1 was loaded as ticked and goes back as
    // 1.
    const qint16 on = m_fields.flags == FlagStyle::MinusOne ? -1 : 1;
    m_fields.bold = chkBold->isChecked() ? on : qint16{0};
    m_fields.italic = chkItalic->isChecked() ? on : qint16{0};
    m_fields.color = m_color;
    if (m_fields.backColor)
        *m_fields.backColor = m_backColor;
}

// Starts the font dialog from the boxes, so what the user has typed counts even though the sample
// does not show it yet. A refused size or a failed dialog returns before a box or the sample is
// changed.
void FontEditing::changeFont()
{
    const auto typed = typedSize();
    if (!typed) {
        refuseSize();
        return;
    }
    const double size = *typed;
    CMDialog1.Flags = DialogFlag::FontPrinterFonts | DialogFlag::FontShowHelp;  // no effects
    CMDialog1.FontName = txtFont->text();
    CMDialog1.FontSize = float(size);
    CMDialog1.FontBold = chkBold->isChecked();
    CMDialog1.FontItalic = chkItalic->isChecked();
    if (CMDialog1.chooseFont().failed()) {
        dialogFailed(tr("フォントの設定画面を開けませんでした。"));
        return;
    }
    // A cancelled dialog hands back what it was given: the boxes are rewritten
    // in normal form and the sample takes them on.
    txtFont->setText(CMDialog1.FontName);
    // The dialog's size may have a fraction, so it is formatted as a single here and not as a
    // whole number as in loadBoxes.
    txtSize->setText(Numbers::FormatSingle(CMDialog1.FontSize));
    chkBold->setChecked(CMDialog1.FontBold);
    chkItalic->setChecked(CMDialog1.FontItalic);
    m_face = CMDialog1.FontName;
    setSampleSize(CMDialog1.FontSize);
    m_bold = CMDialog1.FontBold;
    m_italic = CMDialog1.FontItalic;
    applySample();
}

void FontEditing::changeColor(bool background)
{
    // The reference picks the colour that both seeds the dialog and takes its result. It is the
    // sample's working copy, so the document sees the new colour only in store.
    qint32& target = background ? m_backColor : m_color;
    CMDialog1.Color = target;
    CMDialog1.Flags = DialogFlag::ColorRgbInit | DialogFlag::ColorPreventFullOpen;
    if (CMDialog1.chooseColor().failed()) {
        dialogFailed(tr("色の設定画面を開けませんでした。"));
        return;
    }
    target = CMDialog1.Color;
    applySample();
}

void FontEditing::dialogFailed(const QString& text)
{
    m_services.messages.show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

// A size that cannot be drawn leaves the sample at its last one, at first 9 points; the boxes and
// the document keep their number.
void FontEditing::setSampleSize(double size)
{
    if (IsDrawablePointSize(size))
        m_size = size;
}

void FontEditing::applySample()
{
    lblSample->setFont(m_services.fonts.font(m_face, m_size, m_bold, m_italic));
    QPalette pal = lblSample->palette();
    // The colour fields can hold system colour codes, such as the WindowText set in the
    // constructor, so they must be resolved before a palette can use them.
    pal.setColor(QPalette::WindowText, ResolveColor(m_color));
    pal.setColor(QPalette::Window, ResolveColor(m_backColor));
    lblSample->setPalette(pal);
}
