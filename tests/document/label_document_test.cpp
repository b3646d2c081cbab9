/*
 * Puts old values into a document and an editor state, resets both, and checks which are replaced
 * and which survive. The document's fields are compared one by one, then as a whole with
 * DefaultLabelDocument, so the two ways to get defaults must agree.
 */
#include "document/LabelDocument.h"

#include <gtest/gtest.h>

TEST(LabelDocument, ResetInstallsTheDefaultsAndKeepsDirectoryAndLineBreak)
{
    LabelDocument doc;
    doc.TitleText = QStringLiteral("old");
    doc.SealShape = 2;
    EditorState state;
    state.CurrentDir = QStringLiteral("/labels/");
    state.CurrentFileName = QStringLiteral("disc1.mdc");
    state.FileDialogMode = kModeLoad;
    state.LineBreak = QStringLiteral("\r\n");

    ResetToDefaults(doc, state);

    EXPECT_EQ(doc.TitleText, QString());
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(doc.TitleFontName.size(), 8);
    // The name mixes widths: full-width letters, but an ordinary space as the third of its eight
    // characters. A full-width space would make it a different font name.
    EXPECT_EQ(doc.TitleFontName[2], QChar(u' '));
    EXPECT_EQ(doc.TitleFontSize, 12);
    EXPECT_EQ(doc.TitleFontBold, -1);
    EXPECT_EQ(doc.TitleFontItalic, 0);
    EXPECT_EQ(doc.IndexFontSize, 9);
    EXPECT_EQ(doc.BaseFontSize, 9);
    EXPECT_EQ(doc.FrameLineStyle, 3);
    EXPECT_EQ(doc.SealCount, 1);
    EXPECT_EQ(doc.TitleOffsetMm, 0.0f);
    // The same value as the two colours below: 0x80000008 read as a signed 32-bit number is
    // -2147483648 + 8 = -2147483640.
    EXPECT_EQ(doc.BaseColor, qint32(0x80000008u));
    EXPECT_EQ(doc.TitleColor, -2147483640);
    EXPECT_EQ(doc.IndexColor, -2147483640);
    EXPECT_EQ(doc.TitleBackColor, 16777215);
    EXPECT_EQ(doc.SealShape, 0);
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("new.mdc"));
    EXPECT_TRUE(state.FileDialogMode.isEmpty());
    EXPECT_EQ(state.CurrentDir, QStringLiteral("/labels/"));
    EXPECT_EQ(state.LineBreak, QStringLiteral("\r\n"));
    EXPECT_EQ(doc, DefaultLabelDocument());
}
