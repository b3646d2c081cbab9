/*
 * Runs the pdf or png verb over many label files, each written to one folder under its own base
 * name. ParseInputs must accept the list first: it refuses clashing names before anything is
 * written, and Run relies on it for at least one input. Run then does the first file alone, shares
 * the rest among a few threads and names the failed files at the end.
 */
#include "batch/BatchMany.h"

#include "batch/Batch.h"
#include "document/NativeName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace ManyLabels {

namespace {

// Every verb other than pdf gets .png, so only these two may reach this namespace.
QString extensionOf(const QString& verb)
{
    return verb == QLatin1String("pdf") ? QStringLiteral(".pdf") : QStringLiteral(".png");
}

// Gives the name checks one spelling per file; where there is no canonical form, the absolute path
// stands in.
QString canonical(const QString& path) { return NativeName::Canonical(path).value_or(NativeName::Absolute(path)); }

}  // namespace

QString OutputFor(const QString& input, const QString& dir, const QString& ext)
{
    // Only the last suffix goes: disc.v2.mdc with .pdf becomes DIR/disc.v2.pdf.
    return QDir(dir).filePath(QFileInfo(input).completeBaseName() + ext);
}

bool ParseInputs(const QString& verb, const QStringList& positional, const QString& dir, QStringList& inputs,
                 QString& error)
{
    if (dir.isEmpty()) {
        error = QCoreApplication::translate("Batch", "-d には保存先のフォルダを指定してください。");
        return false;
    }
    if (positional.isEmpty()) {
        error = QCoreApplication::translate("Batch", "%1 -d にはラベルファイルを 1 つ以上指定してください。")
                    .arg(verb);
        return false;
    }
    const QString ext = extensionOf(verb);
    QHash<QString, QString> inputOf;  // output -> the input that writes it
    for (const QString& in : positional) {
        // x/a.mdc and y/a.mdc both lead to DIR/a.pdf, so the second is refused; so is the same
        // input given twice.
        const QString out = canonical(OutputFor(in, dir, ext));
        if (const auto it = inputOf.constFind(out); it != inputOf.constEnd()) {
            error = QCoreApplication::translate("Batch", "出力先の名前が重なります: %1 と %2（どちらも %3）")
                        .arg(NativeName::Display(*it), NativeName::Display(in), NativeName::Display(out));
            return false;
        }
        inputOf.insert(out, in);
    }
    // A second pass, because an output may fall on an input that comes later in the list; the map
    // has to be complete first.
    for (const QString& in : positional)
        if (inputOf.contains(canonical(in))) {
            error = QCoreApplication::translate("Batch", "出力先が入力のラベルファイルと同じです: %1")
                        .arg(NativeName::Display(in));
            return false;
        }
    // Set only on success; after a refusal the caller's list is as it was.
    inputs = positional;
    return true;
}

int Run(const QString& verb, const QStringList& inputs, const QString& dir,
        const std::function<int(const QString&, const QString&)>& one)
{
    const QString ext = extensionOf(verb);
    if (!NativeName::IsFolder(dir)) {
        Batch::PrintError(QCoreApplication::translate("Batch", "保存先のフォルダがありません: %1")
                              .arg(NativeName::Display(NativeName::Absolute(dir))));
        return Batch::kFailed;
    }
    // One slot per input, and each slot is written by one thread only, so the vector needs no
    // lock.
    std::vector<int> status(inputs.size(), 0);
    // The first label on this thread sets up what the others share (the font
    // database, the substitutions); the rest go to a few threads, each with
    // its own fonts, since most of a label's time is spent in Qt's PDF and font code.
    status[0] = one(inputs[0], OutputFor(inputs[0], dir, ext));
    std::atomic<qsizetype> next = 1;
    auto work = [&] {
        // The atomic increment hands each index to one thread; a thread ends at the first index
        // past the end.
        for (qsizetype i; (i = next++) < inputs.size();)
            status[i] = one(inputs[i], OutputFor(inputs[i], dir, ext));
    };
    // One input needs no extra thread, three inputs get at most two, and ten get at most four, or
    // fewer on a machine with fewer cores.
    const int threads = int(std::clamp<qsizetype>(inputs.size() - 1, 0, std::min(4, QThread::idealThreadCount())));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    // The status slots may be read only after these joins.
    for (std::thread& t : pool)
        t.join();

    QStringList failed;
    for (qsizetype i = 0; i < inputs.size(); ++i)
        if (status[i] != 0)
            failed << inputs[i];
    if (failed.isEmpty())
        return 0;
    // "The others were written" only where there are others.
    if (failed.size() < inputs.size())
        Batch::PrintError(
            QCoreApplication::translate("Batch",
                                        "%1 個のうち %2 個を書き出せませんでした（ほかは書き出しました）:")
                .arg(inputs.size())
                .arg(failed.size()));
    else if (inputs.size() > 1)
        Batch::PrintError(
            QCoreApplication::translate("Batch", "%1 個のどれも書き出せませんでした:").arg(inputs.size()));
    else
        Batch::PrintError(QCoreApplication::translate("Batch", "書き出せませんでした:"));
    for (const QString& in : failed)
        std::fprintf(stderr, "  %s\n", NativeName::Display(in).toUtf8().constData());
    return 1;
}

}  // namespace ManyLabels
