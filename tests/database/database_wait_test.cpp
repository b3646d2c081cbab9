/*
 * Exercises opening and adding while a Holder keeps the label database in use. The dialog consults
 * the shared ScriptedWait, whose answer callback gets a call number starting at 0 and returns true
 * to keep waiting or false to cancel. A test either releases the Holder from inside the callback,
 * so that the operation completes, or cancels and expects the busy message. The recorded waits and
 * messagesAtFinish show how often the dialog asked and that no message appeared before the wait
 * ended.
 */
#include "database/DataBaseDialog.h"
#include "database/DbTestSupport.h"
#include "support/Scripted.h"

#include <QAbstractButton>
#include <QSqlError>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct DatabaseWait : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    std::shared_ptr<ScriptedWait> wait = std::make_shared<ScriptedWait>();

    void SetUp() override
    {
        ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
        WithRawConnection(path, [](QSqlDatabase& db) {
            Exec(db,
                 QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES ('一枚目', '曲', '背')"));
        });
        // Lets the wait see the same message list as the dialog, which the messagesAtFinish checks
        // rely on.
        wait->messages = &messages;
    }
    std::unique_ptr<DataBaseDialog> open()
    {
        return std::unique_ptr<DataBaseDialog>(DataBaseDialog::Open(doc, messages, path, {}, nullptr, wait));
    }
    // Requires exactly one message, so an additional one fails the check too.
    bool busyMessageShown() const
    {
        return messages.shown.size() == 1 && messages.shown[0].text.contains(QStringLiteral("使用中"));
    }
};

}  // namespace

TEST_F(DatabaseWait, OpeningWaitsForTheOtherProgramShowingTheWaitAtOnce)
{
    Holder other(path);
    // Releasing at call 3 means calls 0 to 3 have taken place, hence at least four recorded waits.
    wait->answer = [&](int call, int) {
        if (call == 3)
            other.release();
        return true;
    };
    auto d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_GE(wait->waits.size(), 4u);
    EXPECT_EQ(wait->waits.front(), 0);  // the wait cursor from the first moment on
    EXPECT_TRUE(std::is_sorted(wait->waits.begin(), wait->waits.end()));
    EXPECT_EQ(wait->messagesAtFinish, std::vector<size_t>{0});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d->database().size(), 1);
}

TEST_F(DatabaseWait, CancellingEndsTheWaitBeforeTheBusyMessage)
{
    Holder other(path);
    // Calls 0 and 1 continue and call 2 cancels, which gives exactly three waits.
    wait->answer = [](int call, int) { return call < 2; };
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(wait->waits.size(), 3u);
    EXPECT_EQ(wait->messagesAtFinish, std::vector<size_t>{0});
    EXPECT_TRUE(busyMessageShown());
}

TEST_F(DatabaseWait, AddingWaitsThenStoresOrTellsTheFileIsInUse)
{
    auto d = open();
    ASSERT_NE(d, nullptr);
    doc.TitleText = QStringLiteral("二枚目");
    {
        // The inner scope ends this Holder before the next block creates its own on the same file.
        Holder other(path);
        wait->answer = [&](int call, int) {
            if (call == 2)
                other.release();
            return true;
        };
        d->findChild<QAbstractButton*>(QStringLiteral("Command2"))->click();
        EXPECT_GE(wait->waits.size(), 3u);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(StoredTitles(path), (QStringList{QStringLiteral("一枚目"), QStringLiteral("二枚目")}));
        EXPECT_EQ(wait->messagesAtFinish, std::vector<size_t>{0});
    }
    {
        Holder other(path);
        // The wait object is shared by the whole test, so the records of the first add must go
        // before exact counts are compared.
        wait->waits.clear();
        wait->messagesAtFinish.clear();
        wait->answer = [](int call, int) { return call < 1; };
        doc.TitleText = QStringLiteral("三枚目");
        d->findChild<QAbstractButton*>(QStringLiteral("Command2"))->click();
        EXPECT_EQ(wait->waits.size(), 2u);
        EXPECT_EQ(wait->messagesAtFinish, std::vector<size_t>{0});
        EXPECT_TRUE(busyMessageShown());
    }
    // Still two titles: the cancelled third add stored nothing.
    EXPECT_EQ(StoredTitles(path).size(), 2);
}
