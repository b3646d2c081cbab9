// The message boxes: their decorations and width, and the boxes held until a window stands.
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MessageBox, ShowsItsWholeCaptionAndAtMostACloseBox)
{
    struct Case {
        MsgButtons buttons;
        bool closeBox;
    };
    const Case cases[] = {{MsgButtons::Ok, true}, {MsgButtons::OkCancel, true}, {MsgButtons::YesNo, false}};
    for (const Case& c : cases) {
        Qt::WindowFlags flags;
        int width = 0, captionNeeds = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    flags = box->windowFlags();
                    width = box->width();
                    captionNeeds = CaptionWidth(box->windowTitle(), box->font());
                    box->done(QMessageBox::Ok);
                }
        });
        QtMessageService messages;
        // A short text under a long caption ("Drive not ready" under "File Select").
        messages.show(QStringLiteral("本文"), QStringLiteral("ファイルの選択ができませんでした"), c.buttons,
                      MsgIcon::None);
        EXPECT_GE(width, captionNeeds) << int(c.buttons);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << int(c.buttons);
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << int(c.buttons);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << int(c.buttons);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << int(c.buttons);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox) << int(c.buttons);
    }
}

TEST(MessageBox, HeldBoxesWaitForTheReplay)
{
    HeldMessages held;
    EXPECT_EQ(held.show(QStringLiteral("Data File Error."), QString(), MsgButtons::Ok, MsgIcon::Exclamation),
              MsgAnswer::Ok);
    held.show(QStringLiteral("二つ目"), QStringLiteral("題"), MsgButtons::Ok, MsgIcon::None);
    ScriptedMessages shown;
    held.replay(shown);
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.shown[0].text, QStringLiteral("Data File Error."));
    EXPECT_EQ(shown.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(shown.shown[1].title, QStringLiteral("題"));
    held.replay(shown);
    EXPECT_EQ(shown.shown.size(), 2u);  // each box once
}
