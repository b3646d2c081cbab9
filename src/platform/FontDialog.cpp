#include "platform/FontDialog.h"

#include "document/Numbers.h"
#include "fonts/FontCatalogue.h"
#include "platform/CommonDialog.h"
#include "platform/Composition.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Upper limit for both the validator and sizeAcceptable(), which have to agree.
constexpr double kMaxSize = 32767;
// Larger sizes are shown at this size: the sample box shows the face, not the size.
constexpr double kMaxSampleSize = 36;

// Up to seven significant digits and no trailing zeros, so 9 gives "9" and 10.5 gives "10.5". The
// texts of ListedSizes() have the same form, which lets rowOf() find a size by its text.
QString sizeText(double size) { return QLocale::c().toString(size, 'g', 7); }

// The file's "10.5", and the user's "10,5" where the user's locale writes so.
class SizeValidator : public QDoubleValidator {
public:
    using QDoubleValidator::QDoubleValidator;
    State validate(QString& input, int& pos) const override
    {
        QString period = Numbers::PeriodForm(input, QLocale().decimalPoint());
        return QDoubleValidator::validate(period, pos);
    }
};

QListWidget* list(QWidget* parent, const char* name, int width)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(width, 150);
    l->setUniformItemSizes(true);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(width);
    return e;
}

// A name as typed matches a listed one whatever its width or case: "MS 明朝"
// is the list's "ＭＳ 明朝", "arial" its "Arial".
QString folded(const QString& name) { return name.normalized(QString::NormalizationForm_KC).toCaseFolded(); }

// The row that names `text` exactly; else, width and case folded; else -1.
int rowOf(const QListWidget* list, const QString& text)
{
    const QString key = folded(text);
    int match = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->item(i)->text();
        if (item == text)
            return i;
        if (match < 0 && folded(item) == key)
            match = i;
    }
    return match;
}

// The first row that starts with what has been typed, as the list follows
// typing: in the width typed first ("ms p" is "MS PGothic"), else in any.
int rowStartingWith(const QListWidget* list, const QString& text)
{
    if (text.isEmpty())
        return -1;
    const QString key = folded(text);
    int match = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->item(i)->text();
        if (item.startsWith(text, Qt::CaseInsensitive))
            return i;
        if (match < 0 && folded(item).startsWith(key))
            match = i;
    }
    return match;
}

// Moves the list to a row, or to no row at all for -1, without telling the dialog.
void select(QListWidget* list, int row)
{
    // With its signals on, the list would report the new row and its handler would write that
    // row's text into the box: typing "Ar" would turn into "Arial" in mid-word.
    const QSignalBlocker quiet(list);
    if (row < 0) {
        list->clearSelection();
        // Clearing the selection leaves the current row in place. With no current row, a later
        // click on the same row counts as a change and is reported.
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

}  // namespace

// The order is a code: the index is 2 for bold plus 1 for italic. The constructor, bold() and
// italic() rely on it, so a new order here needs changes there.
QStringList FontDialog::StyleNames() { return {tr("標準"), tr("斜体"), tr("太字"), tr("太字 斜体")}; }

const QStringList& FontDialog::ListedSizes()
{
    static const QStringList sizes = {
        QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("10.5"),
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
        QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
        QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
        QStringLiteral("72"),
    };
    return sizes;
}

FontDialog::FontDialog(const FontCatalogue& fonts, const FontChoice& start, DialogFlags flags, QWidget* parent)
    : QDialog(parent), m_fonts(fonts)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(tr("フォント"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpTopic", QString::fromLatin1(kHelpTopic));
    makeBoxes();
    makeButtons(flags);
    makeSample();
    layOut();
    showStart(start);
    connectControls();
    updateSample();
    updateOk();
    updateStandIn();
    m_faceBox->selectAll();
    m_faceBox->setFocus();
}

// Face, style and size: each a box over a list, under its label.
void FontDialog::makeBoxes()
{
    m_faceLabel = new QLabel(tr("フォント名(&F):"), this);
    m_styleLabel = new QLabel(tr("スタイル(&Y):"), this);
    m_sizeLabel = new QLabel(tr("サイズ(&S):"), this);
    m_faceBox = box(this, "txtFace", 200);
    m_faceList = list(this, "lstFace", 200);
    m_styleBox = box(this, "txtStyle", 110);
    m_styleBox->setReadOnly(true);
    m_styleList = list(this, "lstStyle", 110);
    m_sizeBox = box(this, "txtSize", 70);
    m_sizeList = list(this, "lstSize", 70);
    m_faceLabel->setBuddy(m_faceBox);
    m_styleLabel->setBuddy(m_styleList);
    m_sizeLabel->setBuddy(m_sizeBox);

    auto* validator = new SizeValidator(1, kMaxSize, 2, m_sizeBox);
    QLocale period = QLocale::c();  // "10.5" whatever the desktop's locale; no digit grouping
    period.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(period);
    validator->setNotation(QDoubleValidator::StandardNotation);
    m_sizeBox->setValidator(validator);

    m_faceList->addItems(m_fonts.faces());
    m_styleList->addItems(StyleNames());
    m_sizeList->addItems(ListedSizes());
}

void FontDialog::makeButtons(DialogFlags flags)
{
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("キャンセル"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_helpButton = new QPushButton(tr("ヘルプ"), this);
    m_helpButton->setObjectName(QStringLiteral("cmdHelp"));
    m_helpButton->setAutoDefault(false);
    m_helpButton->setVisible(flags.testFlag(DialogFlag::FontShowHelp));
}

void FontDialog::makeSample()
{
    m_sampleBox = new QGroupBox(tr("サンプル"), this);
    m_sample = new QLabel(tr("Aaあぁアァ亜宇"), m_sampleBox);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFixedSize(250, 70);
    m_sample->setAutoFillBackground(true);
    auto* sampleLayout = new QVBoxLayout(m_sampleBox);
    sampleLayout->addWidget(m_sample, 0, Qt::AlignCenter);
    m_standInNote = new QLabel(this);
    m_standInNote->setObjectName(QStringLiteral("lblStandIn"));
    m_standInNote->setWordWrap(true);
    m_standInNote->setFixedWidth(340);
}

// The three columns with the buttons beside them, the sample below.
void FontDialog::layOut()
{
    auto* grid = new QGridLayout;
    grid->addWidget(m_faceLabel, 0, 0);
    grid->addWidget(m_styleLabel, 0, 1);
    grid->addWidget(m_sizeLabel, 0, 2);
    grid->addWidget(m_faceBox, 1, 0);
    grid->addWidget(m_styleBox, 1, 1);
    grid->addWidget(m_sizeBox, 1, 2);
    grid->addWidget(m_faceList, 2, 0);
    grid->addWidget(m_styleList, 2, 1);
    grid->addWidget(m_sizeList, 2, 2);
    grid->setVerticalSpacing(2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_helpButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(8);
    top->addLayout(buttons);
    auto* sampleColumn = new QVBoxLayout;
    sampleColumn->addWidget(m_sampleBox);
    sampleColumn->addWidget(m_standInNote);
    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(m_faceLabel->sizeHint().width() / 2);
    bottom->addLayout(sampleColumn);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_faceBox, m_faceList);
    setTabOrder(m_faceList, m_styleList);
    setTabOrder(m_styleList, m_sizeBox);
    setTabOrder(m_sizeBox, m_sizeList);
    setTabOrder(m_sizeList, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_helpButton);
}

// The stored face as it stands, the size and the style asked for.
void FontDialog::showStart(const FontChoice& start)
{
    m_faceBox->setText(start.name);
    int faceRow = rowOf(m_faceList, start.name);
    if (faceRow < 0 && m_fonts.isAvailable(start.name)) {
        // A family stored under another of its names ("IPAPGothic" shown as "IPA Pゴシック").
        const QString drawn = QFontInfo(QFont(m_fonts.familyFor(start.name))).family();
        faceRow = rowOf(m_faceList, drawn);
    }
    select(m_faceList, faceRow);
    m_sampleFace = start.name;
    m_startSize = start.size > 0 ? start.size : float(kDefaultSize);
    m_startSizeText = sizeText(m_startSize);
    m_sizeBox->setText(m_startSizeText);
    select(m_sizeList, rowOf(m_sizeList, m_startSizeText));
    m_style = (start.bold ? 2 : 0) + (start.italic ? 1 : 0);
    select(m_styleList, m_style);
    m_styleBox->setText(StyleNames().at(m_style));
}

void FontDialog::connectControls()
{
    connect(m_faceBox, &QLineEdit::textEdited, this, &FontDialog::faceEdited);
    connect(m_faceList, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        m_faceBox->setText(text);
        m_sampleFace = text;
        updateSample();
        updateOk();
    });
    connect(m_styleList, &QListWidget::currentRowChanged, this, &FontDialog::styleChosen);
    connect(m_sizeBox, &QLineEdit::textEdited, this, &FontDialog::sizeEdited);
    connect(m_sizeList, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        m_sizeBox->setText(text);
        updateSample();
        updateOk();
    });
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        Composition::CommitComposition();
        // A face typed in another width or case takes the listed name, so the box shows what is handed back.
        const int row = rowOf(m_faceList, m_faceBox->text());
        if (row >= 0 && m_faceBox->isModified())
            m_faceBox->setText(m_faceList->item(row)->text());
        accept();
    });
    // However the boxes change, OK says whether they can be handed back.
    connect(m_faceBox, &QLineEdit::textChanged, this, &FontDialog::updateOk);
    connect(m_faceBox, &QLineEdit::textChanged, this, &FontDialog::updateStandIn);
    connect(m_sizeBox, &QLineEdit::textChanged, this, [this] {
        updateSample();
        updateOk();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &FontDialog::askForHelp);
}

void FontDialog::faceEdited(const QString& text)
{
    const int exact = rowOf(m_faceList, text);
    select(m_faceList, exact >= 0 ? exact : rowStartingWith(m_faceList, text));
    if (exact >= 0 || m_fonts.isAvailable(text)) {
        m_sampleFace = exact >= 0 ? m_faceList->item(exact)->text() : text;
        updateSample();
    }
    updateOk();
}

void FontDialog::sizeEdited(const QString& text)
{
    select(m_sizeList, rowOf(m_sizeList, text));
    updateSample();
    updateOk();
}

void FontDialog::styleChosen(int row)
{
    if (row < 0 || row >= StyleNames().size())
        return;
    m_style = row;
    m_styleBox->setText(StyleNames().at(row));
    updateSample();
}

std::optional<double> FontDialog::acceptableSize() const
{
    QString text = Numbers::PeriodForm(m_sizeBox->text(), QLocale().decimalPoint());
    int pos = 0;
    if (m_sizeBox->validator()->validate(text, pos) != QValidator::Acceptable)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || v < 1 || v > kMaxSize)
        return std::nullopt;
    return v;
}

void FontDialog::updateOk()
{
    m_okButton->setEnabled(!m_faceBox->text().trimmed().isEmpty() && acceptableSize().has_value());
}

void FontDialog::updateSample()
{
    const double size = acceptableSize().value_or(m_startSize);
    // The same font the preview and the print make: a face without a bold or
    // an italic style is emboldened or slanted there too.
    m_sample->setFont(m_fonts.font(m_sampleFace, qMin(size, kMaxSampleSize), bold(), italic()));
}

void FontDialog::updateStandIn()
{
    // A face typed in another width or case is the listed one, which OK hands back.
    const int row = rowOf(m_faceList, m_faceBox->text());
    const QString face = row >= 0 ? m_faceList->item(row)->text() : m_faceBox->text();
    // Nothing to say for an empty box or a face drawn as itself.
    if (face.trimmed().isEmpty() || (m_fonts.isAvailable(face) && m_fonts.familyFor(face) == face)) {
        m_standInNote->clear();
    } else if (!m_fonts.isAvailable(face)) {
        m_standInNote->setText(tr("この書体はこのコンピュータにありません。"));
    } else {
        const QString standIn = QFontInfo(QFont(m_fonts.familyFor(face))).family();
        m_standInNote->setText(tr("Windows の書体です。%1 で表示・印刷します。").arg(standIn));
    }
}

void FontDialog::askForHelp()
{
    // The program's help answers F1 in any of its windows, at this dialog's page.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent() delivers at once and doesn't take ownership, so the events can live on the
    // stack. The release follows so that the key doesn't seem to stay down.
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

QString FontDialog::faceName() const { return m_faceBox->text(); }

float FontDialog::size() const
{
    if (m_sizeBox->text() == m_startSizeText)
        return m_startSize;  // untouched: exactly what came in
    const auto typed = acceptableSize();
    return typed ? float(*typed) : m_startSize;
}

// Styles 2 and 3 are the bold ones, 1 and 3 the italic ones.
bool FontDialog::bold() const { return m_style >= 2; }

bool FontDialog::italic() const { return m_style % 2 == 1; }

FontChoice FontDialog::choice() const { return {faceName(), size(), bold(), italic()}; }
