// The pdf and png verbs: the sheet as printed, the preview as shown.
#include "batch/Batch.h"

#include "batch/BatchMany.h"

#include "fonts/FontCatalogue.h"
#include "layout/PrintFailure.h"
#include "layout/SheetExport.h"
#include "platform/Messages.h"
#include "print/PrinterSurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPointF>
#include <cmath>
#include <functional>

namespace Batch {

namespace {

// Each set is read whole before anything is drawn: a bound on what is held.
constexpr qsizetype kMaxCollectionSets = 1000;

// Case does not matter, and B5 is the JIS size, not the ISO one. An unknown name gives nullopt,
// which RunPdf turns into a usage message.
std::optional<QPageSize> paperOf(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("a4"))
        return QPageSize(QPageSize::A4);
    if (n == QLatin1String("b5"))
        return QPageSize(QPageSize::JisB5);
    if (n == QLatin1String("letter"))
        return QPageSize(QPageSize::Letter);
    return std::nullopt;
}

// "X,Y" in millimetres, each within the calibration's limits.
std::optional<QPointF> offsetOf(const QString& text)
{
    // Exactly two parts: "5" and "1,2,3" are both refused.
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX), y = parts[1].trimmed().toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 10 || std::abs(y) > 10)
        return std::nullopt;
    // Rounded to tenths of a millimetre: 1.26 becomes 12.6, then 13, then 1.3. Rounding after the
    // range check cannot pass the limit, since 10 is itself a whole number of tenths.
    return QPointF(std::round(x * 10) / 10, std::round(y * 10) / 10);
}

// Messages of the layout (a face that cannot be applied) become warnings.
class StderrMessages : public MessageService {
public:
    // Nobody is there to press a button, so the buttons and the icon are ignored and the answer is
    // Ok at once; the text goes out as a warning and the drawing continues.
    MsgAnswer show(const QString& text, const QString& title, MsgButtons, MsgIcon) override
    {
        PrintError(WarningText(
            QCoreApplication::translate("Batch", "%1（%2）").arg(text, title.isEmpty() ? kAppTitle : title)));
        return MsgAnswer::Ok;
    }
};

// The one output of a verb, or with -d each input to DIR under its own name
// (`one` may then run on several threads at once).
int eachOutput(const Args& a, const std::function<int(const QString& in, const QString& out)>& one)
{
    // Without -d there is one IN and one OUT, and OUT may be the standard output. With -d every
    // positional word is an input.
    if (!a.parser.isSet(QStringLiteral("d"))) {
        const auto io = TakeInOut(a, {.stdoutToo = true});
        return io ? one(io->in, io->out) : kUsage;
    }
    const QString dir = a.parser.value(QStringLiteral("d"));
    QStringList inputs;
    QString error;
    if (!ManyLabels::ParseInputs(a.verb, a.files, dir, inputs, error))
        return Usage(error);
    // Run joins its threads before it returns, so `one` may hold references to the caller's local
    // variables.
    return ManyLabels::Run(a.verb, inputs, dir, one);
}

int pdfOne(const QString& in, const QString& out, const QPageSize& paper, QPointF offset)
{
    // A catalogue for each call, not a shared one, since with -d several calls may run at the same
    // time.
    SystemFontCatalogue fonts;
    const auto doc = Load(in);
    if (!doc)
        return kFailed;
    // The whole PDF is made before Write is called, so a failure while drawing never reaches OUT.
    const auto pdf = Printed([&] { return SheetExport::Pdf(*doc, fonts, paper, offset); });
    if (!pdf) {
        PrintError(QCoreApplication::translate("Batch", "シートを PDF に印刷できませんでした: %1")
                       .arg(pdf.error().reason));
        return kFailed;
    }
    return Write(out, *pdf, QCoreApplication::translate("Batch", "PDFファイル"));
}

// Every input into one PDF, or nothing when one of them cannot be read.
int pdfCollection(const Args& a, const QPageSize& paper, QPointF offset)
{
    // Two sets to a page unless --per-page says otherwise.
    int perPage = 2;
    if (a.parser.isSet(QStringLiteral("per-page"))) {
        const QString text = a.parser.value(QStringLiteral("per-page"));
        // Compared as text, so "01" or "+2" is refused and the toInt below cannot fail.
        if (text != QLatin1String("1") && text != QLatin1String("2"))
            return Usage(QCoreApplication::translate("Batch", "--per-page は 1 か 2 です: %1").arg(text));
        perPage = text.toInt();
    }
    // The verb takes both options, so the general check of foreign options lets the pair through
    // and it has to be refused here.
    if (a.parser.isSet(QStringLiteral("d")))
        return Usage(QCoreApplication::translate("Batch", "-o と -d は一緒に使えません。"));
    const QString out = a.parser.value(QStringLiteral("o"));
    if (a.files.isEmpty())
        return Usage(QCoreApplication::translate("Batch", "まとめるラベルファイルを指定してください。"));
    // Checked before the first file is loaded: 1000 files pass, 1001 are refused.
    if (a.files.size() > kMaxCollectionSets)
        return Usage(QCoreApplication::translate("Batch", "一度にまとめられるのは %1 ファイルまでです。")
                         .arg(kMaxCollectionSets));
    // Absolute paths make a relative and a full spelling of one file compare equal. The standard
    // output is no file, so it is left out of the comparison.
    for (const QString& in : a.files)
        if (!IsStdout(out) && QFileInfo(in).absoluteFilePath() == QFileInfo(out).absoluteFilePath())
            return Usage(QCoreApplication::translate("Batch", "出力先が入力と同じです: %1").arg(in));
    SystemFontCatalogue fonts;
    std::vector<LabelDocument> sets;
    QStringList unread;
    // Goes on after a file that cannot be read, so that one run names all of them. The sets keep
    // the order of the command line.
    for (const QString& in : a.files) {
        if (auto doc = Load(in))
            sets.push_back(std::move(*doc));
        else
            unread << QDir::toNativeSeparators(QFileInfo(in).absoluteFilePath());
    }
    // One unread file stops the whole collection before anything is drawn; past this point `sets`
    // has an entry for every input.
    if (!unread.isEmpty()) {
        PrintError(
            QCoreApplication::translate("Batch", "読めないファイルがあるため、%1 は書き出しませんでした: %2")
                .arg(out, unread.join(QStringLiteral(", "))));
        return kFailed;
    }
    const auto pdf = Printed([&] { return SheetExport::CollectionPdf(sets, fonts, perPage, paper, offset); });
    if (!pdf) {
        PrintError(QCoreApplication::translate("Batch", "シートを PDF に印刷できませんでした: %1")
                       .arg(pdf.error().reason));
        return kFailed;
    }
    return Write(out, *pdf, QCoreApplication::translate("Batch", "PDFファイル"));
}

int pngOne(const QString& in, const QString& out, int dpi)
{
    // Fonts and messages belong to this call alone, for the same reason as in pdfOne.
    SystemFontCatalogue fonts;
    StderrMessages messages;
    const auto doc = Load(in);
    if (!doc)
        return kFailed;
    QString error;
    const auto png = SheetExport::Png(*doc, fonts, messages, dpi, error);
    if (!png) {
        PrintError(QCoreApplication::translate("Batch", "PNG 画像を作れませんでした（%1）。").arg(error));
        return kFailed;
    }
    return Write(out, *png, QCoreApplication::translate("Batch", "PNG 画像"));
}

}  // namespace

int RunPdf(const Args& a)
{
    // Holds a value from the start, and an unknown name returns below, so the later *paper always
    // has something to give.
    std::optional<QPageSize> paper = SheetExport::kDefaultPaper;
    if (a.parser.isSet(QStringLiteral("paper"))) {
        const QString name = a.parser.value(QStringLiteral("paper"));
        if (!(paper = paperOf(name)))
            return Usage(
                QCoreApplication::translate("Batch", "知らない用紙です: %1（A4、B5、Letter のどれかです）")
                    .arg(name));
    }
    QPointF offset;
    if (a.parser.isSet(QStringLiteral("offset"))) {
        const QString text = a.parser.value(QStringLiteral("offset"));
        const auto parsed = offsetOf(text);
        if (!parsed)
            return Usage(
                QCoreApplication::translate("Batch", "--offset は X,Y（mm、それぞれ -10 から 10）です: %1")
                    .arg(text));
        offset = *parsed;
    }
    // With -o even a single input goes the way of the collection, and every positional word is an
    // input. --per-page has a meaning only there, so it is refused after this branch.
    if (a.parser.isSet(QStringLiteral("o")))
        return pdfCollection(a, *paper, offset);
    if (a.parser.isSet(QStringLiteral("per-page")))
        return Usage(QCoreApplication::translate("Batch", "--per-page は -o OUT.pdf と一緒に使います。"));
    // The lambda only reads the paper and the offset, so several threads may share them.
    return eachOutput(a, [&](const QString& in, const QString& out) { return pdfOne(in, out, *paper, offset); });
}

int RunPng(const Args& a)
{
    int dpi = SheetExport::kDefaultPngDpi;
    if (a.parser.isSet(QStringLiteral("dpi"))) {
        const QString text = a.parser.value(QStringLiteral("dpi"));
        bool ok = false;
        // The whole text must be a number: "96dpi" clears ok. A failed toInt gives 0, which the
        // next line refuses as well.
        dpi = text.toInt(&ok);
        if (!ok || dpi < 10 || dpi > 1200)
            return Usage(QCoreApplication::translate("Batch", "--dpi は 10 から 1200 の整数です: %1").arg(text));
    }
    return eachOutput(a, [&](const QString& in, const QString& out) { return pngOne(in, out, dpi); });
}

}  // namespace Batch
