#pragma once

#include "layout/LineLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPainter;

// A font of the sheet measured as the print measures it: without hinting, at
// a resolution fine enough that no rounding to device pixels shows, so the
// preview at any zoom breaks its lines where the paper does.
class SheetFont {
public:
    explicit SheetFont(const QFont& font);

    double advanceMm(const QString& run) const;
    double lineSpacingMm() const;
    double ascentMm() const;
    LineLayout::Metrics metrics() const;

    // Draws one line with its top-left corner at (xMm, yMm) on a painter
    // whose device has `pxPerMm` pixels to the millimetre.
    void draw(QPainter& p, double pxPerMm, double xMm, double yMm, const QString& line) const;

    // The resolution and font scale the print draws at (a very large font at less, FontScaleFor).
    static constexpr int kDpi = 1200;
    static constexpr int kScale = 6;

private:
    double m_scale;
    QFont m_font;  // m_scale times the size
    QFontMetricsF m_metrics;
    double m_lineSpacingMm;
    double m_ascentMm;
    bool m_syntheticBold;
};
