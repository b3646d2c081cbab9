/*
 * Holds the steps the batch verbs share: checking the input and output paths, loading a label
 * file, writing the result, and reporting on stderr. A step that fails prints its own message
 * first, so a verb only has to pass the exit status on. TakeInOut looks at the paths alone and
 * reads no file contents.
 */
#include "app/Batch.h"

#include "document/FileWrite.h"
#include "document/LabelFile.h"

#include <QFileInfo>
#include <cstdio>

namespace Batch {

void PrintError(const QString& text) { std::fprintf(stderr, "qorv95-batch: %s\n", text.toUtf8().constData()); }

int Usage(const QString& text)
{
    PrintError(text);
    std::fprintf(stderr, "使い方は qorv95-batch --help で表示します。\n");
    return kUsage;
}

bool IsStdout(const QString& path) { return path == QLatin1String("-"); }

namespace {

// Both files must exist, because canonicalFilePath is empty for a missing file and two missing
// paths would compare equal. Canonical paths also match when one name is a symbolic link to the
// other.
bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

}  // namespace

std::optional<InOut> TakeInOut(const Args& a, OutRules rules)
{
    if (a.files.size() != 2) {
        Usage(QStringLiteral("%1 には入力と出力のファイルを 1 つずつ指定してください。").arg(a.verb));
        return std::nullopt;
    }
    InOut io{a.files[0], a.files[1]};
    if (IsStdout(io.out) && !rules.stdoutToo) {
        Usage(QStringLiteral("%1 の出力に標準出力（-）は使えません。").arg(a.verb));
        return std::nullopt;
    }
    if (!rules.mayBeInput && !IsStdout(io.out) && samePath(io.in, io.out)) {
        Usage(QStringLiteral("出力先が入力のラベルファイルと同じです: %1").arg(io.out));
        return std::nullopt;
    }
    return io;
}

std::optional<LabelDocument> Load(const QString& path)
{
    const QFileInfo info(path);
    EditorState state;
    state.CurrentDir = info.absolutePath() + u'/';
    state.CurrentFileName = info.fileName();
    // Loading starts from the defaults, and a failed load drops doc, so no partly filled document
    // gets out.
    LabelDocument doc = DefaultLabelDocument();
    const LabelFile::LoadOutcome outcome = LabelFile::LoadLabelFile(doc, state);
    if (outcome.ok())
        return doc;
    if (outcome.status == LabelFile::LoadStatus::BadVersion)
        PrintError(
            QStringLiteral(
                "ラベルファイルを読み込めませんでした。\n%1\nQorv95 のラベルファイルではありません（Data File Error.）。")
                .arg(info.absoluteFilePath()));
    else
        PrintError(LabelFile::LoadFailureText(outcome));
    return std::nullopt;
}

int Write(const QString& path, const QByteArray& bytes, const QString& what)
{
    if (IsStdout(path)) {
        const auto size = static_cast<size_t>(bytes.size());
        // The flush is checked too: fwrite may only fill the buffer, and a full disk or closed
        // pipe then shows up at fflush.
        if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
            PrintError(QStringLiteral("%1を標準出力に書き出せませんでした。").arg(what));
            return kFailed;
        }
        return kOk;
    }
    if (const auto failure = FileWrite::WriteAtomically(path, bytes)) {
        PrintError(QStringLiteral("%1を保存できませんでした。\n%2\n%3")
                       .arg(what, QFileInfo(failure->path).absoluteFilePath(), failure->reason));
        return kFailed;
    }
    return kOk;
}

}  // namespace Batch
