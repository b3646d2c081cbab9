#include "fonts/FontCatalogue.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <mutex>

QFont FontCatalogue::font(const QString& face, double pointSize, bool bold, bool italic) const
{
    // A face with no stand-in at all draws in the platform's default face.
    QFont f = isAvailable(face) ? QFont(familyFor(face)) : QFont();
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
        {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ＵＩ Gothic"), QStringLiteral("IPAPGothic")},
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
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_fontsChanged = QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] {
            m_family.clear();
            m_available.clear();
        });
}

SystemFontCatalogue::~SystemFontCatalogue() { QObject::disconnect(m_fontsChanged); }

QString SystemFontCatalogue::standInOf(const QString& face)
{
    // Windows matches face names whatever their case.
    for (const auto& [alias, family] : aliases())
        if (alias.compare(face, Qt::CaseInsensitive) == 0)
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

namespace {

// The names under which Qt lists fontconfig's generic families: no face of their own.
bool isGenericName(const QString& family)
{
    for (const char* name : {"Serif", "Sans Serif", "Sans", "Monospace", "Mono", "sans-serif", "serif",
                             "monospace", "cursive", "fantasy", "system-ui", "emoji", "math", "fangsong"})
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A family that several foundries make is listed once per foundry ("C059 [urw]").
QString withoutFoundry(const QString& family)
{
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    return open > 0 && family.endsWith(u']') ? family.left(open) : family;
}

}  // namespace

QStringList SystemFontCatalogue::faces() const
{
    // One entry per face: names that differ only in case or in full-width
    // letters (ＭＳ ＵＩ Gothic, MS UI Gothic) are one face to the user.
    QStringList out;
    QSet<QString> seen;
    auto add = [&](const QString& name) {
        if (!seen.contains(name.normalized(QString::NormalizationForm_KC).toCaseFolded())) {
            seen.insert(name.normalized(QString::NormalizationForm_KC).toCaseFolded());
            out << name;
        }
    };
    for (const auto& [alias, family] : aliases())
        if (QFontDatabase::hasFamily(family))
            add(alias);
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && !isGenericName(family))
            add(withoutFoundry(family));
    return out;
}
