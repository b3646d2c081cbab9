#include "batch/BatchTracks.h"

#include "batch/Batch.h"
#include "batch/BatchEnvironment.h"
#include "platform/Localisation.h"

#include "document/FileWrite.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/TextCodec.h"
#include "fonts/FontCatalogue.h"
#include "layout/IndexFit.h"
#include "tracks/CdDisc.h"
#include "tracks/MusicBrainzLookup.h"
#include "tracks/SourceReading.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

using Batch::kFailed;
using Batch::kOk;
using Batch::PrintError;

struct TracksArguments {
    QStringList sources;
    QString out;
    QString base;
    bool cd = false;
    QString device;  // with cd: the drive or image; empty for the first drive
    bool printDiscId = false;
    bool lookup = false;
    QString server;
    Tracks::ReadOptions read;
    bool encodingGiven = false, discGiven = false, releaseGiven = false;
    bool keepSize = false;  // the index keeps the label's size even when lines fall off the card
};

// A 1-based number of at most 99 (discs) or 999 (releases).
std::optional<int> count(const QString& text, int most)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 1 && n <= most ? std::optional<int>(n) : std::nullopt;
}

std::optional<TracksArguments> parse(const QStringList& args, QString& error)
{
    TracksArguments a;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&](const QString& name) -> std::optional<QString> {
            if (arg.startsWith(name + u'='))
                return arg.mid(name.size() + 1);
            if (i + 1 >= args.size()) {
                error =
                    name == QLatin1String("--output") || name == QLatin1String("-o") ||
                            name == QLatin1String("--base")
                        ? QCoreApplication::translate("Batch", "%1 の後にファイル名を指定してください。").arg(name)
                        : QCoreApplication::translate("Batch", "%1 には値が必要です。").arg(name);
                return std::nullopt;
            }
            return args[++i];
        };
        if (optionsEnded || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            a.sources << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--output") ||
                   arg.startsWith(QLatin1String("--output="))) {
            const auto v = value(arg.startsWith(QLatin1String("--output")) ? QStringLiteral("--output") : arg);
            if (!v)
                return std::nullopt;
            if (!a.out.isEmpty()) {
                error = QCoreApplication::translate("Batch", "出力のラベルファイルは 1 つだけ指定してください。");
                return std::nullopt;
            }
            a.out = *v;
        } else if (arg == QLatin1String("--cd") || arg.startsWith(QLatin1String("--cd="))) {
            if (a.cd) {
                error = QCoreApplication::translate("Batch", "--cd は 1 つだけ指定してください。");
                return std::nullopt;
            }
            a.cd = true;
            // The drive or image is optional: the next word when it is no option.
            if (arg.startsWith(QLatin1String("--cd=")))
                a.device = arg.mid(5);
            else if (i + 1 < args.size() && !args[i + 1].startsWith(u'-'))
                a.device = args[++i];
        } else if (arg == QLatin1String("--print-disc-id")) {
            a.printDiscId = true;
        } else if (arg == QLatin1String("--lookup")) {
            a.lookup = true;
        } else if (arg == QLatin1String("--server") || arg.startsWith(QLatin1String("--server="))) {
            const auto v = value(QStringLiteral("--server"));
            if (!v)
                return std::nullopt;
            a.server = *v;
        } else if (arg == QLatin1String("--base") || arg.startsWith(QLatin1String("--base="))) {
            const auto v = value(QStringLiteral("--base"));
            if (!v)
                return std::nullopt;
            if (!a.base.isEmpty()) {
                error = QCoreApplication::translate("Batch", "--base は 1 つだけ指定してください。");
                return std::nullopt;
            }
            a.base = *v;
        } else if (arg == QLatin1String("--keep-size")) {
            a.keepSize = true;
        } else if (arg == QLatin1String("--encoding") || arg.startsWith(QLatin1String("--encoding="))) {
            const auto v = value(QStringLiteral("--encoding"));
            if (!v)
                return std::nullopt;
            const auto e = Tracks::EncodingFromName(*v);
            if (!e || a.encodingGiven) {
                QStringList names;
                for (Tracks::Encoding c : Tracks::ChoosableEncodings())
                    names << Tracks::EncodingName(c);
                error = a.encodingGiven
                            ? QCoreApplication::translate("Batch", "%1 は 1 つだけ指定してください。")
                                  .arg(QStringLiteral("--encoding"))
                            : QCoreApplication::translate("Batch", "知らない文字コードです: %1（%2 のどれかです）")
                                  .arg(v->left(40), names.join(QStringLiteral(", ")));
                return std::nullopt;
            }
            a.read.encoding = *e;
            a.encodingGiven = true;
        } else if (arg == QLatin1String("--disc") || arg.startsWith(QLatin1String("--disc="))) {
            const auto v = value(QStringLiteral("--disc"));
            if (!v)
                return std::nullopt;
            const auto n = count(*v, 99);
            if ((!n && v->compare(QLatin1String("all"), Qt::CaseInsensitive) != 0) || a.discGiven) {
                error = a.discGiven
                            ? QCoreApplication::translate("Batch", "%1 は 1 つだけ指定してください。")
                                  .arg(QStringLiteral("--disc"))
                            : QCoreApplication::translate(
                                  "Batch", "--disc には 1 から 99 のディスクの番号か all を指定してください: %1")
                                  .arg(v->left(40));
                return std::nullopt;
            }
            a.read.disc = n ? *n : 0;
            a.discGiven = true;
        } else if (arg == QLatin1String("--release") || arg.startsWith(QLatin1String("--release="))) {
            const auto v = value(QStringLiteral("--release"));
            if (!v)
                return std::nullopt;
            const auto n = count(*v, 999);
            if (!n || a.releaseGiven) {
                error = a.releaseGiven
                            ? QCoreApplication::translate("Batch", "%1 は 1 つだけ指定してください。")
                                  .arg(QStringLiteral("--release"))
                            : QCoreApplication::translate(
                                  "Batch", "--release には 1 から 999 のリリースの番号を指定してください: %1")
                                  .arg(v->left(40));
                return std::nullopt;
            }
            a.read.release = *n;
            a.releaseGiven = true;
        } else {
            error = QCoreApplication::translate("Batch", "知らないオプションです: %1").arg(arg);
            return std::nullopt;
        }
    }
    if (a.cd && !a.sources.isEmpty()) {
        error = QCoreApplication::translate("Batch", "--cd と曲目ﾘｽﾄのファイルは一緒に指定できません。");
        return std::nullopt;
    }
    if ((a.lookup || !a.server.isEmpty()) && !a.cd) {
        error = QCoreApplication::translate("Batch", "--lookup と --server は --cd と一緒に指定してください。");
        return std::nullopt;
    }
    if (a.printDiscId && !a.cd) {
        error = QCoreApplication::translate("Batch", "--print-disc-id は --cd と一緒に指定してください。");
        return std::nullopt;
    }
    if (a.sources.isEmpty() && !a.cd) {
        error = QCoreApplication::translate("Batch", "tracks には読み込む曲目ﾘｽﾄを 1 つ以上指定してください。");
        return std::nullopt;
    }
    if (a.out.isEmpty() && !a.printDiscId) {
        error = QCoreApplication::translate("Batch", "tracks には出力のラベルファイルを -o で指定してください。");
        return std::nullopt;
    }
    return a;
}

// The track list of the disc, or nullopt after its message; prints the disc ID when asked.
std::optional<Tracks::TrackList> readCd(const TracksArguments& a)
{
    QString source = a.device;
    if (source.isEmpty()) {
        const QStringList drives = Tracks::Cd::Drives();
        if (drives.isEmpty()) {
            PrintError(QCoreApplication::translate("Batch", "%1\nCD ドライブが見つかりません。")
                           .arg(Tracks::Cd::CannotReadDiscText()));
            return std::nullopt;
        }
        source = drives.front();
    }
    const auto disc = Tracks::Cd::ReadDisc(source);
    if (!disc) {
        PrintError(FailureText(disc.error()));
        return std::nullopt;
    }
    if (a.printDiscId)
        std::fprintf(stdout, "%s\n", qPrintable(disc->discId));
    const bool english = InterfaceLanguage() == QLatin1String("en");
    Tracks::TrackList list = Tracks::Cd::ListFor(disc->toc, Tracks::Cd::ChooseBlock(disc->text, english));
    if (!a.lookup)
        return list;
    Tracks::Lookup::Request request;
    request.discId = disc->discId;
    request.release = a.read.release;
    if (!a.server.isEmpty())
        request.server = a.server;
    auto found = Tracks::Lookup::LookUp(request);
    if (!found) {
        PrintError(FailureText(found.error()));
        return std::nullopt;
    }
    return Tracks::Lookup::WithDiscLengths(std::move(*found), list);
}

// The state a track label is written with: CR LF line breaks, as the boxes write.
EditorState stateWithCrLf(const QString& path)
{
    EditorState state = LabelFile::StateFor(path);
    state.LineBreak = QStringLiteral("\r\n");
    return state;
}

}  // namespace

int RunBatchTracks(const QStringList& args)
{
    QString error;
    const auto parsed = parse(args, error);
    if (!parsed)
        return Batch::Usage(error);
    const TracksArguments& a = *parsed;

    LabelDocument doc;
    EditorState fresh;
    ResetToDefaults(doc, fresh);
    if (!a.base.isEmpty()) {
        const LabelFile::LoadOutcome outcome = LabelFile::LoadLabelFile(doc, stateWithCrLf(a.base));
        if (!outcome.ok()) {
            PrintError(Batch::LoadFailureText(outcome.error()));
            return kFailed;
        }
    }
    Tracks::TrackList list;
    if (a.cd) {
        auto read = readCd(a);
        if (!read)
            return kFailed;
        if (a.out.isEmpty())
            return kOk;
        list = std::move(*read);
    } else {
        // On a thread of its own for the time limit: a file that never answers is given up.
        Tracks::ReadOutcome read = *Tracks::ReadSourcesWaiting(
            a.sources, [](int) { return true; }, Tracks::kHangMs,
            [&a](const QStringList& paths) { return Tracks::ReadSources(paths, a.read); });
        if (!read.ok()) {
            PrintError(FailureText(read.error()));
            return kFailed;
        }
        list = std::move(*read);
    }
    Tracks::FillChoice fill = Tracks::DefaultFill(list);
    Tracks::IndexSize fit;
    if (!a.keepSize) {
        // Measured as the card sets it, so with the fonts the card is drawn in.
        BatchEnvironment::PrepareFonts(QStringLiteral("tracks"), {});
        if (!BatchEnvironment::FontsReady())
            return kFailed;
        const SystemFontCatalogue fonts;
        const QString index = Tracks::IndexText(list, Tracks::LineFormat{});
        fit = Tracks::FitIndexSize(doc.IndexFontSize, IndexFit::LargestSize(), [&](qint16 size) {
            return IndexFit::FirstCut(index, doc.IndexFontName, size, doc.IndexFontBold != 0,
                                      doc.IndexFontItalic != 0, fonts);
        });
        fill.indexSize = fit.size;
    }
    if (const auto applied = Tracks::Apply(doc, list, fill, Tracks::LineFormat{}); !applied) {
        PrintError(QCoreApplication::translate("Batch", "ラベルファイルを作れませんでした。\n%1")
                       .arg(applied.error().reason));
        return kFailed;
    }
    TextCodec::FileEncoding encoding;
    const QByteArray bytes = LabelFile::Serialize(doc, encoding);
    if (const auto written = FileWrite::WriteTextFile(a.out, bytes); !written) {
        PrintError(FailureText(written.error().during(LabelFile::CannotSaveText())));
        return kFailed;
    }
    if (fit.cutFrom >= 0)
        PrintError(Batch::WarningText(Tracks::CutText(fit)));
    if (encoding.utf8)
        PrintError(Batch::WarningText(TextCodec::Utf8NoticeText(stateWithCrLf(a.out).currentPath(), encoding)));
    return kOk;
}
