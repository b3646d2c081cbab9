/*
 * Carries out the steps the batch verbs share: checking the two file arguments, loading a label,
 * writing the output and reporting on standard error. TakeInOut and Load have already printed the
 * reason when they return nullopt, so a verb only picks its exit status; Write returns that status
 * itself. A single slot links KeepLoaded to the next Load of the same path.
 */
#include "batch/Batch.h"

#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "document/NativeName.h"

#include <QCoreApplication>
#include <cstdio>

namespace Batch {

void PrintError(const QString& text) { std::fprintf(stderr, "qorv95-batch: %s\n", text.toUtf8().constData()); }

QString WarningText(const QString& text) { return QCoreApplication::translate("Batch", "警告: %1").arg(text); }

int Usage(const QString& text)
{
    PrintError(text);
    std::fprintf(
        stderr, "%s\n",
        QCoreApplication::translate("Batch", "使い方は qorv95-batch --help で表示します。").toUtf8().constData());
    return kUsage;
}

bool IsStdout(const QString& path) { return path == QLatin1String("-"); }

namespace {

bool samePath(const QString& a, const QString& b)
{
    // Both names need a canonical form to count as the same; if either has none, they are taken as
    // different.
    const auto ca = NativeName::Canonical(a), cb = NativeName::Canonical(b);
    return ca && cb && *ca == *cb;
}

}  // namespace

QString LoadFailureText(const Failure& failure)
{
    if (failure.kind != FailureKind::BadVersion)
        return FailureText(failure);
    // A script reads no message box: say which file, and what it is not.
    Failure told = failure;
    // Only the reason is replaced, in a copy; the other fields stay as the load set them.
    told.reason = QCoreApplication::translate("Batch", "Qorv95 のラベルファイルではありません（%1）。")
                      .arg(DataFileErrorText());
    return FailureText(told);
}

std::optional<InOut> TakeInOut(const Args& a, OutRules rules)
{
    if (a.files.size() != 2) {
        Usage(QCoreApplication::translate("Batch", "%1 には入力と出力のファイルを 1 つずつ指定してください。")
                  .arg(a.verb));
        return std::nullopt;
    }
    InOut io{a.files[0], a.files[1]};
    if (IsStdout(io.out) && !rules.stdoutToo) {
        Usage(QCoreApplication::translate("Batch", "%1 の出力に標準出力（-）は使えません。").arg(a.verb));
        return std::nullopt;
    }
    // "-" is left out of the comparison, being no file name here.
    if (!rules.mayBeInput && !IsStdout(io.out) && samePath(io.in, io.out)) {
        Usage(QCoreApplication::translate("Batch", "出力先が入力のラベルファイルと同じです: %1")
                  .arg(NativeName::Display(io.out)));
        return std::nullopt;
    }
    return io;
}

namespace {
std::optional<std::pair<QString, LabelDocument>>& kept()
{
    // Holds one label at most: keeping another replaces it.
    static std::optional<std::pair<QString, LabelDocument>> label;
    return label;
}
}  // namespace

void KeepLoaded(const QString& path, LabelDocument doc) { kept().emplace(path, std::move(doc)); }

std::optional<LabelDocument> Load(const QString& path)
{
    // Paths are compared as text, so another spelling of the same file is read from disk. The slot
    // is emptied on use, and a second Load of the path reads the file.
    if (kept() && kept()->first == path) {
        LabelDocument doc = std::move(kept()->second);
        kept().reset();
        return doc;
    }
    LabelDocument doc = DefaultLabelDocument();
    const LabelFile::LoadOutcome outcome = LabelFile::LoadLabelFile(doc, LabelFile::StateFor(path));
    if (outcome.ok())
        return doc;
    PrintError(LoadFailureText(outcome.error()));
    return std::nullopt;
}

int Write(const QString& path, const QByteArray& bytes, const QString& what)
{
    if (IsStdout(path)) {
        const auto size = static_cast<size_t>(bytes.size());
        // The flush belongs to the test: buffered bytes can be accepted by fwrite and fail only
        // when they leave, as on a full disk.
        if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
            PrintError(QCoreApplication::translate("Batch", "%1を標準出力に書き出せませんでした。").arg(what));
            return kFailed;
        }
        return kOk;
    }
    if (const auto written = FileWrite::WriteAtomically(path, bytes); !written) {
        PrintError(FailureText(
            written.error().during(QCoreApplication::translate("Batch", "%1を保存できませんでした。").arg(what))));
        return kFailed;
    }
    return kOk;
}

}  // namespace Batch
