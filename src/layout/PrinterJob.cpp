/*
 * Sends a drawing to a printer by one of two routes. PrintsThroughCups picks the route: for a
 * named native printer in a CUPS build, the drawing is rendered to a PDF and submitted with the
 * printer's settings copied into the request; otherwise it is drawn straight onto the QPrinter.
 * PrintableCornerMm supplies the origin for the CUPS route, and PrintSheetOnPrinter is the same
 * path with a label sheet as the drawing.
 */
#include "layout/PrinterJob.h"

#include "layout/PrintSheet.h"
#include "print/PrinterSurface.h"
#include "print/QtPrinterSurface.h"

#include <QPrintEngine>
#include <QPrinter>
#include <algorithm>

#ifdef QORV_HAVE_CUPS
#include "print/CupsJob.h"
#endif

namespace {

// The printable area's margins in the paper's own orientation.
QMarginsF reportedMargins(const QPrinter& printer)
{
#ifdef QORV_HAVE_CUPS
    if (PrintsThroughCups(printer)) {
        if (const auto m = CupsJob::PrintableMargins(printer.printerName(), printer.pageLayout().pageSize()))
            return *m;
    }
#endif
    // This is a copy, so turning it to portrait and changing its margins leaves the printer's own
    // layout alone.
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMargins(layout.minimumMargins());
    return layout.margins(QPageLayout::Millimeter);
}

#ifdef QORV_HAVE_CUPS
// The options the print dialog chose, kept on the printer's CUPS engine as
// name, value, name, value...
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

int submitToCups(const std::function<void(PrinterSurface&)>& draw, const FontCatalogue& fonts, QPrinter& printer,
                 const PrinterJob& job)
{
    const QPageLayout layout = printer.pageLayout();
    CupsJob::Request request;
    request.destination = printer.printerName();
    request.title = job.title;
    request.copies = printer.copyCount();
    request.paper = layout.pageSize();
    request.color = printer.colorMode() == QPrinter::Color;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: request.sides = QStringLiteral("one-sided"); break;
    case QPrinter::DuplexLongSide: request.sides = QStringLiteral("two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: request.sides = QStringLiteral("two-sided-short-edge"); break;
    // Automatic duplex names no sides, so the request keeps the value it was constructed with.
    case QPrinter::DuplexAuto: break;
    }
    if (QPrintEngine* engine = printer.printEngine())
        request.options = engine->property(kCupsOptionsKey).toStringList();
    // The PDF covers the whole paper, so the printable corner has to be added to the calibration:
    // a corner of (4, 4) and an offset of (1, -0.5) start the sheet at (5, 3.5).
    request.pdf = RenderPdf(draw, job.title, fonts, request.paper, layout.orientation(),
                            PrintableCornerMm(printer) + job.offsetMm);
    return CupsJob::Submit(request);
}
#endif

}  // namespace

QPointF PrintableCornerMm(const QPrinter& printer)
{
    // A PDF file has no unprintable edge, so its origin stays at the page's corner.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QPointF();
    const QMarginsF m = reportedMargins(printer);
    if (printer.pageLayout().orientation() == QPageLayout::Landscape) {
        // The page is turned onto the paper, so its corner is one of the
        // paper's other corners: keep clear of every unprintable edge.
        const double widest = std::max({m.left(), m.top(), m.right(), m.bottom()});
        // Margins of 3, 4, 3 and 12 mm give (12, 12) here, where portrait gives (3, 4).
        return QPointF(widest, widest);
    }
    return QPointF(m.left(), m.top());
}

bool PrintsThroughCups(const QPrinter& printer)
{
#ifdef QORV_HAVE_CUPS
    // An empty name would leave the request without a destination, and PDF output goes to Qt's
    // engine.
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
#else
    Q_UNUSED(printer);
    return false;
#endif
}

int PrintOnPrinter(const std::function<void(PrinterSurface&)>& draw, const FontCatalogue& fonts, QPrinter& printer,
                   const PrinterJob& job)
{
#ifdef QORV_HAVE_CUPS
    if (PrintsThroughCups(printer))
        return submitToCups(draw, fonts, printer, job);
#endif
    // QPrinter refuses a new name while it is printing, so this comes before the drawing.
    printer.setDocName(job.title);
    QtPrinterSurface surface(printer, fonts, job.offsetMm);
    draw(surface);
    return 0;
}

int PrintSheetOnPrinter(const LabelDocument& doc, const FontCatalogue& fonts, QPrinter& printer,
                        const PrinterJob& job)
{
    return PrintOnPrinter([&doc](PrinterSurface& s) { PrintSheet(doc, s); }, fonts, printer, job);
}

QString PrintSystemFailure()
{
#ifdef QORV_HAVE_CUPS
    return CupsJob::SchedulerFailure();
#else
    return {};
#endif
}
