#include "app/PngIcons.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

QIcon PngIcon(const QStringList& files)
{
    QIcon icon;
    for (const QString& file : files) {
        QImageReader reader(file, "PNG");
        // With detection on, every plugin is asked first, even with the format given.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

PngIconStyle::PngIconStyle(const QString& styleKey) : QProxyStyle(styleKey) {}

QIcon PngIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Qt's own images of these icons, in its resources.
    const auto qt = [](const char* name) {
        return QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(name);
    };
    const bool rtl = widget ? widget->layoutDirection() == Qt::RightToLeft
                            : QGuiApplication::layoutDirection() == Qt::RightToLeft;
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        if (rtl) {
            if (m_horizontalRtl.isNull())
                m_horizontalRtl = PngIcon({qt("toolbar-ext-h-rtl-8.png"), qt("toolbar-ext-h-rtl-16.png"),
                                           qt("toolbar-ext-h-rtl-32.png")});
            return m_horizontalRtl;
        }
        if (m_horizontal.isNull())
            m_horizontal = PngIcon(
                {qt("toolbar-ext-h-8.png"), qt("toolbar-ext-h-16.png"), qt("toolbar-ext-h-32.png")});
        return m_horizontal;
    case SP_ToolBarVerticalExtensionButton:
        if (m_vertical.isNull())
            m_vertical = PngIcon(
                {qt("toolbar-ext-v-5.png"), qt("toolbar-ext-v-10.png"), qt("toolbar-ext-v-20.png")});
        return m_vertical;
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
}
