#pragma once

#include <QString>

class QCoreApplication;
class QFont;

// The interface language: the first entry of LANGUAGE that is English ("en")
// or Japanese ("ja"); without one, "en" when the first of LC_ALL, LC_MESSAGES
// and LANG that is set starts with "en", otherwise "ja", the language the
// texts are written in (the C locale too).
QString InterfaceLanguage();

// Qt's own texts (file dialogs, the colour and printer dialogs, standard
// buttons) in the interface language. Returns false when the Japanese
// translation is not installed (Qt's texts stay English).
bool InstallQtTranslation(QCoreApplication& app);

// The program's own texts in the interface language: every translation the
// linked libraries carry under :/i18n. Returns how many were installed.
int InstallInterfaceTranslations(QCoreApplication& app);

// Menus and dialogs in one proportional face that has Japanese, which both
// interfaces show: the desktop's default when it is one, otherwise the
// proportional IPAPGothic at the desktop's size (a Japanese locale gives the
// fixed-width IPAGothic, others DejaVu Sans with IPAGothic for the Japanese).
// Call once the application exists.
// `setFont` sets the application font; a widget program passes
// QApplication::setFont, which also replaces the fonts a desktop theme gave
// the menus and tool buttons.
void ChooseInterfaceFont(void (*setFont)(const QFont&) = nullptr);
