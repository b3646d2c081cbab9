#include "layout/SheetFont.h"

#include "fonts/FontCatalogue.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPxPerMm = SheetFont::kDpi / 25.4;

// A device of the print's resolution, only for measuring.
const QImage& measuringDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(SheetFont::kDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

}  // namespace

namespace {

bool hasBoldStyle(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

QFont scaled(QFont font, double scale)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

SheetFont::SheetFont(const QFont& font)
    : m_scale(FontScaleFor(font.pointSizeF(), kDpi, kScale)), m_font(scaled(font, m_scale)),
      m_metrics(m_font, &measuringDevice()), m_lineSpacingMm(m_metrics.lineSpacing() / m_scale / kPxPerMm),
      m_ascentMm(m_metrics.ascent() / m_scale / kPxPerMm),
      // A face with no bold of its own (the IPA faces) is made bold by the font
      // engine only for glyphs it rasterises, not for text this large, which
      // it draws as outlines: the preview then lost the bold the paper has.
      m_syntheticBold(m_font.weight() >= QFont::DemiBold && !hasBoldStyle(QFontInfo(m_font).family()))
{}

double SheetFont::advanceMm(const QString& run) const
{
    return m_metrics.horizontalAdvance(run) / m_scale / kPxPerMm;
}

double SheetFont::lineSpacingMm() const { return m_lineSpacingMm; }
double SheetFont::ascentMm() const { return m_ascentMm; }

LineLayout::Metrics SheetFont::metrics() const
{
    return {[this](const QString& run) { return advanceMm(run); }, m_lineSpacingMm};
}

void SheetFont::draw(QPainter& p, double pxPerMm, double xMm, double yMm, const QString& line) const
{
    if (line.isEmpty())
        return;
    p.save();
    p.translate(xMm * pxPerMm, (yMm + m_ascentMm) * pxPerMm);
    // The font is m_scale times larger at the print's resolution: shrink it to this device.
    const double dpiY = p.device() ? p.device()->logicalDpiY() : 96;
    const double k = pxPerMm * 25.4 / dpiY / m_scale;
    p.scale(k, k);
    p.setFont(m_font);
    p.drawText(QPointF(0, 0), line);
    if (m_syntheticBold) {
        // Widened by a 24th of the em, as the font engine emboldens.
        const double em = m_font.pointSizeF() * dpiY / 72;
        p.drawText(QPointF(em / 48, 0), line);
        p.drawText(QPointF(em / 24, 0), line);
    }
    p.restore();
}
