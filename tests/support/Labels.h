#pragma once

#include "document/LabelDocument.h"

// A label as a user fills it in: Japanese title on two lines, 20 tracks, two
// MD seals, dash-dot frame lines.
inline LabelDocument FullLabel(int tracks = 20)
{
    LabelDocument d = DefaultLabelDocument();
    d.TitleText = QStringLiteral("真夜中のミニディスク\r\nMidnight Mix Vol.1");
    d.TitleAlign = 1;
    d.RearTitle = QStringLiteral("真夜中のミニディスク");
    d.DiscTime = QStringLiteral("74min");
    d.SourceName = QStringLiteral("CD");
    d.SealCount = 2;
    d.FrameLineStyle = 4;
    d.TitleBackColor = 0x00E0F0FF;  // light orange
    QString index;
    for (int i = 1; i <= tracks; ++i) {
        if (i > 1)
            index += QStringLiteral("\r\n");
        index += QStringLiteral("%1 曲の名前 Track %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    d.IndexText = index;
    return d;
}
