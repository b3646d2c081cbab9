/*
 * Walks one wait through QtWaitIndicator, then starts a second. The elapsed milliseconds are
 * passed in by hand, so the test need not really wait. waiting() returns true to go on and false
 * once Cancel was clicked; finished() removes the cursor and the dialog and ends the holding of
 * clicks.
 */
#include "platform/WaitIndicator.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the text of the first label found, or an empty string if the dialog has none.
QString LabelText(QProgressDialog* d)
{
    for (QLabel* l : d->findChildren<QLabel*>())
        return l->text();
    return {};
}

}  // namespace

TEST(QtWaitIndicator, CursorAtOnceDialogAfterHalfASecondCancelAndHeldClicks)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("追加"), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);

    QtWaitIndicator wait(&window);
    EXPECT_TRUE(wait.waiting(0));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(wait.dialog(), nullptr);
    // One millisecond under the limit must show no dialog; the limit itself, tried below, must.
    EXPECT_TRUE(wait.waiting(WaitIndicator::kDialogAfterMs - 1));
    EXPECT_EQ(wait.dialog(), nullptr);

    // A click while waiting is held, not lost.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 0);

    EXPECT_TRUE(wait.waiting(WaitIndicator::kDialogAfterMs));
    QProgressDialog* d = wait.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(LabelText(d), QStringLiteral("待っています…"));
    QPushButton* cancel = d->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
    QTest::mouseClick(cancel, Qt::LeftButton);  // reaches the dialog while waiting
    EXPECT_FALSE(wait.waiting(WaitIndicator::kDialogAfterMs + 10));

    wait.finished();
    EXPECT_EQ(wait.dialog(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Gives the event loop a turn, so that queued events are delivered before the clicks are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.size(), 1);  // the held click, after the wait

    // The next wait starts afresh.
    EXPECT_TRUE(wait.waiting(0));
    EXPECT_EQ(wait.dialog(), nullptr);
    wait.finished();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
