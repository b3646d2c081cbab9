// Converting an Access label database in place: 20,000 records.
//
// No program here writes Access files, so the 20,000 records come from a
// stand-in for mdb-export that prints a file in its output format: the
// 5,005 records of the shared sample as mdb-export gave them (or made-up
// ones of the same shape when the sample or mdbtools is missing), repeated
// with new IDs up to 20,000. The run includes starting the three children,
// reading and parsing their output, writing the SQLite file and the count
// check. BM_Real5005 runs the real mdbtools on the 5,005-record sample.
#include "BenchMain.h"
#include "database/AccessImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 20000;

QString sample5005()
{
    const QString dir = qEnvironmentVariable("QORV_SHARED_SAMPLES", QStringLiteral(QORV_SHARED_SAMPLES));
    return dir + QStringLiteral("/access/Qorvdb_5000.mdb");
}

bool haveMdbTools() { return !QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty(); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of mdb-export's output for the sample, without the header,
// one QByteArray each with its ID cut off (from the first comma on).
QList<QByteArray> sampleRecords()
{
    QList<QByteArray> records;
    if (haveMdbTools() && QFile::exists(sample5005())) {
        QProcess p;
        p.start(QStringLiteral("mdb-export"), {sample5005(), QStringLiteral("Label_Index")});
        p.waitForFinished(60000);
        const auto table = ParseMdbExport(p.readAllStandardOutput());
        if (table) {
            for (const auto& row : table->rows) {
                QByteArray r;
                for (int c = 1; c < row.size(); ++c) {
                    r += ',';
                    if (row[c])
                        r += '"' + QString(*row[c]).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
                }
                records << r;
            }
        }
    }
    if (records.isEmpty())
        for (int i = 0; i < 5005; ++i)
            records << QStringLiteral(
                           ",\"ラベル %1\r\n二行目\",\"01. 曲 %1\r\n02. 曲 B\r\n03. 曲 C\",\"背表紙 %1\"")
                           .arg(i)
                           .toUtf8();
    return records;
}

struct Setup {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("work/Qorvdb.mdb"));
    QByteArray access;
    MdbTools tools;

    Setup()
    {
        QDir(dir.path()).mkdir(QStringLiteral("work"));
        // Any Jet 4 header will do: the stand-ins never read the file.
        access = readFile(QStringLiteral(QORV_FIXTURE_DIR "/access/Qorvdb_jet4.mdb"));
        const QList<QByteArray> records = sampleRecords();
        QByteArray csv = "ID,Title,Index,Rear\n";
        for (int i = 0; i < kRecords; ++i)
            csv += QByteArray::number(i + 1) + records[i % records.size()] + '\n';
        const QString out = dir.filePath(QStringLiteral("export.csv"));
        writeFile(out, csv);
        auto script = [&](const char* name, const QByteArray& body) {
            const QString p = dir.filePath(QLatin1String(name));
            writeFile(p, "#!/bin/sh\n" + body + "\n");
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return p;
        };
        tools.exportProgram = script("export", "exec cat '" + out.toUtf8() + "'");
        tools.countProgram = script("count", "echo " + QByteArray::number(kRecords));
        tools.tablesProgram = script("tables", "echo Label_Index");
    }
    void reset()
    {
        QDir(dir.filePath(QStringLiteral("work"))).removeRecursively();
        QDir(dir.path()).mkdir(QStringLiteral("work"));
        writeFile(path, access);
    }
};

void BM_Convert20000(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        const auto records = ConvertAccessInPlace(s.path, s.tools);
        if (!records) {
            state.SkipWithError(records.error().reason.toUtf8().constData());
            return;
        }
        if (*records != kRecords) {
            state.SkipWithError("wrong count");
            return;
        }
    }
}
BENCHMARK(BM_Convert20000)->Unit(benchmark::kMillisecond);

void BM_Real5005(benchmark::State& state)
{
    if (!haveMdbTools() || !QFile::exists(sample5005())) {
        state.SkipWithError("mdbtools or the 5,005-record sample is missing");
        return;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
        if (const auto records = ImportAccessLabels(sample5005(), out, MdbTools{}); !records) {
            state.SkipWithError(records.error().reason.toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(BM_Real5005)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
