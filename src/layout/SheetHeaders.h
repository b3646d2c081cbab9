#pragma once

#include "document/LabelDocument.h"

#include <QString>

// The two header lines of the back card, as the preview shows them and the
// print draws them.
inline QString TitleHeaderText(const LabelDocument& doc) { return QStringLiteral("Title: ") + doc.RearTitle; }

inline QString IndexHeaderText(const LabelDocument& doc)
{
    return QStringLiteral("Index  / Time:") + doc.DiscTime + QStringLiteral(" / Source:") + doc.SourceName;
}
