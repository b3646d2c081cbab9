#include "platform/Localisation.h"

#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

QString InterfaceLanguage()
{
    // LANGUAGE lists languages in the user's order, as for gettext: the first
    // one we have texts for counts. Otherwise the first locale variable set decides.
    for (const QByteArray& entry : qgetenv("LANGUAGE").split(':')) {
        if (entry.startsWith("en"))
            return QStringLiteral("en");
        if (entry.startsWith("ja"))
            return QStringLiteral("ja");
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        return value.startsWith("en") ? QStringLiteral("en") : QStringLiteral("ja");
    }
    return QStringLiteral("ja");
}

bool InstallQtTranslation(QCoreApplication& app)
{
    const QString language = InterfaceLanguage();
    // Qt's own texts are written in English.
    if (language == QLatin1String("en"))
        return true;
    auto* translator = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_") + language;
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // Our own texts for what Qt's translation leaves in English (the printer
    // dialog's double-sided printing, its Advanced tab), installed after it so they count.
    auto* gaps = new QTranslator(&app);
    if (gaps->load(QStringLiteral(":/qt_i18n/qt_gaps_") + language + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(gaps);
    else
        delete gaps;
    return true;
}

int InstallInterfaceTranslations(QCoreApplication& app)
{
    const QString language = InterfaceLanguage();
    // The texts in the code are the Japanese ones.
    if (language == QLatin1String("ja"))
        return 0;
    int installed = 0;
    const QDir folder(QStringLiteral(":/i18n"));
    const QStringList files = folder.entryList({QStringLiteral("*_") + language + QStringLiteral(".qm")},
                                               QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto* translator = new QTranslator(&app);
        if (translator->load(folder.filePath(file)) && QCoreApplication::installTranslator(translator))
            ++installed;
        else
            delete translator;
    }
    return installed;
}

namespace {

void (*g_setFont)(const QFont&) = nullptr;

// Both interfaces show Japanese (the labels' texts in the editors, the
// Japanese one everywhere): a face without it leaves those glyphs to
// fontconfig's fallback, the fixed-width IPAGothic, beside the face's own.
bool suitsTheInterface(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const bool fixedWidth = metrics.horizontalAdvance(QLatin1Char('i')) ==
                            metrics.horizontalAdvance(QLatin1Char('W'));
    return !fixedWidth &&
           QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Japanese);
}

void useProportionalFace()
{
    const QFont font = QGuiApplication::font();
    const QString proportional = QStringLiteral("IPAPGothic");
    if (suitsTheInterface(font) || !QFontDatabase::hasFamily(proportional))
        return;
    QFont chosen = font;
    chosen.setFamilies({proportional});
    if (g_setFont)
        g_setFont(chosen);
    else
        QGuiApplication::setFont(chosen);
}

// A desktop theme (qt6ct) sets its font once the event loop runs, after the
// start-up: the face is looked at again whenever the application font changes.
class InterfaceFontWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationFontChange && QGuiApplication::font() != m_checked) {
            useProportionalFace();
            m_checked = QGuiApplication::font();
        }
        return false;
    }

private:
    QFont m_checked;
};

}  // namespace

void ChooseInterfaceFont(void (*setFont)(const QFont&))
{
    g_setFont = setFont;
    useProportionalFace();
    static QPointer<InterfaceFontWatch> watch;
    if (auto* app = QCoreApplication::instance(); app && !watch) {
        watch = new InterfaceFontWatch(app);
        app->installEventFilter(watch);
    }
}
