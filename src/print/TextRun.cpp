/*
 * Draws text through Qt, except for synthesized bold on raster devices, which is painted as a
 * filled and stroked outline.
 */
#include "print/TextRun.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace {

bool madeUpBold(const QFont& font)
{
    if (!font.bold())
        return false;
    const QFontInfo info(font);
    // A face whose own weight is below DemiBold has no real bold; an unknown style gives -1 and
    // counts as such too.
    return QFontDatabase::weight(info.family(), info.styleName()) < QFont::DemiBold;
}

}  // namespace

void DrawTextRun(QPainter& p, const QFont& font, QPointF at, const QString& text)
{
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !p.device() || !madeUpBold(font)) {
        p.setFont(font);
        p.drawText(at, text);
        return;
    }
    const QFont onDevice(font, p.device());
    QPainterPath outline;
    outline.addText(at, onDevice, text);
    // About the weight the PDF output gives the same made-up bold.
    const double strength = QRawFont::fromFont(onDevice).pixelSize() / 48.0;
    const QColor color = p.pen().color();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline, color);
    // The stroke is centred on the outline: at 96 pixels it is 2 wide and adds 1 on each side.
    p.strokePath(outline, QPen(color, strength, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
}
