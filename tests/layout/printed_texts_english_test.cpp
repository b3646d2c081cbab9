// What the program prints for an English user: the calibration page's
// instructions in English, the label sheet itself as it is in every language.
#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "print/CalibrationPage.h"
#include "print/RecordingPrinterSurface.h"
#include "support/CalibrationInk.h"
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

    const CalibrationInk ink = DrawCalibrationPage();
    ASSERT_FALSE(ink.page.isNull());
    if (qEnvironmentVariableIsSet("QORV_SAVE_PAGE"))
        ink.page.save(qEnvironmentVariable("QORV_SAVE_PAGE"));
    EXPECT_GT(ink.inside, 500) << "the texts are printed";
    EXPECT_EQ(ink.outside, 0) << "a text runs over the square's right edge";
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
