#include "app/Localisation.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

QString InterfaceLanguage() { return QStringLiteral("ja"); }

bool InstallQtTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_") + InterfaceLanguage();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

namespace {

void (*g_setFont)(const QFont&) = nullptr;

void UseProportionalFace()
{
    const QFont font = QGuiApplication::font();
    const QFontMetricsF metrics(font);
    const bool fixedWidth = metrics.horizontalAdvance(QLatin1Char('i')) ==
                            metrics.horizontalAdvance(QLatin1Char('W'));
    const QString proportional = QStringLiteral("IPAPGothic");
    if (!fixedWidth || !QFontDatabase::hasFamily(proportional))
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
            UseProportionalFace();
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
    UseProportionalFace();
    static QPointer<InterfaceFontWatch> watch;
    if (auto* app = QCoreApplication::instance(); app && !watch) {
        watch = new InterfaceFontWatch(app);
        app->installEventFilter(watch);
    }
}
