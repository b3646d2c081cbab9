#include "app/PngIcons.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two sizes of one icon in colours of their own, so the image a pixmap was
// made from shows in its pixels.
class PngIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_small = write(QStringLiteral("icon.png"), 32, Qt::red);
        m_large = write(QStringLiteral("icon@2x.png"), 64, Qt::blue);
    }

    QString write(const QString& name, int size, Qt::GlobalColor colour)
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        for (int i = 0; i < size; ++i)
            image.setPixel(i, i, qRgb(0, 255, 0));  // a diagonal, so scaling shows too
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The icon as Qt makes it when every image is added at once.
    QIcon reference() const
    {
        QIcon icon;
        for (const QString& file : {m_small, m_large})
            icon.addPixmap(QPixmap::fromImage(QImage(file, "PNG")));
        return icon;
    }

    QTemporaryDir m_dir;
    QString m_small, m_large;
};

TEST_F(PngIconTest, EverySizeAndRatioGivesThePixmapOfAllImages)
{
    struct Case {
        int size;
        qreal dpr;
    };
    for (const Case c : {Case{16, 1}, Case{24, 1}, Case{32, 1}, Case{40, 1}, Case{64, 1}, Case{24, 2}, Case{32, 2},
                         Case{24, 1.5}, Case{80, 1}}) {
        SCOPED_TRACE(testing::Message() << c.size << " px at " << c.dpr);
        // A fresh icon each time: what it has read so far must not decide.
        const QIcon icon = PngIcon({m_small, m_large});
        const QPixmap got = icon.pixmap(QSize(c.size, c.size), c.dpr);
        const QPixmap want = reference().pixmap(QSize(c.size, c.size), c.dpr);
        EXPECT_EQ(got.size(), want.size());
        EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio());
        EXPECT_EQ(got.toImage().convertToFormat(QImage::Format_ARGB32),
                  want.toImage().convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(PngIconTest, SizesAndNullness)
{
    const QIcon icon = PngIcon({m_small, m_large});
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), reference().availableSizes());
    EXPECT_EQ(icon.actualSize(QSize(48, 48)), reference().actualSize(QSize(48, 48)));
    EXPECT_TRUE(PngIcon({m_dir.filePath(QStringLiteral("missing.png"))}).isNull());
}

}  // namespace
