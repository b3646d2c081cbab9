// The pdf and png verbs: the sheet as printed, the preview as shown.
#include "app/Batch.h"

#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "layout/PrintSheet.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/PrinterSurface.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPageSize>
#include <QPalette>

namespace Batch {

namespace {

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

// Messages of the layout (a face that cannot be applied) become warnings.
class StderrMessages : public MessageService {
public:
    MsgAnswer show(const QString& text, const QString& title, MsgButtons, MsgIcon) override
    {
        PrintError(QStringLiteral("警告: %1（%2）").arg(text, title.isEmpty() ? kAppTitle : title));
        return MsgAnswer::Ok;
    }
};

}  // namespace

int RunPdf(const Args& a)
{
    const auto io = TakeInOut(a, {.stdoutToo = true});
    if (!io)
        return kUsage;
    std::optional<QPageSize> paper = QPageSize(QPageSize::A4);
    if (a.parser.isSet(QStringLiteral("paper"))) {
        const QString name = a.parser.value(QStringLiteral("paper"));
        if (!(paper = paperOf(name)))
            return Usage(QStringLiteral("知らない用紙です: %1（A4、B5、Letter のどれかです）").arg(name));
    }

    SystemFontCatalogue fonts;
    const auto doc = Load(io->in);
    if (!doc)
        return kFailed;
    QByteArray pdf;
    try {
        pdf = RenderSheetPdf(*doc, fonts, *paper);
    } catch (const PrinterError& e) {
        PrintError(QStringLiteral("シートを PDF に印刷できませんでした: %1").arg(e.reason()));
        return kFailed;
    }
    return Write(io->out, pdf, QStringLiteral("PDFファイル"));
}

int RunPng(const Args& a)
{
    const auto io = TakeInOut(a, {.stdoutToo = true});
    if (!io)
        return kUsage;
    int dpi = 96;
    if (a.parser.isSet(QStringLiteral("dpi"))) {
        const QString text = a.parser.value(QStringLiteral("dpi"));
        bool ok = false;
        dpi = text.toInt(&ok);
        if (!ok || dpi < 10 || dpi > 1200)
            return Usage(QStringLiteral("--dpi は 10 から 1200 の整数です: %1").arg(text));
    }

    SystemFontCatalogue fonts;
    StderrMessages messages;
    auto doc = Load(io->in);
    if (!doc)
        return kFailed;
    PreviewElements elements = PreviewElements::DesignState();
    RedrawPreview(*doc, elements, fonts, messages);
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, Qt::white);
    const QImage image = PreviewPainter::Render(elements, dpi, fonts, palette);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (image.isNull() || !writer.write(image)) {
        PrintError(QStringLiteral("PNG 画像を作れませんでした（画像を PNG 形式に変換できません）。"));
        return kFailed;
    }
    return Write(io->out, png, QStringLiteral("PNG 画像"));
}

}  // namespace Batch
