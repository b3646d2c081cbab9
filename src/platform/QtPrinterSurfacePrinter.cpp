// The QPrinter side of QtPrinterSurface, kept apart so that drawing into a
// QPdfWriter needs no print support.
#include "platform/QtPrinterSurface.h"

#include <QPrinter>

QtPrinterSurface::QtPrinterSurface(QPrinter& printer, const FontCatalogue& fonts)
    : QtPrinterSurface(static_cast<QPagedPaintDevice&>(printer), fonts)
{
    QPrinter* device = &printer;
    m_origin = [device] {
        // A PDF has no unprintable margin: the page's corner is the origin.
        return device->outputFormat() == QPrinter::PdfFormat ? device->pageRect(QPrinter::DevicePixel).topLeft()
                                                             : QPointF();
    };
    m_deviceFailed = [device] { return device->printerState() == QPrinter::Error; };
}
