// The sources read on a thread of their own: the wait, the user's キャンセル,
// a file that never answers, and files that block on read.
#include "tracks/SourceReading.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Tracks;

namespace {

QString Fixture(const char* name) { return FixturePath(QStringLiteral("tracks/") + QLatin1String(name)); }

}  // namespace

TEST(SourceReading, AsksTheWaitFirstWithNothingWaitedAndGivesTheList)
{
    std::vector<int> waits;
    const auto read = ReadSourcesWaiting({Fixture("disc.csv")}, [&](int ms) {
        waits.push_back(ms);
        return true;
    });
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->ok()) << FailureText(read->error()).toStdString();
    EXPECT_EQ((*read)->tracks.size(), 3u);
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.front(), 0);
    EXPECT_TRUE(std::is_sorted(waits.begin(), waits.end()));
}

// キャンセル: no answer, and a read that is still going sees it and stops.
TEST(SourceReading, CancelEndsTheReadWithoutAnAnswer)
{
    std::promise<bool> sawCancel;
    const auto read = ReadSourcesWaiting(
        {QStringLiteral("/any")}, [](int) { return false; }, kHangMs,
        [&](const QStringList&) -> ReadOutcome {
            ReadWatch* watch = CurrentWatch();
            while (!watch->cancelled())
                std::this_thread::yield();
            sawCancel.set_value(true);
            return TrackList{};
        });
    EXPECT_FALSE(read);
    EXPECT_TRUE(sawCancel.get_future().get());
}

// A read that never comes back is given up, naming the file it waits on.
TEST(SourceReading, AFileThatNeverAnswersIsGivenUp)
{
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    const QString path = QStringLiteral("/mnt/gone/list.cue");
    const auto read = ReadSourcesWaiting(
        {path}, [](int) { return true; }, 0,
        [released, path](const QStringList&) -> ReadOutcome {
            CurrentWatch()->beginFile(path);
            released.wait();
            return TrackList{};
        });
    release->set_value();
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->ok());
    EXPECT_EQ(read->error().kind, FailureKind::TimedOut);
    EXPECT_EQ(FailureText(read->error()),
              QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n%1\n0 秒たっても読み終わりません"
                             "（読み込みを待たせるファイルかもしれません）。")
                  .arg(path));
}

// /proc/kmsg is a regular file of no size whose read waits for the kernel's
// next message (and takes it away from the system's log). Linked as any kind
// of source, or as the audio beside a sheet, it is never read.
TEST(SourceReading, AFileThatBlocksOnReadIsNeverRead)
{
    const int fd = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        GTEST_SKIP() << "/proc/kmsg cannot be opened here (root only)";
    ::close(fd);
    QTemporaryDir tmp;
    struct Case {
        const char* name;
        const char* reason;  // nullptr: read, the list has one track of unknown length
    } cases[] = {
        {"kmsg.mp3", "音声ファイルとして読めません。"},
        {"kmsg.flac", "音声ファイルとして読めません。"},
        {"kmsg.cue", "曲がひとつもありません。"},
        {"kmsg.xml", "XML として読めません（途中で終わっています）。"},
        {"kmsg",
         "曲目ﾘｽﾄの形式が分かりません（CUE シート、Web MiniDisc Pro の CSV、M3U、freedb、"
         "MusicBrainz の JSON・XML、XSPF、音声ファイルのどれでもありません）。"},
        {"sheet.cue", nullptr},
    };
    WriteBytes(tmp.filePath(QStringLiteral("sheet.cue")),
               "FILE \"song.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/kmsg"), tmp.filePath(QStringLiteral("song.wav"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QLatin1String(c.name));
        if (c.reason) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/kmsg"), path));
        }
        const auto read = ReadSourcesWaiting({path}, [](int) { return true; });
        ASSERT_TRUE(read);
        if (!c.reason) {
            ASSERT_TRUE(read->ok()) << FailureText(read->error()).toStdString();
            ASSERT_EQ((*read)->tracks.size(), 1u);
            EXPECT_EQ((*read)->tracks[0].lengthMs, -1);
            continue;
        }
        ASSERT_FALSE(read->ok());
        EXPECT_EQ(read->error().path, path);
        EXPECT_EQ(read->error().reason, QString::fromUtf8(c.reason));
    }
}
