/*
 * Loads Qt's own translation for the interface language and swaps a fixed-width application font
 * for a proportional one.
 */
#include "app/Localisation.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLibraryInfo>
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
    // From here the application, as parent, owns the translator, which must outlive this call for
    // its texts to be found.
    return QCoreApplication::installTranslator(translator);
}

void ChooseInterfaceFont()
{
    const QFont font = QGuiApplication::font();
    const QFontMetricsF metrics(font);
    // A narrow and a wide letter advance equally only in a fixed-width face.
    const bool fixedWidth = metrics.horizontalAdvance(QLatin1Char('i')) ==
                            metrics.horizontalAdvance(QLatin1Char('W'));
    const QString proportional = QStringLiteral("IPAPGothic");
    if (!fixedWidth || !QFontDatabase::hasFamily(proportional))
        return;
    QFont chosen = font;
    // Changing the family on a copy keeps the default font's size and weight.
    chosen.setFamilies({proportional});
    QGuiApplication::setFont(chosen);
}
