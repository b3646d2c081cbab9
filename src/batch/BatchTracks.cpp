/*
 * Makes a label file from track lists or from a CD. TracksParser turns the words after the verb
 * into one TracksArguments or a refusal, which becomes a usage message. RunBatchTracks then loads
 * the starting label, reads the tracks, fits the index size and writes the label last, so a
 * failure in an earlier step leaves OUT untouched. The helpers that load or read print their own
 * message and return nullopt, which the caller only turns into kFailed.
 */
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

// Filled by TracksParser and only read afterwards. After a successful parse `out` can be empty
// only together with printDiscId, when the disc ID is all that is wanted.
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
    // The values in `read` cannot show whether an option was given, since it may have named the
    // default; these flags catch the second --encoding, --disc or --release.
    bool encodingGiven = false, discGiven = false, releaseGiven = false;
    bool keepSize = false;  // the index keeps the label's size even when lines fall off the card
};

// A 1-based number of at most 99 (discs) or 999 (releases).
std::optional<int> count(const QString& text, int most)
{
    // toInt needs the whole text to be a number. With a `most` of 99, "7" gives 7, while "0",
    // "100" and "7x" give nullopt.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 1 && n <= most ? std::optional<int>(n) : std::nullopt;
}

// Why a command line is refused, for the usage message.
struct Refusal {
    QString text;
};

// The verb's own options, word by word.
class TracksParser {
public:
    explicit TracksParser(const QStringList& args) : m_args(args) {}

    Expected<TracksArguments, Refusal> parse()
    {
        // The index is a member because value() and cd() move it past a word they use up. In "-o
        // OUT.mdc --cd" the first word takes the second, and the loop goes on at --cd.
        for (m_i = 0; m_i < m_args.size(); ++m_i) {
            if (auto taken = word(m_args[m_i]); !taken)
                return taken.error();
        }
        // Checked only after the last word, so the options may come in any order.
        if (auto together = checkTogether(); !together)
            return together.error();
        return m_a;
    }

private:
    using Step = Expected<void, Refusal>;

    static Refusal refuse(const QString& text) { return Refusal{text}; }
    static Refusal onlyOnce(const char* name)
    {
        return refuse(
            QCoreApplication::translate("Batch", "%1 は 1 つだけ指定してください。").arg(QLatin1String(name)));
    }

    Step word(const QString& arg)
    {
        // Matches the bare name or the name with "=", so "--disc=2" is --disc but "--discs" is
        // not.
        auto is = [&arg](const char* name) {
            return arg == QLatin1String(name) || arg.startsWith(QLatin1String(name) + u'=');
        };
        // After "--" every word is a source, which lets a file name start with a dash. A lone "-"
        // counts as a source too.
        if (m_optionsEnded || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            m_a.sources << arg;
        } else if (arg == QLatin1String("--")) {
            m_optionsEnded = true;
        } else if (arg == QLatin1String("-o") || is("--output")) {
            // The short form has no "=": "-o=x" matches nothing here and ends as an unknown
            // option.
            return output(arg);
        } else if (is("--cd")) {
            return cd(arg);
        } else if (arg == QLatin1String("--print-disc-id")) {
            m_a.printDiscId = true;
        } else if (arg == QLatin1String("--lookup")) {
            m_a.lookup = true;
        } else if (is("--server")) {
            const auto v = value(arg, QStringLiteral("--server"));
            if (!v)
                return v.error();
            m_a.server = *v;
        } else if (is("--base")) {
            return base(arg);
        } else if (arg == QLatin1String("--keep-size")) {
            m_a.keepSize = true;
        } else if (is("--encoding")) {
            return encoding(arg);
        } else if (is("--disc")) {
            return disc(arg);
        } else if (is("--release")) {
            return release(arg);
        } else {
            return refuse(QCoreApplication::translate("Batch", "知らないオプションです: %1").arg(arg));
        }
        return {};
    }

    // The option's value after its "=", or the next word.
    Expected<QString, Refusal> value(const QString& arg, const QString& name)
    {
        // For "--disc=2" the name has 6 characters, so the value starts at position 7.
        if (arg.startsWith(name + u'='))
            return arg.mid(name.size() + 1);
        // The option was the last word. Options that name a file get a message asking for a file
        // name, the others one asking for a value.
        if (m_i + 1 >= m_args.size())
            return refuse(
                name == QLatin1String("--output") || name == QLatin1String("-o") || name == QLatin1String("--base")
                    ? QCoreApplication::translate("Batch", "%1 の後にファイル名を指定してください。").arg(name)
                    : QCoreApplication::translate("Batch", "%1 には値が必要です。").arg(name));
        // The next word is taken even if it starts with a dash. Moving m_i here keeps the loop
        // from reading it again as an option or a source.
        return m_args[++m_i];
    }

    Step output(const QString& arg)
    {
        // value() needs the bare name to find the "=", so "--output=x" is passed as --output; for
        // -o the word is the name already.
        const auto v = value(arg, arg.startsWith(QLatin1String("--output")) ? QStringLiteral("--output") : arg);
        if (!v)
            return v.error();
        if (!m_a.out.isEmpty())
            return refuse(
                QCoreApplication::translate("Batch", "出力のラベルファイルは 1 つだけ指定してください。"));
        m_a.out = *v;
        return {};
    }

    // A next word with a leading dash is left to the loop, so "--cd -o OUT.mdc" means the first
    // drive. In "--cd a.cue b.cue" the first name is the image and the second becomes a source,
    // which checkTogether refuses.
    Step cd(const QString& arg)
    {
        if (m_a.cd)
            return refuse(QCoreApplication::translate("Batch", "--cd は 1 つだけ指定してください。"));
        m_a.cd = true;
        // The drive or image is optional: the next word when it is no option.
        if (arg.startsWith(QLatin1String("--cd=")))
            m_a.device = arg.mid(5);
        else if (m_i + 1 < m_args.size() && !m_args[m_i + 1].startsWith(u'-'))
            m_a.device = m_args[++m_i];
        return {};
    }

    Step base(const QString& arg)
    {
        const auto v = value(arg, QStringLiteral("--base"));
        if (!v)
            return v.error();
        if (!m_a.base.isEmpty())
            return refuse(QCoreApplication::translate("Batch", "--base は 1 つだけ指定してください。"));
        m_a.base = *v;
        return {};
    }

    Step encoding(const QString& arg)
    {
        const auto v = value(arg, QStringLiteral("--encoding"));
        if (!v)
            return v.error();
        const auto e = Tracks::EncodingFromName(*v);
        // A repeated option is reported as such even when its second value is unknown; disc() and
        // release() keep the same order.
        if (m_a.encodingGiven)
            return onlyOnce("--encoding");
        if (!e) {
            QStringList names;
            for (Tracks::Encoding c : Tracks::ChoosableEncodings())
                names << Tracks::EncodingName(c);
            // The refused value is cut to 40 characters to keep the message short.
            return refuse(QCoreApplication::translate("Batch", "知らない文字コードです: %1（%2 のどれかです）")
                              .arg(v->left(40), names.join(QStringLiteral(", "))));
        }
        m_a.read.encoding = *e;
        m_a.encodingGiven = true;
        return {};
    }

    Step disc(const QString& arg)
    {
        const auto v = value(arg, QStringLiteral("--disc"));
        if (!v)
            return v.error();
        const auto n = count(*v, 99);
        if (m_a.discGiven)
            return onlyOnce("--disc");
        if (!n && v->compare(QLatin1String("all"), Qt::CaseInsensitive) != 0)
            return refuse(
                QCoreApplication::translate("Batch",
                                            "--disc には 1 から 99 のディスクの番号か all を指定してください: %1")
                    .arg(v->left(40)));
        // 0 stands for all discs. It cannot be mistaken for a number, since count() starts at 1:
        // "3" gives 3, "ALL" gives 0 and "0" is refused.
        m_a.read.disc = n ? *n : 0;
        m_a.discGiven = true;
        return {};
    }

    Step release(const QString& arg)
    {
        const auto v = value(arg, QStringLiteral("--release"));
        if (!v)
            return v.error();
        const auto n = count(*v, 999);
        if (m_a.releaseGiven)
            return onlyOnce("--release");
        // Unlike --disc there is no word for all; a release is always one number.
        if (!n)
            return refuse(
                QCoreApplication::translate("Batch",
                                            "--release には 1 から 999 のリリースの番号を指定してください: %1")
                    .arg(v->left(40)));
        m_a.read.release = *n;
        m_a.releaseGiven = true;
        return {};
    }

    // What the options ask only together, or never together.
    Step checkTogether() const
    {
        // From here on a command line has either sources or --cd, never both.
        if (m_a.cd && !m_a.sources.isEmpty())
            return refuse(
                QCoreApplication::translate("Batch", "--cd と曲目ﾘｽﾄのファイルは一緒に指定できません。"));
        if ((m_a.lookup || !m_a.server.isEmpty()) && !m_a.cd)
            return refuse(
                QCoreApplication::translate("Batch", "--lookup と --server は --cd と一緒に指定してください。"));
        if (m_a.printDiscId && !m_a.cd)
            return refuse(
                QCoreApplication::translate("Batch", "--print-disc-id は --cd と一緒に指定してください。"));
        if (m_a.sources.isEmpty() && !m_a.cd)
            return refuse(
                QCoreApplication::translate("Batch", "tracks には読み込む曲目ﾘｽﾄを 1 つ以上指定してください。"));
        // Only --print-disc-id can do without OUT, and the checks above have already tied it to
        // --cd. RunBatchTracks relies on this when it stops after reading the disc.
        if (m_a.out.isEmpty() && !m_a.printDiscId)
            return refuse(
                QCoreApplication::translate("Batch", "tracks には出力のラベルファイルを -o で指定してください。"));
        return {};
    }

    // A reference, so the caller's list must outlive the parser; the arguments parse() returns are
    // a copy and do not depend on it.
    const QStringList& m_args;
    qsizetype m_i = 0;
    TracksArguments m_a;
    bool m_optionsEnded = false;
};

// The track list of the disc, or nullopt after its message; prints the disc ID when asked.
std::optional<Tracks::TrackList> readCd(const TracksArguments& a)
{
    QString source = a.device;
    // No device was named: take the first drive, or fail if the machine has none.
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
    // Printed before the lookup, so the ID is out even if the lookup then fails.
    if (a.printDiscId)
        std::fprintf(stdout, "%s\n", qPrintable(disc->discId));
    // The interface language decides which block of the CD-Text is asked for.
    const bool english = InterfaceLanguage() == QLatin1String("en");
    // Needed with --lookup as well: the list that is found is combined with this one at the end.
    Tracks::TrackList list = Tracks::Cd::ListFor(disc->toc, Tracks::Cd::ChooseBlock(disc->text, english));
    if (!a.lookup)
        return list;
    Tracks::Lookup::Request request;
    request.discId = disc->discId;
    request.release = a.read.release;
    // Without --server the request keeps the server it was built with.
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

// The label the tracks go into: the defaults, or the base file given; nullopt after its message.
std::optional<LabelDocument> startingLabel(const TracksArguments& a)
{
    LabelDocument doc;
    EditorState fresh;
    // The defaults come first in either case; a base file is loaded over them.
    ResetToDefaults(doc, fresh);
    if (a.base.isEmpty())
        return doc;
    const LabelFile::LoadOutcome outcome = LabelFile::LoadLabelFile(doc, stateWithCrLf(a.base));
    if (!outcome.ok()) {
        PrintError(Batch::LoadFailureText(outcome.error()));
        return std::nullopt;
    }
    return doc;
}

// The track list files' tracks; nullopt after its message.
std::optional<Tracks::TrackList> readSourceFiles(const TracksArguments& a)
{
    // On a thread of its own for the time limit: a file that never answers is given up.
    Tracks::ReadOutcome read = *Tracks::ReadSourcesWaiting(
        a.sources, [](int) { return true; }, Tracks::kHangMs,
        [&a](const QStringList& paths) { return Tracks::ReadSources(paths, a.read); });
    if (!read.ok()) {
        PrintError(FailureText(read.error()));
        return std::nullopt;
    }
    return std::move(*read);
}

// The size at which the index fits the card, measured as the card sets it, so
// with the fonts the card is drawn in; nullopt when they cannot be had.
std::optional<Tracks::IndexSize> fittingIndexSize(const LabelDocument& doc, const Tracks::TrackList& list)
{
    // This verb parses its own words and does not pass through runDrawing, so the fonts are
    // prepared here, before the catalogue is built. No file names are passed.
    BatchEnvironment::PrepareFonts(QStringLiteral("tracks"), {});
    if (!BatchEnvironment::FontsReady())
        return std::nullopt;
    const SystemFontCatalogue fonts;
    // The same LineFormat{} as in writeTrackLabel: another format would measure a text that is not
    // the one put on the card.
    const QString index = Tracks::IndexText(list, Tracks::LineFormat{});
    // The lambda measures one size with the label's own face, bold and italic; FitIndexSize
    // chooses the sizes to try.
    return Tracks::FitIndexSize(doc.IndexFontSize, IndexFit::LargestSize(), [&](qint16 size) {
        return IndexFit::FirstCut(index, doc.IndexFontName, size, doc.IndexFontBold != 0, doc.IndexFontItalic != 0,
                                  fonts);
    });
}

// The label written to OUT, then what the user should know of it; the exit code.
int writeTrackLabel(LabelDocument& doc, const Tracks::TrackList& list, Tracks::FillChoice fill,
                    const Tracks::IndexSize& fit, const QString& out)
{
    // The tracks go into the document in memory first, so a failure here returns before OUT is
    // touched.
    if (const auto applied = Tracks::Apply(doc, list, fill, Tracks::LineFormat{}); !applied) {
        PrintError(QCoreApplication::translate("Batch", "ラベルファイルを作れませんでした。\n%1")
                       .arg(applied.error().reason));
        return kFailed;
    }
    TextCodec::FileEncoding encoding;
    // Serialize also fills `encoding`, which the notice at the end depends on.
    const QByteArray bytes = LabelFile::Serialize(doc, encoding);
    if (const auto written = FileWrite::WriteTextFile(out, bytes); !written) {
        PrintError(FailureText(written.error().during(LabelFile::CannotSaveText())));
        return kFailed;
    }
    // Both notices come after the file is written and are only warnings: the exit code stays kOk.
    if (fit.cutFrom >= 0)
        PrintError(Batch::WarningText(Tracks::CutText(fit)));
    if (encoding.utf8)
        PrintError(Batch::WarningText(TextCodec::Utf8NoticeText(stateWithCrLf(out).currentPath(), encoding)));
    return kOk;
}

}  // namespace

int RunBatchTracks(const QStringList& args)
{
    const auto parsed = TracksParser(args).parse();
    if (!parsed)
        return Batch::Usage(parsed.error().text);
    const TracksArguments& a = *parsed;

    // Loaded before the tracks are read, so an unreadable base file ends the run before a drive or
    // a server is asked.
    auto doc = startingLabel(a);
    if (!doc)
        return kFailed;
    std::optional<Tracks::TrackList> list;
    if (a.cd) {
        list = readCd(a);
        // The disc ID was the only thing wanted and readCd has printed it. A failed read skips
        // this and ends in kFailed below.
        if (list && a.out.isEmpty())
            return kOk;
    } else {
        list = readSourceFiles(a);
    }
    if (!list)
        return kFailed;
    Tracks::FillChoice fill = Tracks::DefaultFill(*list);
    Tracks::IndexSize fit;
    // With --keep-size nothing is measured and no fonts are prepared; the fill keeps what
    // DefaultFill gave it.
    if (!a.keepSize) {
        const auto fitting = fittingIndexSize(*doc, *list);
        if (!fitting)
            return kFailed;
        fit = *fitting;
        // The size that was measured must also be the one applied, or the warning about cut lines
        // would describe another label.
        fill.indexSize = fit.size;
    }
    return writeTrackLabel(*doc, *list, fill, fit, a.out);
}
