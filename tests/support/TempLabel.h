#pragma once

#include "document/LabelDocument.h"
#include "support/TempDir.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh label set whose current file, disc1.mdc, lies in a folder of its own.
struct TempLabelFixture : ::testing::Test {
    QTemporaryDir dir;
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("disc1.mdc");
    }
};
