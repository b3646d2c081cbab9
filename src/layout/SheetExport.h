#pragma once

#include "document/LabelDocument.h"

#include <QByteArray>
#include <QPageSize>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class FontCatalogue;
class MessageService;

// The sheet as files, the same from the batch tool and from the menus.
namespace SheetExport {

inline constexpr int kDefaultPngDpi = 96;
inline const QPageSize kDefaultPaper{QPageSize::A4};

// The print's page as a PDF, its origin at the page's corner moved by
// `offsetMm`. Throws PrinterError.
QByteArray Pdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& paper = kDefaultPaper,
               QPointF offsetMm = {});

// Many sets in one PDF, `perPage` (1 or 2) to a page as SheetCollection
// composes them on the paper without margins. Throws PrinterError.
QByteArray CollectionPdf(const std::vector<LabelDocument>& sets, const FontCatalogue& fonts, int perPage,
                         const QPageSize& paper = kDefaultPaper, QPointF offsetMm = {});

// The preview as a PNG image; a face the layout cannot apply is told through
// `messages`. Nullopt, with the reason in `error`, when the image cannot be made.
std::optional<QByteArray> Png(LabelDocument doc, const FontCatalogue& fonts, MessageService& messages, int dpi,
                              QString& error);

}  // namespace SheetExport
