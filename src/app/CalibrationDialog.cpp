/*
 * Lets the user enter a horizontal and a vertical print offset for one printer and print a test
 * page to measure against. The constructor builds the boxes, labels and buttons, and offset reads
 * the boxes back in millimetres. Printing is left to the callback passed in, which gets the values
 * as they stand at the click.
 */
#include "app/CalibrationDialog.h"

#include "document/Numbers.h"
#include "print/PrinterCalibration.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Shows the file's "1.5"; takes it and also the user's "1,5" where the
// user's locale writes a decimal comma.
class MillimetreBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // The base class checks a copy with a decimal point, because the box uses the C locale and
    // would not take 1,5. What the user typed in text is left unchanged.
    QValidator::State validate(QString& text, int& pos) const override
    {
        QString period = periodForm(text);
        return QDoubleSpinBox::validate(period, pos);
    }
    double valueFromText(const QString& text) const override
    {
        // Must convert in the same way as validate, or a text accepted there would be read as
        // another number here.
        return QDoubleSpinBox::valueFromText(periodForm(text));
    }

private:
    // Asks for the decimal mark of the user's default locale, not of the box, whose locale is
    // fixed to C.
    static QString periodForm(const QString& text) { return Numbers::PeriodForm(text, QLocale().decimalPoint()); }
};

}  // namespace

CalibrationDialog::CalibrationDialog(QWidget* parent, const QString& printerName, QPointF cornerMm,
                                     QPointF offsetMm, std::function<void(QPointF)> printPage)
    : EditorDialog(QStringLiteral("frmCalibrate"), tr("印刷位置の補正"), parent)
{
    auto* printer = makeLabel(tr("プリンター: %1").arg(printerName), kEditorYellow);
    printer->setObjectName(QStringLiteral("lblPrinter"));
    // The square starts 10 mm in from the given corner on both axes: a corner at 4.2, 4.2 puts it
    // at 14.2, 14.2. The help text tells the user to measure against this point.
    const QPointF square = cornerMm + QPointF(10, 10);
    auto* help = makeLabel(tr("補正用ページの四角（一辺 100 mm）の左上の角は、補正がなければ\n"
                              "用紙の左上から右へ %1 mm、下へ %2 mm に来ます。\n"
                              "印刷して測り、ずれた分を逆向きに入れてください（右や下へ\n"
                              "ずれたときは負の値。-10 から 10 mm、0.1 mm 単位）。\n"
                              "補正はこのプリンターへの印刷だけに効き、PDF には効きません。")
                               .arg(QLocale::c().toString(square.x(), 'f', 1),
                                    QLocale::c().toString(square.y(), 'f', 1)),
                           kEditorYellow);
    help->setObjectName(QStringLiteral("lblHelp"));
    m_x = makeBox(QStringLiteral("txtOffsetX"), offsetMm.x());
    m_y = makeBox(QStringLiteral("txtOffsetY"), offsetMm.y());
    auto* xLabel = makeLabel(tr("横、右へ(&X)"), kEditorYellow);
    auto* yLabel = makeLabel(tr("縦、下へ(&Y)"), kEditorYellow);
    // With a buddy set, the label's mnemonic moves the focus to its box.
    xLabel->setBuddy(m_x);
    yLabel->setBuddy(m_y);

    auto* test = makeButton(QStringLiteral("cmdTestPrint"), tr("補正用ページを印刷(&T)"));
    // offset is read at each click, so a new value can be tried on paper before OK is pressed. The
    // callback is moved into the connection and lives as long as that does.
    connect(test, &QPushButton::clicked, this, [this, printPage = std::move(printPage)] { printPage(offset()); });
    createOkCancel(false);

    auto* grid = new QGridLayout;
    grid->addWidget(printer, 0, 0, 1, 2);
    grid->addWidget(xLabel, 1, 0);
    grid->addWidget(m_x, 1, 1, Qt::AlignLeft);
    grid->addWidget(yLabel, 2, 0);
    grid->addWidget(m_y, 2, 1, Qt::AlignLeft);
    grid->addWidget(help, 3, 0, 1, 2);
    grid->addWidget(test, 4, 0, 1, 2, Qt::AlignLeft);
    arrangeButtonColumn(grid, {okButton(), cancelButton()}, 12);
    chainTabOrder({m_x, m_y, test, okButton(), cancelButton()});
    m_x->setFocus();
}

QDoubleSpinBox* CalibrationDialog::makeBox(const QString& name, double value)
{
    auto* box = new MillimetreBox(this);
    box->setObjectName(name);
    // Keeps the display at 1.5 with a point in every locale; MillimetreBox adds the user's decimal
    // comma on input.
    box->setLocale(QLocale::c());
    box->setRange(-PrinterCalibration::kLimitMm, PrinterCalibration::kLimitMm);
    box->setSingleStep(PrinterCalibration::kStepMm);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    // The range is set before the value, and Clamp brings a stored value within the calibration's
    // own rules first.
    box->setValue(PrinterCalibration::Clamp(value));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sized for the longest value, -10.0 mm, with 48 pixels to spare, so the text is not cut off
    // when the value changes.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-10.0 mm")) + 48);
    return box;
}

QPointF CalibrationDialog::offset() const
{
    // Clamped again on the way out, so the caller gets values that follow the same rule as those
    // put into the boxes.
    return QPointF(PrinterCalibration::Clamp(m_x->value()), PrinterCalibration::Clamp(m_y->value()));
}
