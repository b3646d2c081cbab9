// The QPrinter side of QtPrinterSurface, kept apart so that drawing into a
// QPdfWriter or an image needs no print support.
#include "print/QtPrinterSurface.h"

#include <QPageLayout>
#include <QPrinter>

QtPrinterSurface::QtPrinterSurface(QPrinter& printer, const FontCatalogue& fonts, QPointF offsetMm)
    : QtPrinterSurface(static_cast<QPaintDevice&>(printer), fonts, offsetMm)
{
    QPrinter* device = &printer;
    m_printableCornerMm = [device] {
        if (device->outputFormat() == QPrinter::PdfFormat)
            return QPointF();
        // The printable area's corner the printer reports, with no margins of ours.
        QPageLayout layout = device->pageLayout();
        layout.setMargins(layout.minimumMargins());
        const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
        return QPointF(margins.left(), margins.top());
    };
    m_paintFullPage = [device]() -> std::function<void()> {
        const bool before = device->fullPage();
        device->setFullPage(true);
        return [device, before] { device->setFullPage(before); };
    };
    m_deviceFailed = [device] { return device->printerState() == QPrinter::Error; };
}
