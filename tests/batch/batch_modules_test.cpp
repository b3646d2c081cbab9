// qorv95-batch without its modules beside it: the verbs that need none work,
// the others say which part is missing.
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct BatchRun {
    int exitCode;
    QString out, err;
};

// The batch tool copied into a bin folder of its own, with no lib/qorv95 near it.
class BatchAlone : public ::testing::Test {
protected:
    // The error texts below expect the modules in a/b/lib/qorv95, beside the tool's bin folder, so
    // the copy sits deep enough that this place also lies inside the temporary folder and is
    // certain to be empty.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("a/b/bin")));
        m_batch = m_dir.filePath(QStringLiteral("a/b/bin/qorv95-batch"));
        // QFile::copy carries the permissions over, so the copy can be started as a program.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QORV_BATCH), m_batch));
    }
    BatchRun run(const QStringList& args)
    {
        QProcess p;
        p.start(m_batch, args);
        p.waitForFinished(60000);
        // A process ended by a signal reports -1, which matches none of the exit codes the tests
        // expect, so a crash can't pass for an ordinary failure.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
    QString m_batch;
};

}  // namespace

TEST_F(BatchAlone, RendersWithoutAnyModule)
{
    const BatchRun r = run({QStringLiteral("pdf"), FixturePath(QStringLiteral("rev21.mdc")), path("out.pdf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first bytes are checked as well, since exit code 0 alone would not show that a PDF was
    // written.
    EXPECT_TRUE(ReadBytes(path("out.pdf")).startsWith("%PDF-"));
}

TEST_F(BatchAlone, ACueSheetNeedsTheMediaModule)
{
    const BatchRun r = run({QStringLiteral("tracks"), FixturePath(QStringLiteral("tracks/live.cue")),
                            QStringLiteral("-o"), path("out.mdc")});
    // The module path in the message is built from where the copy lies, not from where the tool
    // was built, so this also checks how the tool finds its modules.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("CUE シートと音声ファイルを読む部品（%1）が見つかりません。"
                                              "Qorv95 を入れ直してください。")
                                   .arg(path("a/b/lib/qorv95/media.so"))))
        << r.err.toStdString();
    // The output must not exist even as an empty file after the failure.
    EXPECT_FALSE(QFile::exists(path("out.mdc")));
    // The lists that need no library of their own are still read.
    const BatchRun csv = run({QStringLiteral("tracks"), FixturePath(QStringLiteral("tracks/disc.csv")),
                              QStringLiteral("-o"), path("csv.mdc")});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
}

TEST_F(BatchAlone, TheAccessImportNeedsItsModule)
{
    const BatchRun r = run(
        {QStringLiteral("import-access"), FixturePath(QStringLiteral("access/Qorvdb_jet4.mdb")), path("out.mdb")});
    // The input is a fixture and the output name is new, so the absent module is what the run has
    // to report, and again nothing may be left under the output name.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("ラベルデータベースの部品（%1）が見つかりません。").arg(path("a/b/lib/qorv95/access.so"))))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.mdb")));
}
