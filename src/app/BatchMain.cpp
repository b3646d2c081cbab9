// qorv95-batch: label files to PDF, PNG or the current file revision, for scripts.
#include "app/BatchImportAccess.h"
#include "app/BatchTracks.h"
#include "app/Localisation.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "layout/PrintSheet.h"
#include "layout/SheetExport.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/PrinterSurface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPageSize>
#include <QPalette>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The statuses promised to scripts in the help text: a wrong argument gives 2, a failure to read,
// convert or write gives 1.
enum Exit { kOk = 0, kFailed = 1, kUsage = 2 };

const char* const kHelp =
    "使い方:\n"
    "  qorv95-batch pdf IN.mdc OUT.pdf [--paper A4|B5|Letter] [--offset X,Y]\n"
    "      シートを印刷と同じ配置で 1 ページの PDF にします（既定の用紙は A4、\n"
    "      B5 は JIS B5 182×257 mm）。原点は用紙の左上で、--offset で右へ X mm、\n"
    "      下へ Y mm ずらします（-10 から 10、0.1 mm 単位）。\n"
    "  qorv95-batch png IN.mdc OUT.png [--dpi N]\n"
    "      メイン画面のプレビューを PNG 画像にします（N は 10 から 1200、既定 96）。\n"
    "  qorv95-batch convert IN.mdc OUT.mdc\n"
    "      どの版のラベルファイルも読み込み、Ver2.1 の形式で書き出します。\n"
    "  qorv95-batch import-access IN.mdb OUT.mdb\n"
    "      Windows 版の Access 形式のラベルデータベースを、このプログラムの形式の\n"
    "      新しいファイルに変換します（mdbtools が必要。OUT は上書きしません）。\n"
    "  qorv95-batch tracks SOURCE... -o OUT.mdc [--base IN.mdc]\n"
    "      曲目ﾘｽﾄ（CUE シート、Web MiniDisc Pro の CSV、M3U/M3U8、freedb、MusicBrainz の\n"
    "      JSON・XML、音声ファイルとそのフォルダー）を書いた順に読み、タイトル、背表紙、\n"
    "      インデックス、時間を埋めたラベルファイルを作ります（--base の内容の上に）。\n"
    "  qorv95-batch --help\n"
    "      この説明を表示します。\n"
    "\n"
    "画面がなくても動きます。出力は全部書けたときだけ置き換わります。\n"
    "終了コード: 0 成功、1 読み込み・変換・書き込みの失敗、2 引数の誤り。\n";

void printErr(const QString& text)
{
    std::fprintf(stderr, "qorv95-batch: %s\n", text.toUtf8().constData());
}

// Returns kUsage so that a caller can report and leave in one return statement.
int usageError(const QString& text)
{
    printErr(text);
    std::fprintf(stderr, "使い方は qorv95-batch --help で表示します。\n");
    return kUsage;
}

// Messages of the layout (a face that cannot be applied) become warnings.
class StderrMessages : public MessageService {
public:
    // Answers Ok at once, so drawing never waits for a user. An empty title is replaced by
    // kAppTitle, so the brackets in the warning are not left empty.
    MsgAnswer show(const QString& text, const QString& title, MsgButtons, MsgIcon) override
    {
        printErr(QStringLiteral("警告: %1（%2）").arg(text, title.isEmpty() ? kAppTitle : title));
        return MsgAnswer::Ok;
    }
};

// The options hold raw text and stay nullopt when not given. parse uses that to refuse an option
// that does not fit the verb, and main uses it to keep its defaults; the values themselves are
// checked in main.
struct Arguments {
    QString verb, in, out;
    std::optional<QString> paper;
    std::optional<QString> dpi;
    std::optional<QString> offset;
    bool help = false;
};

// Reads the words in one pass, with options and file names in any mix, and then checks the verb,
// the number of files and whether each option fits the verb. On nullopt the message is in error. A
// bad option is reported even next to --help, because help is looked at only after the loop.
std::optional<Arguments> parse(const QStringList& args, QString& error)
{
    Arguments a;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the value from the same word or the next one: --dpi=300 gives 300 from behind the
        // equals sign, while --dpi 300 moves i on so that the loop does not see 300 again. The
        // next word is taken even when it starts with a dash, which lets --offset -1,2 work. If
        // there is no next word, error is set and the result is false.
        auto value = [&](const QString& name, std::optional<QString>& into) {
            const QString eq = name + u'=';
            if (arg.startsWith(eq)) {
                into = arg.mid(eq.size());
            } else if (i + 1 < args.size()) {
                into = args[++i];
            } else {
                error = QStringLiteral("%1 には値が必要です。").arg(name);
                return false;
            }
            return true;
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.help = true;
        } else if (arg == QLatin1String("--paper") || arg.startsWith(QLatin1String("--paper="))) {
            if (!value(QStringLiteral("--paper"), a.paper))
                return std::nullopt;
        } else if (arg == QLatin1String("--dpi") || arg.startsWith(QLatin1String("--dpi="))) {
            if (!value(QStringLiteral("--dpi"), a.dpi))
                return std::nullopt;
        } else if (arg == QLatin1String("--offset") || arg.startsWith(QLatin1String("--offset="))) {
            if (!value(QStringLiteral("--offset"), a.offset))
                return std::nullopt;
        } else if (arg == QLatin1String("--")) {
            // Everything after -- is a file name or the verb, so names that begin with a dash can
            // be given.
            positional << args.mid(i + 1);
            break;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            // Reached only by words longer than a lone dash, which counts as an ordinary word
            // below.
            error = QStringLiteral("知らないオプションです: %1").arg(arg);
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    // Comes before the checks below, so --help needs neither a verb nor files. The verb and paths
    // are then empty, and main must look at help first.
    if (a.help)
        return a;
    if (positional.isEmpty()) {
        error = QStringLiteral("処理（pdf、png、convert、import-access、tracks）を指定してください。");
        return std::nullopt;
    }
    // takeFirst removes the verb, so pdf a.mdc b.pdf leaves exactly the two paths that the size
    // check below expects.
    a.verb = positional.takeFirst();
    if (a.verb != QLatin1String("pdf") && a.verb != QLatin1String("png") && a.verb != QLatin1String("convert") &&
        a.verb != QLatin1String("import-access")) {
        error = QStringLiteral("知らない処理です: %1（pdf、png、convert、import-access、tracks のどれかです）").arg(a.verb);
        return std::nullopt;
    }
    if (positional.size() != 2) {
        error = QStringLiteral("%1 には入力と出力のファイルを 1 つずつ指定してください。").arg(a.verb);
        return std::nullopt;
    }
    a.in = positional[0];
    a.out = positional[1];
    // An option that belongs to another verb is an error rather than being ignored, so a script
    // notices that it has no effect.
    if (a.paper && a.verb != QLatin1String("pdf")) {
        error = QStringLiteral("--paper は pdf にだけ使えます。");
        return std::nullopt;
    }
    if (a.offset && a.verb != QLatin1String("pdf")) {
        error = QStringLiteral("--offset は pdf にだけ使えます。");
        return std::nullopt;
    }
    if (a.dpi && a.verb != QLatin1String("png")) {
        error = QStringLiteral("--dpi は png にだけ使えます。");
        return std::nullopt;
    }
    return a;
}

// The name is compared in lower case, so A4 and a4 are the same. An unknown name gives nullopt,
// which main turns into a usage error.
std::optional<QPageSize> paperOf(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("a4"))
        return QPageSize(QPageSize::A4);
    // JisB5 is the 182 x 257 mm sheet named in the help text; QPageSize::B5 would be the smaller
    // ISO size.
    if (n == QLatin1String("b5"))
        return QPageSize(QPageSize::JisB5);
    if (n == QLatin1String("letter"))
        return QPageSize(QPageSize::Letter);
    return std::nullopt;
}

// The label set of a file, or nullopt after saying why.
std::optional<LabelDocument> load(const QString& path)
{
    const QFileInfo info(path);
    EditorState state;
    // The directory keeps a slash at its end, and the file name is stored apart from it.
    state.CurrentDir = info.absolutePath() + u'/';
    state.CurrentFileName = info.fileName();
    // LoadLabelFile fills doc in place, so it starts from the defaults and is returned only when
    // the load went well.
    LabelDocument doc = DefaultLabelDocument();
    const LabelFile::LoadOutcome outcome = LabelFile::LoadLabelFile(doc, state);
    if (outcome.ok())
        return doc;
    if (outcome.status == LabelFile::LoadStatus::BadVersion)
        printErr(QStringLiteral("ラベルファイルを読み込めませんでした。\n%1\nQorv95 のラベルファイルではありません（Data File Error.）。")
                     .arg(info.absoluteFilePath()));
    else
        printErr(LabelFile::LoadFailureText(outcome));
    return std::nullopt;
}

// False as long as the output does not exist yet. For existing files the canonical paths are
// compared, so a relative name or a symbolic link to the input is still recognised.
bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// The callers pass a finished result, so an error while making it leaves the old output alone. The
// text in what begins the message, and the path shown is the one the failure carries.
int write(const QString& path, const QByteArray& bytes, const QString& what)
{
    if (const auto failure = FileWrite::WriteAtomically(path, bytes)) {
        printErr(QStringLiteral("%1を保存できませんでした。\n%2\n%3")
                     .arg(what, QFileInfo(failure->path).absoluteFilePath(), failure->reason));
        return kFailed;
    }
    return kOk;
}

// "X,Y" in millimetres, each within the calibration's limits.
std::optional<QPointF> offsetOf(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX), y = parts[1].trimmed().toDouble(&okY);
    // The limits themselves are allowed. They are tested before rounding, so 10 passes but 10.04
    // is refused although it would round to 10.
    if (!okX || !okY || std::abs(x) > 10 || std::abs(y) > 10)
        return std::nullopt;
    // Rounds to steps of 0.1 mm: 1.26 becomes 12.6, then 13, then 1.3.
    return QPointF(std::round(x * 10) / 10, std::round(y * 10) / 10);
}

// Builds the whole PDF in memory and writes it last. paper and offset have been checked by main,
// so the errors left are those of loading, printing and writing.
int runPdf(const Arguments& a, const QPageSize& paper, QPointF offset)
{
    SystemFontCatalogue fonts;
    const auto doc = load(a.in);
    if (!doc)
        return kFailed;
    QByteArray pdf;
    // A PrinterError must be caught here, since main has no handler. The output has not been
    // touched at this point.
    try {
        pdf = SheetExport::Pdf(*doc, fonts, paper, offset);
    } catch (const PrinterError& e) {
        printErr(QStringLiteral("シートを PDF に印刷できませんでした: %1").arg(e.reason()));
        return kFailed;
    }
    return write(a.out, pdf, QStringLiteral("PDFファイル"));
}

// Draws the preview at a dpi that main has already limited to 10 to 1200. Layout messages go to
// stderr as warnings and do not change the exit status by themselves.
int runPng(const Arguments& a, int dpi)
{
    SystemFontCatalogue fonts;
    StderrMessages messages;
    auto doc = load(a.in);
    if (!doc)
        return kFailed;
    QString error;
    // An empty result means failure, with the reason in error.
    const auto png = SheetExport::Png(*doc, fonts, messages, dpi, error);
    if (!png) {
        printErr(QStringLiteral("PNG 画像を作れませんでした（%1）。").arg(error));
        return kFailed;
    }
    return write(a.out, *png, QStringLiteral("PNG 画像"));
}

// Loads the input completely before saving, which is why main lets this verb write over its own
// input.
int runConvert(const Arguments& a)
{
    const auto doc = load(a.in);
    if (!doc)
        return kFailed;
    const QFileInfo info(a.out);
    EditorState state;
    state.CurrentDir = info.absolutePath() + u'/';
    state.CurrentFileName = info.fileName();
    // The saver takes its target from state, so the directory and name must be set before this
    // call.
    const LabelFile::SaveOutcome outcome = LabelFile::SaveLabelFile(*doc, state);
    if (outcome.failure) {
        printErr(LabelFile::SaveFailureText(*outcome.failure));
        return kFailed;
    }
    // The label file is already saved here; the UTF-8 notice is a warning and the status stays
    // kOk.
    if (outcome.encoding.utf8)
        printErr(QStringLiteral("警告: %1").arg(TextCodec::Utf8NoticeText(state.currentPath(), outcome.encoding)));
    return kOk;
}

}  // namespace

// Sends tracks to its own parser, then checks the arguments of the other verbs before any
// application object is made. A usage error or --help therefore ends without starting a Qt
// platform. Each verb then gets the smallest application object that serves it.
int main(int argc, char* argv[])
{
    QStringList args;
    // Decoded by hand because there is no application object yet to ask for its arguments.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // value(0) gives an empty string when there are no arguments, where indexing would be out of
    // range. mid(1) drops the verb, and RunBatchTracks parses the rest.
    if (args.value(0) == QLatin1String("tracks")) {
        QCoreApplication app(argc, argv);
        return RunBatchTracks(args.mid(1));
    }

    QString error;
    const auto parsed = parse(args, error);
    if (!parsed)
        return usageError(error);
    const Arguments& a = *parsed;
    if (a.help) {
        std::fputs(kHelp, stdout);
        return kOk;
    }

    std::optional<QPageSize> paper = QPageSize(QPageSize::A4);
    // Assigns and tests in one step: an unknown name empties paper and ends here, so paper holds a
    // value when it is dereferenced below.
    if (a.paper && !(paper = paperOf(*a.paper)))
        return usageError(QStringLiteral("知らない用紙です: %1（A4、B5、Letter のどれかです）").arg(*a.paper));
    QPointF offset;
    if (a.offset) {
        const auto parsedOffset = offsetOf(*a.offset);
        if (!parsedOffset)
            return usageError(QStringLiteral("--offset は X,Y（mm、それぞれ -10 から 10）です: %1").arg(*a.offset));
        offset = *parsedOffset;
    }
    int dpi = SheetExport::kDefaultPngDpi;
    if (a.dpi) {
        bool ok = false;
        dpi = a.dpi->toInt(&ok);
        // toInt clears ok for text such as 96.5 or an empty value. Both 10 and 1200 are accepted.
        if (!ok || dpi < 10 || dpi > 1200)
            return usageError(QStringLiteral("--dpi は 10 から 1200 の整数です: %1").arg(*a.dpi));
    }
    // The other verbs would replace the label file with output of another kind, so they are
    // refused; convert writes a label file again and may replace its input.
    if (a.verb != QLatin1String("convert") && samePath(a.in, a.out))
        return usageError(QStringLiteral("出力先が入力のラベルファイルと同じです: %1").arg(a.out));

    // Converting and importing draw nothing, so a QCoreApplication is enough and no platform
    // plugin is loaded.
    if (a.verb == QLatin1String("convert")) {
        QCoreApplication app(argc, argv);
        InstallQtTranslation(app);
        return runConvert(a);
    }
    if (a.verb == QLatin1String("import-access")) {
        QCoreApplication app(argc, argv);
        InstallQtTranslation(app);
        return RunImportAccess(a.in, a.out);
    }
    // No display is needed: draw offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the variable is set, since the platform is chosen while this object is
    // constructed. Unlike the verbs above, pdf and png need it for fonts and drawing.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Qorv95"));
    InstallQtTranslation(app);
    // Only pdf and png are left here: parse admits four verbs, and the other two have returned
    // above.
    return a.verb == QLatin1String("pdf") ? runPdf(a, *paper, offset) : runPng(a, dpi);
}
