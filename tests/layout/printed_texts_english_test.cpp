// What the program prints for an English user: the calibration page's
// instructions in English, the label sheet itself as it is in every language.
#include "layout/CalibrationPage.h"
#include "layout/PrintSheet.h"
#include "platform/FontCatalogue.h"
#include "platform/RecordingPrinterSurface.h"
#include "support/InterfaceLanguage.h"
#include "support/Labels.h"
#include "support/PdfTools.h"

#include <gtest/gtest.h>

namespace {

QStringList PrintedTexts(const std::function<void(PrinterSurface&)>& draw)
{
    RecordingPrinterSurface s;
    draw(s);
    QStringList texts;
    for (const auto& t : s.texts)
        texts << t.text;
    return texts;
}

}  // namespace

TEST(PrintedTextsInEnglish, TheCalibrationPageSpeaksEnglishAndStaysInsideTheSquare)
{
    const InterfaceLanguageScope english("en_US.UTF-8");
    const QStringList texts = PrintedTexts([](PrinterSurface& s) { PrintCalibrationPage(s); });
    EXPECT_TRUE(texts.contains(QStringLiteral("Qorv95 print position correction")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("and top edges, and enter the offsets.")));

    SystemFontCatalogue fonts;
    const QImage page = RenderPageImage([](PrinterSurface& s) { PrintCalibrationPage(s); }, fonts,
                                        QSizeF(210, 297), QPointF(0, 0), 254);
    ASSERT_FALSE(page.isNull());
    if (qEnvironmentVariableIsSet("QORV_SAVE_PAGE"))
        page.save(qEnvironmentVariable("QORV_SAVE_PAGE"));
    int outside = 0, inside = 0;
    for (int y = 120; y < 1080; ++y) {
        for (int x = 110; x < 1095; ++x)
            inside += Dark(page, x, y) ? 1 : 0;
        for (int x = 1106; x < 1800; ++x)
            outside += Dark(page, x, y) ? 1 : 0;
    }
    EXPECT_GT(inside, 500) << "the texts are printed";
    EXPECT_EQ(outside, 0) << "a text runs over the square's right edge";
}

// The header lines belong to the label, like the texts the user typed.
TEST(PrintedTextsInEnglish, TheSheetsHeaderLinesStayAsTheyAre)
{
    LabelDocument doc = DefaultLabelDocument();
    doc.RearTitle = QStringLiteral("背");
    doc.DiscTime = QStringLiteral("74min");
    doc.SourceName = QStringLiteral("CD");
    const InterfaceLanguageScope english("en_US.UTF-8");
    const QStringList texts = PrintedTexts([&](PrinterSurface& s) { PrintSheet(doc, s); });
    EXPECT_TRUE(texts.contains(QStringLiteral("Title: 背"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Index  / Time:74min / Source:CD")));
}
