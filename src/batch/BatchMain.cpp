// qorv95-batch: label files to PDF, PNG or the current file revision, for scripts.
//
// A verb is one row of kVerbs and one function (declared in Batch.h, in a
// file of its own); an option is one row of kOptions plus the verbs that take it.
// A verb with a parser of its own gets the words after its name instead.
#include "batch/Batch.h"
#include "batch/BatchEnvironment.h"
#include "batch/BatchTracks.h"
#include "document/FileWrite.h"
#include "document/NativeName.h"
#include "platform/Localisation.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "QorvVersion.h"

namespace {

using namespace Batch;

struct Option {
    const char* name;
    const char* valueName;        // nullptr for a flag
    const char* alias = nullptr;  // a second, long name
};

const Option kOptions[] = {
    {"paper", "A4|B5|Letter"}, {"offset", "X,Y"},      {"dpi", "N"},
    {"d", "DIR", "dir"},       {"o", "OUT", "output"}, {"per-page", "1|2"},
};

struct Verb {
    const char* name;
    const char* help;          // its lines of the --help text
    QStringList options;       // the options of kOptions it takes
    bool drawsWithoutDisplay;  // needs a QGuiApplication (offscreen by default)
    int (*run)(const Args&);
    int (*runWords)(const QStringList&) = nullptr;  // instead of run: parses its own words
};

const Verb kVerbs[] = {
    {"pdf",
     QT_TRANSLATE_NOOP(
         "Batch",
         "  qorv95-batch pdf IN.mdc OUT.pdf [--paper A4|B5|Letter] [--offset X,Y]\n"
         "      シートを印刷と同じ配置で 1 ページの PDF にします（既定の用紙は A4、\n"
         "      B5 は JIS B5 182×257 mm）。原点は用紙の左上で、--offset で右へ X mm、\n"
         "      下へ Y mm ずらします（-10 から 10、0.1 mm 単位）。\n"
         "  qorv95-batch pdf IN.mdc... -o OUT.pdf [--per-page 1|2] [--paper ...] [--offset X,Y]\n"
         "      いくつものラベルファイルを書いた順に 1 つの PDF にまとめます。A4 の\n"
         "      用紙では 1 ページに 2 組（2 組目は 148.5 mm 下）、Letter や B5 では 1 組です\n"
         "      （--per-page の既定は 2）。読めないファイルがあれば名前を示し、何も書き出しません。\n"),
     {QStringLiteral("paper"), QStringLiteral("offset"), QStringLiteral("d"), QStringLiteral("o"),
      QStringLiteral("per-page")},
     true,
     RunPdf},
    {"png",
     QT_TRANSLATE_NOOP("Batch",
                       "  qorv95-batch png IN.mdc OUT.png [--dpi N]\n"
                       "      メイン画面のプレビューを PNG 画像にします（N は 10 から 1200、既定 96）。\n"
                       "  qorv95-batch pdf|png IN.mdc... -d DIR\n"
                       "      いくつものラベルファイルを DIR に同じ名前の .pdf か .png で書き出します。\n"
                       "      読めないファイルがあっても残りを続け、終了コードは 1 になります。\n"),
     {QStringLiteral("dpi"), QStringLiteral("d")},
     true,
     RunPng},
    {"convert",
     QT_TRANSLATE_NOOP("Batch",
                       "  qorv95-batch convert IN.mdc OUT.mdc\n"
                       "      どの版のラベルファイルも読み込み、Ver2.1 の形式で書き出します。\n"),
     {},
     false,
     RunConvert},
    {"import-access",
     QT_TRANSLATE_NOOP("Batch",
                       "  qorv95-batch import-access IN.mdb OUT.mdb\n"
                       "      Windows 版の Access 形式のラベルデータベースを、このプログラムの形式の\n"
                       "      新しいファイルに変換します（mdbtools が必要。OUT は上書きしません）。\n"),
     {},
     false,
     RunImportAccess},
    {"tracks",
     QT_TRANSLATE_NOOP(
         "Batch",
         "  qorv95-batch tracks SOURCE... -o OUT.mdc [--base IN.mdc] [--encoding NAME]\n"
         "                     [--disc N|all] [--release N] [--keep-size]\n"
         "      曲目ﾘｽﾄ（CUE シート、Web MiniDisc Pro の CSV、M3U/M3U8、XSPF、freedb、MusicBrainz の\n"
         "      JSON・XML、音声ファイルとそのフォルダー）を書いた順に読み（続けて書いた音声ファイルは\n"
         "      フォルダーと同じ順に）、タイトル、背表紙、インデックス、時間を埋めたラベルファイルを\n"
         "      作ります（--base の内容の上に）。\n"
         "      --encoding はテキストの文字コード（UTF-8、Shift_JIS、EUC-JP、Windows-1252、\n"
         "      UTF-16LE、UTF-16BE。既定は自動判別）、--disc は何枚目のディスクか（音声の\n"
         "      ディスクだけを数えて 1 から。all ですべて。既定は 1）、--release はディスク ID\n"
         "      の検索結果の何番目のリリースか（既定は 1）です。全曲がカードに入らないときは\n"
         "      インデックスの文字を入る大きさ（6 pt まで）に小さくします。--keep-size で\n"
         "      ラベルの大きさのままにします。\n"
         "  qorv95-batch tracks --cd [DEVICE|IMAGE] [--lookup] [--server URL] [--print-disc-id]\n"
         "                     -o OUT.mdc [--base IN.mdc]\n"
         "      ドライブの CD（既定は最初のドライブ）か CD のイメージ（cdrdao の .toc、.cue と\n"
         "      .bin、.nrg）の目次と CD-Text から作ります。--lookup はディスク ID を MusicBrainz\n"
         "      （--server、既定は https://musicbrainz.org）に送って曲名を調べます。\n"
         "      --print-disc-id はディスク ID を標準出力に書きます（-o がなければそれだけ）。\n"),
     {},
     true,
     nullptr,
     RunBatchTracks},
};

const char* const kHelpTail =
    QT_TRANSLATE_NOOP("Batch",
                      "  qorv95-batch --help\n"
                      "      この説明を表示します。\n"
                      "  qorv95-batch --version\n"
                      "      版を表示します。\n"
                      "\n"
                      "OUT に - を指定すると、pdf と png は標準出力に書き出します。\n"
                      "画面がなくても動きます。出力は全部書けたときだけ置き換わります。\n"
                      "終了コード: 0 成功、1 読み込み・変換・書き込みの失敗、2 引数の誤り。\n");

QString verbNames(const QStringList& names) { return names.join(QCoreApplication::translate("Batch", "、")); }

QStringList allVerbNames()
{
    QStringList names;
    for (const Verb& v : kVerbs)
        names << QString::fromLatin1(v.name);
    return names;
}

const Verb* findVerb(const QString& name)
{
    for (const Verb& v : kVerbs)
        if (name == QLatin1String(v.name))
            return &v;
    return nullptr;
}

std::unique_ptr<QCoreApplication> makeApp(bool draws, int& argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (draws) {
        app = std::make_unique<QGuiApplication>(argc, argv);  // offscreen: BatchEnvironment::Prepare
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Qorv95"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QORV_VERSION));
    InstallQtTranslation(*app);
    InstallInterfaceTranslations(*app);
    return app;
}

QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The parser's own failures, in the words of this tool.
int parseFailure(const QCommandLineParser& parser, const QStringList& args)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (const QString& arg : args) {
            const QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0);
            if (arg.startsWith(u'-') && name == unknown.first())
                return Usage(QCoreApplication::translate("Batch", "知らないオプションです: %1").arg(arg));
        }
        return Usage(
            QCoreApplication::translate("Batch", "知らないオプションです: %1").arg(dashed(unknown.first())));
    }
    // The only other failure of an option with a value: it is the last word.
    if (!args.isEmpty()) {
        const QString& last = args.last();
        for (const Option& o : kOptions)
            if (o.valueName && (last == QStringLiteral("-") + QString::fromLatin1(o.name) ||
                                last == QStringLiteral("--") + QString::fromLatin1(o.name)))
                return Usage(QCoreApplication::translate("Batch", "%1 には値が必要です。")
                                 .arg(dashed(QString::fromLatin1(o.name))));
    }
    return Usage(parser.errorText());
}

// A file name keeps its bytes, UTF-8 or not (QString::fromLocal8Bit would
// make U+FFFD of a CP932 byte and name another file).
QStringList commandLineWords(int argc, char* argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << NativeName::Decode(argv[i]);
    return words;
}

void addOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& o : kOptions) {
        QStringList names{QString::fromLatin1(o.name)};
        if (o.alias)
            names << QString::fromLatin1(o.alias);
        if (o.valueName)
            parser.addOption(QCommandLineOption(names, QString(), QString::fromLatin1(o.valueName)));
        else
            parser.addOption(QCommandLineOption(names));
    }
}

int printHelp()
{
    QString text = QCoreApplication::translate("Batch", "使い方:\n");
    for (const Verb& v : kVerbs)
        text += QCoreApplication::translate("Batch", v.help);
    text += QCoreApplication::translate("Batch", kHelpTail);
    std::fputs(text.toUtf8().constData(), stdout);
    return kOk;
}

// An option given that the verb does not take: which verbs take it; empty when there is none.
QString foreignOption(const QCommandLineParser& parser, const Verb& verb)
{
    for (const Option& o : kOptions) {
        const QString name = QString::fromLatin1(o.name);
        if (!parser.isSet(name) || verb.options.contains(name))
            continue;
        QStringList takers;
        for (const Verb& v : kVerbs)
            if (v.options.contains(name))
                takers << QString::fromLatin1(v.name);
        return QCoreApplication::translate("Batch", "%1 は %2 にだけ使えます。")
            .arg(dashed(name), verbNames(takers));
    }
    return QString();
}

// A verb that draws: on a drawing application (made anew unless it already
// was), with the fonts its files name.
int runDrawing(const Verb& verb, const Args& args, std::unique_ptr<QCoreApplication>& app, bool drawsFirst,
               int& argc, char** argv)
{
    if (!drawsFirst) {
        app.reset();
        app = makeApp(true, argc, argv);
    }
    // Nothing has asked fontconfig yet: the offscreen platform starts without fonts.
    const bool many = args.parser.isSet(QStringLiteral("d")) || args.parser.isSet(QStringLiteral("o"));
    BatchEnvironment::PrepareFonts(args.verb, many ? args.files : args.files.mid(0, 1));
    if (!BatchEnvironment::FontsReady())
        return kFailed;
    // Every output is committed and flushed: nothing is left for the teardown to do.
    const int status = verb.run(args);
    BatchEnvironment::FinishFonts();
    BatchEnvironment::ExitNow(status);
}

}  // namespace

int main(int argc, char* argv[])
{
    const QStringList args = commandLineWords(argc, argv);
    BatchEnvironment::Prepare();
    FileWrite::IgnoreFileSizeSignal();
    // The help and the messages of a wrong command line come before the
    // verb is known: a plain application says them in the user's language,
    // and a verb that draws gets its own in its place (at once when it is
    // the first word: one start instead of two).
    const Verb* named = findVerb(args.value(0));
    const bool drawsFirst = named && named->drawsWithoutDisplay;
    auto app = makeApp(drawsFirst, argc, argv);
    if (named && named->runWords)
        return named->runWords(args.mid(1));

    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    addOptions(parser);
    // QCommandLineParser skips the first word as the program name.
    if (!parser.parse(QStringList{QStringLiteral("qorv95-batch")} + args))
        return parseFailure(parser, args);
    if (parser.isSet(help))
        return printHelp();
    if (parser.isSet(version)) {
        std::fputs("qorv95-batch " QORV_VERSION "\n", stdout);
        return kOk;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return Usage(
            QCoreApplication::translate("Batch", "処理（%1）を指定してください。").arg(verbNames(allVerbNames())));
    const QString verbName = positional.takeFirst();
    const Verb* verb = findVerb(verbName);
    if (!verb)
        return Usage(QCoreApplication::translate("Batch", "知らない処理です: %1（%2 のどれかです）")
                         .arg(verbName, verbNames(allVerbNames())));
    if (const QString refusal = foreignOption(parser, *verb); !refusal.isEmpty())
        return Usage(refusal);
    if (!verb->run)  // a verb with its own parser, after an option of the others
        return Usage(
            QCoreApplication::translate("Batch", "%1 は最初の引数にしてください（オプションはその後に書きます）。")
                .arg(verbName));
    if (!verb->drawsWithoutDisplay)
        return verb->run(Args{parser, positional, verbName});
    return runDrawing(*verb, Args{parser, positional, verbName}, app, drawsFirst, argc, argv);
}
