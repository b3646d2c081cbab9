/*
 * Draws the preview elements at a scale in pixels per millimetre and turns a left click on one of
 * them into a signal carrying its name. Painting and hit testing use the same scale, so the
 * element found under the mouse is the one drawn there. A press remembers its element and the
 * release compares against it. The elements and fonts are held by reference, so both must outlive
 * the widget.
 */
#include "app/PreviewCanvas.h"

#include "layout/PreviewPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

PreviewCanvas::PreviewCanvas(const PreviewElements& elements, const FontCatalogue& fonts, QWidget* parent)
    : QWidget(parent), m_elements(elements), m_fonts(fonts)
{
    setObjectName(QStringLiteral("PreviewCanvas"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

double PreviewCanvas::pixelsPerMm() const { return logicalDpiX() / 25.4; }

QSize PreviewCanvas::sizeHint() const
{
    const QSizeF mm = PreviewPainter::CanvasSizeMm();
    const double s = pixelsPerMm();
    // Rounded up so that the last partial pixel is not cut off: at 96 DPI, 100 mm is 377.95 pixels
    // and gives 378.
    return QSize(int(std::ceil(mm.width() * s)), int(std::ceil(mm.height() * s)));
}

QString PreviewCanvas::elementAt(const QPointF& pos) const
{
    const QPointF mm = pos / pixelsPerMm();
    // Text areas lie above the labels; the filler and the banner take no clicks.
    static const char* const order[] = {"txtT",  "txtTC",  "txtTR",  "txtA",   "txtAC",
                                        "txtAR", "Label1", "Label2", "Label3", "Label4"};
    for (const char* name : order) {
        const TextElement* t = m_elements.text(QLatin1String(name));
        if (t && t->visible && t->rect.contains(mm))
            return QLatin1String(name);
    }
    return QString();
}

void PreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    PreviewPainter::Paint(p, m_elements, pixelsPerMm(), m_fonts, palette());
}

// A click is a press and a release on the same element, as with a button.
void PreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? elementAt(event->position()) : QString();
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before the signal goes out, so that whatever its receiver does, no old press is left
    // to pair with a later release.
    const QString pressed = std::exchange(m_pressed, QString());
    if (!pressed.isEmpty() && elementAt(event->position()) == pressed)
        emit elementClicked(pressed);
}
