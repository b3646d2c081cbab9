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

constexpr double kMaxSize = 32767;
// Larger sizes are shown at this size: the sample box shows the face, not the size.
constexpr double kMaxSampleSize = 36;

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

void select(QListWidget* list, int row)
{
    const QSignalBlocker quiet(list);
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

}  // namespace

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

    auto* faceLabel = new QLabel(tr("フォント名(&F):"), this);
    auto* styleLabel = new QLabel(tr("スタイル(&Y):"), this);
    auto* sizeLabel = new QLabel(tr("サイズ(&S):"), this);
    txtFace = box(this, "txtFace", 200);
    lstFace = list(this, "lstFace", 200);
    txtStyle = box(this, "txtStyle", 110);
    txtStyle->setReadOnly(true);
    lstStyle = list(this, "lstStyle", 110);
    txtSize = box(this, "txtSize", 70);
    lstSize = list(this, "lstSize", 70);
    faceLabel->setBuddy(txtFace);
    styleLabel->setBuddy(lstStyle);
    sizeLabel->setBuddy(txtSize);

    auto* validator = new SizeValidator(1, kMaxSize, 2, txtSize);
    QLocale period = QLocale::c();  // "10.5" whatever the desktop's locale; no digit grouping
    period.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(period);
    validator->setNotation(QDoubleValidator::StandardNotation);
    txtSize->setValidator(validator);

    lstFace->addItems(m_fonts.faces());
    lstStyle->addItems(StyleNames());
    lstSize->addItems(ListedSizes());

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(tr("ヘルプ"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    cmdHelp->setVisible(flags.testFlag(DialogFlag::FontShowHelp));

    auto* sampleBox = new QGroupBox(tr("サンプル"), this);
    lblSample = new QLabel(tr("Aaあぁアァ亜宇"), sampleBox);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setFixedSize(250, 70);
    lblSample->setAutoFillBackground(true);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(lblSample, 0, Qt::AlignCenter);
    lblStandIn = new QLabel(this);
    lblStandIn->setObjectName(QStringLiteral("lblStandIn"));
    lblStandIn->setWordWrap(true);
    lblStandIn->setFixedWidth(340);

    auto* grid = new QGridLayout;
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(txtFace, 1, 0);
    grid->addWidget(txtStyle, 1, 1);
    grid->addWidget(txtSize, 1, 2);
    grid->addWidget(lstFace, 2, 0);
    grid->addWidget(lstStyle, 2, 1);
    grid->addWidget(lstSize, 2, 2);
    grid->setVerticalSpacing(2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(8);
    top->addLayout(buttons);
    auto* sampleColumn = new QVBoxLayout;
    sampleColumn->addWidget(sampleBox);
    sampleColumn->addWidget(lblStandIn);
    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(faceLabel->sizeHint().width() / 2);
    bottom->addLayout(sampleColumn);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtFace, lstFace);
    setTabOrder(lstFace, lstStyle);
    setTabOrder(lstStyle, txtSize);
    setTabOrder(txtSize, lstSize);
    setTabOrder(lstSize, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // The start: the stored face as it stands, the size and the style asked for.
    txtFace->setText(start.name);
    int faceRow = rowOf(lstFace, start.name);
    if (faceRow < 0 && m_fonts.isAvailable(start.name)) {
        // A family stored under another of its names ("IPAPGothic" shown as "IPA Pゴシック").
        const QString drawn = QFontInfo(QFont(m_fonts.familyFor(start.name))).family();
        faceRow = rowOf(lstFace, drawn);
    }
    select(lstFace, faceRow);
    m_sampleFace = start.name;
    m_startSize = start.size > 0 ? start.size : float(kDefaultSize);
    m_startSizeText = sizeText(m_startSize);
    txtSize->setText(m_startSizeText);
    select(lstSize, rowOf(lstSize, m_startSizeText));
    m_style = (start.bold ? 2 : 0) + (start.italic ? 1 : 0);
    select(lstStyle, m_style);
    txtStyle->setText(StyleNames().at(m_style));

    connect(txtFace, &QLineEdit::textEdited, this, &FontDialog::faceEdited);
    connect(lstFace, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        txtFace->setText(text);
        m_sampleFace = text;
        updateSample();
        updateOk();
    });
    connect(lstStyle, &QListWidget::currentRowChanged, this, &FontDialog::styleChosen);
    connect(txtSize, &QLineEdit::textEdited, this, &FontDialog::sizeEdited);
    connect(lstSize, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        txtSize->setText(text);
        updateSample();
        updateOk();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Composition::CommitComposition();
        // A face typed in another width or case takes the listed name, so the box shows what is handed back.
        const int row = rowOf(lstFace, txtFace->text());
        if (row >= 0 && txtFace->isModified())
            txtFace->setText(lstFace->item(row)->text());
        accept();
    });
    // However the boxes change, OK says whether they can be handed back.
    connect(txtFace, &QLineEdit::textChanged, this, &FontDialog::updateOk);
    connect(txtFace, &QLineEdit::textChanged, this, &FontDialog::updateStandIn);
    connect(txtSize, &QLineEdit::textChanged, this, [this] {
        updateSample();
        updateOk();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &FontDialog::askForHelp);

    updateSample();
    updateOk();
    updateStandIn();
    txtFace->selectAll();
    txtFace->setFocus();
}

void FontDialog::faceEdited(const QString& text)
{
    const int exact = rowOf(lstFace, text);
    select(lstFace, exact >= 0 ? exact : rowStartingWith(lstFace, text));
    if (exact >= 0 || m_fonts.isAvailable(text)) {
        m_sampleFace = exact >= 0 ? lstFace->item(exact)->text() : text;
        updateSample();
    }
    updateOk();
}

void FontDialog::sizeEdited(const QString& text)
{
    select(lstSize, rowOf(lstSize, text));
    updateSample();
    updateOk();
}

void FontDialog::styleChosen(int row)
{
    if (row < 0 || row >= StyleNames().size())
        return;
    m_style = row;
    txtStyle->setText(StyleNames().at(row));
    updateSample();
}

bool FontDialog::sizeAcceptable(double* value) const
{
    QString text = Numbers::PeriodForm(txtSize->text(), QLocale().decimalPoint());
    int pos = 0;
    if (txtSize->validator()->validate(text, pos) != QValidator::Acceptable)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || v < 1 || v > kMaxSize)
        return false;
    if (value)
        *value = v;
    return true;
}

void FontDialog::updateOk() { cmdOK->setEnabled(!txtFace->text().trimmed().isEmpty() && sizeAcceptable()); }

void FontDialog::updateSample()
{
    double size = kDefaultSize;
    if (!sizeAcceptable(&size))
        size = m_startSize;
    // The same font the preview and the print make: a face without a bold or
    // an italic style is emboldened or slanted there too.
    lblSample->setFont(m_fonts.font(m_sampleFace, qMin(size, kMaxSampleSize), bold(), italic()));
}

void FontDialog::updateStandIn()
{
    // A face typed in another width or case is the listed one, which OK hands back.
    const int row = rowOf(lstFace, txtFace->text());
    const QString face = row >= 0 ? lstFace->item(row)->text() : txtFace->text();
    // Nothing to say for an empty box or a face drawn as itself.
    if (face.trimmed().isEmpty() || (m_fonts.isAvailable(face) && m_fonts.familyFor(face) == face)) {
        lblStandIn->clear();
    } else if (!m_fonts.isAvailable(face)) {
        lblStandIn->setText(tr("この書体はこのコンピュータにありません。"));
    } else {
        const QString standIn = QFontInfo(QFont(m_fonts.familyFor(face))).family();
        lblStandIn->setText(tr("Windows の書体です。%1 で表示・印刷します。").arg(standIn));
    }
}

void FontDialog::askForHelp()
{
    // The program's help answers F1 in any of its windows, at this dialog's page.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

QString FontDialog::faceName() const { return txtFace->text(); }

float FontDialog::size() const
{
    if (txtSize->text() == m_startSizeText)
        return m_startSize;  // untouched: exactly what came in
    double v = m_startSize;
    return sizeAcceptable(&v) ? float(v) : m_startSize;
}

bool FontDialog::bold() const { return m_style >= 2; }

bool FontDialog::italic() const { return m_style % 2 == 1; }

FontChoice FontDialog::choice() const { return {faceName(), size(), bold(), italic()}; }
