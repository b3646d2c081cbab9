// The pdf and png verbs: the sheet as printed, the preview as shown.
#include "app/Batch.h"

#include "layout/SheetExport.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/PrinterSurface.h"

#include <QPageSize>
#include <QPointF>
#include <cmath>

namespace Batch {

namespace {

// Upper and lower case are equal, and nullopt stands for an unknown name, which RunPdf reports
// with the user's own spelling.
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
    // Exactly one comma is allowed, so 1.5,-2 is read as X 1.5 and Y -2, while 1,5,2 is refused.
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX), y = parts[1].trimmed().toDouble(&okY);
    // Checked before rounding: 10 is accepted, 10.04 is not.
    if (!okX || !okY || std::abs(x) > 10 || std::abs(y) > 10)
        return std::nullopt;
    // Keeps one decimal: 2.34 becomes 23.4, then 23, then 2.3.
    return QPointF(std::round(x * 10) / 10, std::round(y * 10) / 10);
}

// Messages of the layout (a face that cannot be applied) become warnings.
class StderrMessages : public MessageService {
public:
    // Returns Ok without waiting, so a script is never held up by a layout message.
    MsgAnswer show(const QString& text, const QString& title, MsgButtons, MsgIcon) override
    {
        PrintError(QStringLiteral("警告: %1（%2）").arg(text, title.isEmpty() ? kAppTitle : title));
        return MsgAnswer::Ok;
    }
};

}  // namespace

int RunPdf(const Args& a)
{
    // The PDF may go to stdout, so status messages must stay on stderr.
    const auto io = TakeInOut(a, {.stdoutToo = true});
    if (!io)
        return kUsage;
    std::optional<QPageSize> paper = SheetExport::kDefaultPaper;
    if (a.parser.isSet(QStringLiteral("paper"))) {
        const QString name = a.parser.value(QStringLiteral("paper"));
        // The assignment inside the test leaves paper filled whenever execution goes on, which the
        // dereference below relies on.
        if (!(paper = paperOf(name)))
            return Usage(QStringLiteral("知らない用紙です: %1（A4、B5、Letter のどれかです）").arg(name));
    }
    QPointF offset;
    if (a.parser.isSet(QStringLiteral("offset"))) {
        const QString text = a.parser.value(QStringLiteral("offset"));
        const auto parsed = offsetOf(text);
        if (!parsed)
            return Usage(QStringLiteral("--offset は X,Y（mm、それぞれ -10 から 10）です: %1").arg(text));
        offset = *parsed;
    }

    // The options have all been checked by now, so a usage error is reported before the label file
    // is read.
    SystemFontCatalogue fonts;
    const auto doc = Load(io->in);
    if (!doc)
        return kFailed;
    QByteArray pdf;
    try {
        // Turns the exception into a message and kFailed; nothing has been written yet.
        pdf = SheetExport::Pdf(*doc, fonts, *paper, offset);
    } catch (const PrinterError& e) {
        PrintError(QStringLiteral("シートを PDF に印刷できませんでした: %1").arg(e.reason()));
        return kFailed;
    }
    return Write(io->out, pdf, QStringLiteral("PDFファイル"));
}

// Follows the same order as RunPdf: paths, options, loading, drawing, writing. The image is
// complete in memory before Write is called, so a failed drawing leaves an existing output as it
// was.
int RunPng(const Args& a)
{
    const auto io = TakeInOut(a, {.stdoutToo = true});
    if (!io)
        return kUsage;
    int dpi = SheetExport::kDefaultPngDpi;
    if (a.parser.isSet(QStringLiteral("dpi"))) {
        const QString text = a.parser.value(QStringLiteral("dpi"));
        bool ok = false;
        dpi = text.toInt(&ok);
        // Rejects text that is no whole number as well as values outside the range; the two limits
        // are allowed.
        if (!ok || dpi < 10 || dpi > 1200)
            return Usage(QStringLiteral("--dpi は 10 から 1200 の整数です: %1").arg(text));
    }

    SystemFontCatalogue fonts;
    StderrMessages messages;
    const auto doc = Load(io->in);
    if (!doc)
        return kFailed;
    QString error;
    const auto png = SheetExport::Png(*doc, fonts, messages, dpi, error);
    // No image means failure, and error then holds the reason.
    if (!png) {
        PrintError(QStringLiteral("PNG 画像を作れませんでした（%1）。").arg(error));
        return kFailed;
    }
    return Write(io->out, *png, QStringLiteral("PNG 画像"));
}

}  // namespace Batch
