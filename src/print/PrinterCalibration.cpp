/*
 * Stores a page offset in millimetres per printer and puts both coordinates through the same clamp
 * and rounding on writing and on reading, so a hand-edited settings file cannot yield an offset
 * beyond the limits.
 */
#include "print/PrinterCalibration.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

namespace PrinterCalibration {

namespace {

QString keyOf(const QString& printerName)
{
    // Any name can be a key: '/' and '\' would make groups of it.
    return QStringLiteral("PrinterOffset/") + QString::fromLatin1(printerName.toUtf8().toPercentEncoding());
}

}  // namespace

QSettings& UserSettings()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Qorv95"),
                              QStringLiteral("Qorv95"));
    return settings;
}

double Clamp(double mm)
{
    // NaN would pass through the clamp, so it and the infinities become 0 first. Otherwise 12.34
    // gives 10, and 0.26 is 2.6 steps, rounds to 3 and gives 0.3.
    if (!std::isfinite(mm))
        return 0;
    const double c = std::clamp(mm, -kLimitMm, kLimitMm);
    return std::round(c / kStepMm) * kStepMm;
}

QPointF Offset(QSettings& settings, const QString& printerName)
{
    const QString key = keyOf(printerName);
    return QPointF(Clamp(settings.value(key + QStringLiteral("/x"), 0.0).toDouble()),
                   Clamp(settings.value(key + QStringLiteral("/y"), 0.0).toDouble()));
}

void SetOffset(QSettings& settings, const QString& printerName, QPointF offsetMm)
{
    const QString key = keyOf(printerName);
    settings.setValue(key + QStringLiteral("/x"), Clamp(offsetMm.x()));
    settings.setValue(key + QStringLiteral("/y"), Clamp(offsetMm.y()));
    settings.sync();
}

}  // namespace PrinterCalibration
