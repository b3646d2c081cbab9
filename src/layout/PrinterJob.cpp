#include "layout/PrinterJob.h"

#include "layout/PrintSheet.h"
#include "platform/PrinterSurface.h"
#include "platform/QtPrinterSurface.h"

#include <QPrintEngine>
#include <QPrinter>
#include <algorithm>

#ifdef QORV_HAVE_CUPS
#include "platform/CupsJob.h"
#endif

namespace {

#ifdef QORV_HAVE_CUPS
// The options the print dialog chose, kept on the printer's CUPS engine as
// name, value, name, value...
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void submitToCups(const LabelDocument& doc, const FontCatalogue& fonts, QPrinter& printer, const PrinterJob& job)
{
    const QPageLayout layout = printer.pageLayout();
    CupsJob::Request request;
    request.destination = printer.printerName();
    request.title = job.title;
    request.copies = printer.copyCount();
    request.paper = layout.pageSize();
    request.color = printer.colorMode() == QPrinter::Color;
    if (QPrintEngine* engine = printer.printEngine())
        request.options = engine->property(kCupsOptionsKey).toStringList();
    QMarginsF margins;
    if (const auto reported = CupsJob::PrintableMargins(request.destination, request.paper)) {
        margins = *reported;
    } else {
        QPageLayout fallback = layout;
        fallback.setOrientation(QPageLayout::Portrait);
        fallback.setMargins(fallback.minimumMargins());
        margins = fallback.margins(QPageLayout::Millimeter);
    }
    // A landscape page is turned onto the paper: its corner is one of the
    // paper's other corners, so stay clear of every unprintable edge.
    QPointF corner(margins.left(), margins.top());
    if (layout.orientation() == QPageLayout::Landscape) {
        const double widest = std::max({margins.left(), margins.top(), margins.right(), margins.bottom()});
        corner = QPointF(widest, widest);
    }
    request.pdf = RenderSheetPdf(doc, fonts, request.paper, layout.orientation(), corner + job.offsetMm);
    CupsJob::Submit(request);
}
#endif

}  // namespace

bool PrintsThroughCups(const QPrinter& printer)
{
#ifdef QORV_HAVE_CUPS
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
#else
    Q_UNUSED(printer);
    return false;
#endif
}

void PrintSheetOnPrinter(const LabelDocument& doc, const FontCatalogue& fonts, QPrinter& printer,
                         const PrinterJob& job)
{
#ifdef QORV_HAVE_CUPS
    if (PrintsThroughCups(printer)) {
        submitToCups(doc, fonts, printer, job);
        return;
    }
#endif
    printer.setDocName(job.title);
    QtPrinterSurface surface(printer, fonts, job.offsetMm);
    PrintSheet(doc, surface);
}
