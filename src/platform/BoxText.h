#pragma once

#include <QString>

// Multi-line text boxes hold "\n"; documents and records hold CR LF between
// lines. A lone CR shows as a line end, as the box would show it anyway.
QString ToBoxText(const QString& stored);
QString FromBoxText(const QString& typed);
// The same, except that a box the user left as it was loaded (`shown`) gives
// back the stored text byte for byte: a lone CR or LF stays as it was.
QString FromBoxText(const QString& typed, const QString& shown, const QString& stored);
