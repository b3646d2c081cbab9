/*
 * Maps the face names stored in documents to installed families and builds fonts from them. A
 * lookup goes from font() through isAvailable to familyFor, which consults the alias table and
 * then the font database. Both answers are remembered per face until the application reports a
 * change of the installed fonts.
 */
#include "platform/FontCatalogue.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <mutex>

QFont FontCatalogue::font(const QString& face, double pointSize, bool bold, bool italic) const
{
    // A face with no stand-in at all draws in the platform's default face.
    QFont f = isAvailable(face) ? QFont(familyFor(face)) : QFont();
    // Qt rejects a point size of 0 or less, so such a size leaves the default one of QFont.
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

const QList<QPair<QString, QString>>& SystemFontCatalogue::aliases()
{
    // Metric-compatible stand-ins from Debian's IPA and Liberation fonts.
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("ＭＳ ＵＩ Gothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    return table;
}

SystemFontCatalogue::SystemFontCatalogue()
{
    // Also lets plain QFont("ＭＳ Ｐゴシック") find the stand-in. Once per
    // process: the table is global, and catalogues may be made in several threads.
    static std::once_flag substituted;
    std::call_once(substituted, [] {
        for (const auto& [face, family] : aliases())
            QFont::insertSubstitution(face, family);
    });
    // Without a QGuiApplication at this moment nothing is connected, and the remembered answers
    // stay for the catalogue's lifetime.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_fontsChanged = QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] {
            m_family.clear();
            m_available.clear();
        });
}

// The connected lambda holds this, so it must not outlive the catalogue.
SystemFontCatalogue::~SystemFontCatalogue() { QObject::disconnect(m_fontsChanged); }

QString SystemFontCatalogue::standInOf(const QString& face)
{
    // The comparison is exact, including case and full-width letters, which is why the table lists
    // both spellings of the Japanese faces.
    for (const auto& [alias, family] : aliases())
        if (alias == face)
            return family;
    return QString();
}

QString SystemFontCatalogue::familyFor(const QString& face) const
{
    auto it = m_family.constFind(face);
    if (it != m_family.constEnd())
        return *it;
    const QString standIn = standInOf(face);
    QString result = !standIn.isEmpty() && QFontDatabase::hasFamily(standIn) ? standIn : face;
    m_family.insert(face, result);
    return result;
}

bool SystemFontCatalogue::isAvailable(const QString& face) const
{
    if (face.isEmpty())
        return false;
    auto it = m_available.constFind(face);
    if (it != m_available.constEnd())
        return *it;
    const bool available = QFontDatabase::hasFamily(familyFor(face));
    m_available.insert(face, available);
    return available;
}

QStringList SystemFontCatalogue::faces() const
{
    QStringList out;
    for (const auto& [alias, family] : aliases())
        if (QFontDatabase::hasFamily(family))
            out << alias;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            out << family;
    // A face can be both an alias and an installed family. The first entry stays, so it keeps its
    // place among the aliases.
    out.removeDuplicates();
    return out;
}
