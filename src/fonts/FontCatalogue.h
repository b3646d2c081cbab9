#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include "document/TranslatedText.h"

// The answer to a stored face that cannot be applied, in the preview and the editors.
inline constexpr TranslatedText kFontErrorText{
    "FontCatalogue",
    QT_TRANSLATE_NOOP("FontCatalogue", "存在しないフォント名ですので、フォント名をSystemに設定します。")};
inline constexpr TranslatedText kFontErrorTitle{"FontCatalogue", QT_TRANSLATE_NOOP("FontCatalogue", "Font Error")};

// Sizes Windows refuses to draw (0, negative, beyond 2160 pt) leave a text's size as it was.
inline constexpr double kMaxPointSize = 2160;
inline bool IsDrawablePointSize(double points) { return points > 0 && points <= kMaxPointSize; }

// Qt's font engine measures an ascent of 16384 device pixels or more wrongly, and
// from 65536 pixels to the em it loads no face at all (a box engine without a
// family): fonts are asked for at most this size, with room for tall faces, and drawn scaled up.
inline constexpr double kMaxFontPixels = 8192;
// How many times larger than `points` a font is asked for on a device of `dpi`:
// `preferred` (finer than the device's whole pixels), or less where that size
// would pass kMaxFontPixels.
inline double FontScaleFor(double points, double dpi, double preferred)
{
    const double pixels = points * preferred * dpi / 72;
    return pixels > kMaxFontPixels ? preferred * kMaxFontPixels / pixels : preferred;
}

// Decides whether a stored face can be applied, and which installed family
// draws it. The stored name is never changed: a file made on Windows goes
// back with the faces it came with.
class FontCatalogue {
public:
    virtual ~FontCatalogue() = default;
    virtual bool isAvailable(const QString& face) const = 0;
    // The installed family that stands in for the face (the face itself when installed).
    virtual QString familyFor(const QString& face) const = 0;
    // The faces a user may choose: the Windows faces that have a stand-in,
    // then the installed families under the names the desktop shows.
    virtual QStringList faces() const = 0;

    // A font for a face, size in points, and flags (any non-zero value is on).
    QFont font(const QString& face, double pointSize, bool bold, bool italic) const;
};

// Over QFontDatabase, with stand-ins for the common Windows faces.
class SystemFontCatalogue : public FontCatalogue {
public:
    SystemFontCatalogue();
    ~SystemFontCatalogue() override;
    SystemFontCatalogue(const SystemFontCatalogue&) = delete;
    SystemFontCatalogue& operator=(const SystemFontCatalogue&) = delete;
    bool isAvailable(const QString& face) const override;
    QString familyFor(const QString& face) const override;
    QStringList faces() const override;

    // The alias table: Windows face → installed stand-in family.
    static const QList<QPair<QString, QString>>& aliases();
    // The stand-in family of a Windows face of the table, installed or not; empty for any other face.
    static QString standInOf(const QString& face);

private:
    // Asking the font database is slow and the layout asks at every activation;
    // the cache is dropped when the installed fonts change.
    mutable QHash<QString, QString> m_family;
    mutable QHash<QString, bool> m_available;
    QMetaObject::Connection m_fontsChanged;  // ends with the catalogue
};
