#include "app/PngIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace {

QImage readPng(const QString& file)
{
    QImageReader reader(file, "PNG");
    // With detection on, every plugin is asked first, even with the format given.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

int pixelArea(const QSize& size) { return size.width() * size.height(); }

// Reads the files of the larger sizes only when a pixmap that large is asked
// for: at the usual device pixel ratio a tool bar never shows its @2x images.
// Qt picks the smallest image at least as large as the request (by area), so
// the images read so far give the same pixmap as all of them would.
class LazyPngIconEngine : public QIconEngine {
public:
    explicit LazyPngIconEngine(const QStringList& files) : m_files(files)
    {
        for (const QString& file : files) {
            QImageReader reader(file, "PNG");
            reader.setAutoDetectImageFormat(false);
            m_sizes.append(reader.size());  // the header only
        }
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedFor(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedFor(size).pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        all().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        all().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return all().availableSizes(mode, state);
    }
    void virtual_hook(int id, void* data) override
    {
        if (id != ScaledPixmapHook) {
            QIconEngine::virtual_hook(id, data);
            return;
        }
        // The same request of the icon of the images read, in its own terms.
        auto& arg = *static_cast<ScaledPixmapArgument*>(data);
        const qreal scale = arg.scale > 0 ? arg.scale : qreal(1);
        const QSize logical = (QSizeF(arg.size) / scale).toSize();
        arg.pixmap = loadedFor(arg.size).pixmap(logical, scale, arg.mode, arg.state);
    }
    bool isNull() override
    {
        return std::none_of(m_sizes.cbegin(), m_sizes.cend(), [](const QSize& size) { return size.isValid(); });
    }
    QString key() const override { return QStringLiteral("LazyPngIconEngine"); }
    QIconEngine* clone() const override { return new LazyPngIconEngine(*this); }

private:
    QIcon& all() { return loadUpTo(m_files.size()); }

    // A request may come in device-independent pixels (QIcon's scaled pixmap
    // path): reading for the largest screen's ratio is never too little.
    QIcon& loadedFor(const QSize& size)
    {
        const int area = pixelArea(size * qMax(qreal(1), qApp->devicePixelRatio()));
        qsizetype needed = 0;
        while (needed < m_files.size() && (!m_sizes[needed].isValid() || pixelArea(m_sizes[needed]) < area))
            ++needed;
        return loadUpTo(needed + 1);
    }

    QIcon& loadUpTo(qsizetype count)
    {
        for (count = qMin(count, m_files.size()); m_read < count; ++m_read) {
            const QImage image = readPng(m_files[m_read]);
            if (!image.isNull())
                m_icon.addPixmap(QPixmap::fromImage(image));
        }
        return m_icon;
    }

    QStringList m_files;
    QList<QSize> m_sizes;
    QIcon m_icon;
    qsizetype m_read = 0;
};

}  // namespace

QIcon PngIcon(const QStringList& files) { return QIcon(new LazyPngIconEngine(files)); }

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
