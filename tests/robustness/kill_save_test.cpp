// Saves that are killed half-way never leave a torn label file.
#include "document/LabelFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

LabelDocument Variant(int n)
{
    LabelDocument d = DefaultLabelDocument();
    d.TitleText = QStringLiteral("版 %1").arg(n);
    d.IndexText = QString(4000 + n * 1500, QChar(u'曲'));  // several pages, so a write takes a while
    return d;
}

}  // namespace

TEST(KilledSaves, FileIsAlwaysTheOldOrTheNewContent)
{
    QTemporaryDir dir;
    EditorState state;
    state.CurrentDir = DirWithSeparator(dir);
    state.CurrentFileName = QStringLiteral("disc.mdc");
    const QByteArray a = LabelFile::Serialize(Variant(0));
    const QByteArray b = LabelFile::Serialize(Variant(1));
    ASSERT_TRUE(LabelFile::SaveLabelFile(Variant(0), state).ok());

    bool sawNew = false;
    for (int round = 0; round < 8; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const LabelDocument docs[2] = {Variant(0), Variant(1)};
            for (int i = 0; i < 1000; ++i)
                if (!LabelFile::SaveLabelFile(docs[i % 2], state).ok())
                    _exit(2);
            _exit(0);
        }
        // Read while the child saves, then kill it somewhere in the middle.
        QElapsedTimer clock;
        clock.start();
        const qint64 killAfterMs = 20 + round * 53;
        while (clock.elapsed() < killAfterMs) {
            const QByteArray now = ReadBytes(state.currentPath());
            ASSERT_TRUE(now == a || now == b) << "torn read of " << now.size() << " bytes, round " << round;
            sawNew = sawNew || now == b;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const QByteArray last = ReadBytes(state.currentPath());
        EXPECT_TRUE(last == a || last == b) << "round " << round;
    }
    EXPECT_TRUE(sawNew) << "the child never got to save";
    // Nothing a killed save left behind looks like a label file.
    const QStringList labels = QDir(dir.path())
                                   .entryList({QStringLiteral("*.mdc")}, QDir::Files | QDir::Hidden,
                                              QDir::Name | QDir::IgnoreCase);
    EXPECT_EQ(labels, QStringList{QStringLiteral("disc.mdc")});
}
