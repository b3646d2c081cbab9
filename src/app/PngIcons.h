#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QStringList>

// Icons read from PNG files as PNG. Made from a file name, QIcon asks every
// image plugin of Qt (SVG, JPEG, GIF, ICO) whether it reads the file, even
// one of its own resources, which loads them all and Qt Svg at start.

// One file per size, the smallest first; a larger one is read when first needed.
QIcon PngIcon(const QStringList& files);

// The application's style with the standard icons a window shows at start
// (the menu bar's and the tool bar's extension arrows) read that way.
class PngIconStyle : public QProxyStyle {
public:
    explicit PngIconStyle(const QString& styleKey);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    mutable QIcon m_horizontal, m_horizontalRtl, m_vertical;
};
