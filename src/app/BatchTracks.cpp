/*
 * Builds a label file from track lists or from a CD. The arguments are parsed first; then a
 * document is set to the defaults, overlaid with the base file if there is one, filled from the
 * track list and written in one last step. Each failure before that step leaves the output alone.
 * With only the disc ID wanted, the run ends after the disc has been read.
 */
#include "app/BatchTracks.h"

#include "app/Batch.h"
#include "app/Localisation.h"

#include "document/FileWrite.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "tracks/CdDisc.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {

using Batch::kFailed;
using Batch::kOk;
using Batch::PrintError;

// An empty out or base means that the option was not given. parse makes sure that either sources
// or cd is set, not both.
struct TracksArguments {
    QStringList sources;
    QString out;
    QString base;
    bool cd = false;
    QString device;  // with cd: the drive or image; empty for the first drive
    bool printDiscId = false;
};

// Collects the words first and checks how they combine afterwards, since options and sources may
// come in any order. On nullopt the message is in error.
std::optional<TracksArguments> parse(const QStringList& args, QString& error)
{
    TracksArguments a;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Returns the text behind the equals sign, or else the next word, moving i past it. For
        // --output=a.mdc the name has 8 characters, so the value starts at index 9. Without a next
        // word it sets error and returns nullopt.
        auto value = [&](const QString& name) -> std::optional<QString> {
            if (arg.startsWith(name + u'='))
                return arg.mid(name.size() + 1);
            if (i + 1 >= args.size()) {
                error = QCoreApplication::translate("Batch", "%1 の後にファイル名を指定してください。").arg(name);
                return std::nullopt;
            }
            return args[++i];
        };
        // After -- every word is a source, even one that begins with a dash. A lone dash is also a
        // source and not an option.
        if (optionsEnded || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            a.sources << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--output") ||
                   arg.startsWith(QLatin1String("--output="))) {
            // The short form passes itself as the name, so the message for a missing value shows
            // what the user typed.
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
            // In --cd -o a.mdc the next word starts with a dash, so device stays empty and readCd
            // takes the first drive.
            a.cd = true;
            // The drive or image is optional: the next word when it is no option.
            if (arg.startsWith(QLatin1String("--cd=")))
                a.device = arg.mid(5);
            else if (i + 1 < args.size() && !args[i + 1].startsWith(u'-'))
                a.device = args[++i];
        } else if (arg == QLatin1String("--print-disc-id")) {
            a.printDiscId = true;
        } else if (arg == QLatin1String("--base") || arg.startsWith(QLatin1String("--base="))) {
            const auto v = value(QStringLiteral("--base"));
            if (!v)
                return std::nullopt;
            if (!a.base.isEmpty()) {
                error = QCoreApplication::translate("Batch", "--base は 1 つだけ指定してください。");
                return std::nullopt;
            }
            a.base = *v;
        } else {
            error = QCoreApplication::translate("Batch", "知らないオプションです: %1").arg(arg);
            return std::nullopt;
        }
    }
    if (a.cd && !a.sources.isEmpty()) {
        error = QCoreApplication::translate("Batch", "--cd と曲目ﾘｽﾄのファイルは一緒に指定できません。");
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
    // The output may be left out only when the disc ID is to be printed; RunBatchTracks relies on
    // this and stops before filling the document.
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
        // Safe to index because an empty list of drives has returned above.
        source = drives.front();
    }
    const auto disc = Tracks::Cd::ReadDisc(source);
    if (!disc) {
        PrintError(FailureText(disc.error()));
        return std::nullopt;
    }
    // Goes to stdout while messages go to stderr, so a script can capture the ID alone.
    if (a.printDiscId)
        std::fprintf(stdout, "%s\n", qPrintable(disc->discId));
    const bool english = InterfaceLanguage() == QLatin1String("en");
    // The interface language is passed on to choose which block of the disc's text supplies the
    // names.
    return Tracks::Cd::ListFor(disc->toc, Tracks::Cd::ChooseBlock(disc->text, english));
}

// The state for loading the base file, with its line break set to CR LF.
EditorState StateFor(const QString& path)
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
    // The document needs its defaults before the base is loaded over it, and they remain in use
    // when there is no base.
    ResetToDefaults(doc, fresh);
    if (!a.base.isEmpty()) {
        const LabelFile::LoadOutcome outcome = LabelFile::LoadLabelFile(doc, StateFor(a.base));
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
        // No output was asked for, so printing the ID in readCd was the whole job.
        if (a.out.isEmpty())
            return kOk;
        list = std::move(*read);
    } else {
        Tracks::ReadOutcome read = Tracks::ReadSources(a.sources);
        if (!read.ok()) {
            PrintError(FailureText(read.error()));
            return kFailed;
        }
        list = std::move(*read);
    }
    // Changes doc in memory only. If the list cannot be applied, the program leaves before the
    // output file is opened.
    if (const auto applied = Tracks::Apply(doc, list, Tracks::DefaultFill(list), Tracks::LineFormat{}); !applied) {
        PrintError(QCoreApplication::translate("Batch", "ラベルファイルを作れませんでした。\n%1")
                       .arg(applied.error().reason));
        return kFailed;
    }
    // Serialising comes last, when the base and the track list are both in doc, so a base that is
    // also the output has already been read.
    if (const auto written = FileWrite::WriteTextFile(a.out, LabelFile::Serialize(doc)); !written) {
        PrintError(FailureText(written.error().during(LabelFile::CannotSaveText())));
        return kFailed;
    }
    return kOk;
}
