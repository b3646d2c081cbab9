#pragma once

#include <QString>

class QCoreApplication;
class QFont;

// Qt's own texts (file dialogs, the colour and printer dialogs, standard
// buttons) in the program's language. Japanese for now, whatever the locale;
// another language goes in here, chosen from QLocale::system().
// Returns false when the translation is not installed (Qt's texts stay English).
bool InstallQtTranslation(QCoreApplication& app);

// The language whose Qt translation is loaded ("ja").
QString InterfaceLanguage();

// Menus and dialogs in a proportional face: the desktop's default, unless
// that is a fixed-width face (a Japanese locale gives IPAGothic), which gives
// way to the proportional IPAPGothic. Call once the application exists.
// `setFont` sets the application font; a widget program passes
// QApplication::setFont, which also replaces the fonts a desktop theme gave
// the menus and tool buttons.
void ChooseInterfaceFont(void (*setFont)(const QFont&) = nullptr);
