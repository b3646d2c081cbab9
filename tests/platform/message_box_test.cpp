// The message boxes: their decorations and width, and the boxes held until a window stands.
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// Window managers such as openbox draw minimise and maximise on any titled
// window: the box draws its caption itself, whole.
TEST(MessageBox, DrawsItsWholeCaptionWithoutTheWindowManagersButtons)
{
    for (MsgButtons buttons : {MsgButtons::Ok, MsgButtons::OkCancel, MsgButtons::YesNo}) {
        Qt::WindowFlags flags;
        int width = 0, captionNeeds = 0, barBottom = 0, textTop = 0;
        QString caption;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    flags = box->windowFlags();
                    width = box->width();
                    captionNeeds = CaptionWidth(box->windowTitle(), box->font());
                    if (auto* bar = box->findChild<QLabel*>(QStringLiteral("CaptionBar"))) {
                        caption = bar->text();
                        barBottom = bar->geometry().bottom();
                    }
                    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                        textTop = text->geometry().top();
                    box->done(QMessageBox::Ok);
                }
        });
        QtMessageService messages;
        // A short text under a long caption ("Drive not ready" under "File Select").
        const QString title = QStringLiteral("ファイルの選択ができませんでした");
        messages.show(QStringLiteral("本文"), title, buttons, MsgIcon::None);
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint)) << int(buttons);
        EXPECT_EQ(caption, title) << int(buttons);
        EXPECT_GT(textTop, barBottom) << int(buttons);
        EXPECT_GE(width, captionNeeds) << int(buttons);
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
