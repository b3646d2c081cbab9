#pragma once

#include "layout/PreviewLayout.h"

#include <QWidget>

class FontCatalogue;

// The main window's client area: the preview elements drawn at full size
// (1 mm = logical DPI / 25.4 pixels) on white.
class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    PreviewCanvas(const PreviewElements& elements, const FontCatalogue& fonts, QWidget* parent = nullptr);

    double pixelsPerMm() const;
    QSize sizeHint() const override;

    // The clickable element under a point in pixels, topmost first; empty if none.
    QString elementAt(const QPointF& pos) const;

signals:
    void elementClicked(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const PreviewElements& m_elements;
    const FontCatalogue& m_fonts;
    QString m_pressed;  // the element under the last left press
};
