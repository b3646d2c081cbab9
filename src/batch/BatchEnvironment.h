#pragma once

#include <QString>
#include <QStringList>

// The batch tool's surroundings: its own platform, its own messages only,
// and fonts it can draw with.
namespace BatchEnvironment {

// Before the application object: draw offscreen whatever the environment asks
// for (another platform may have no fonts or need a display) and without the
// desktop's theme plugin, and keep Qt's own diagnostics off stderr, which
// carries only the tool's messages.
void Prepare();

// Before the application object: the font configuration a verb needs. A
// PDF of labels (label files, not standard input) whose faces are the
// Windows faces with stand-ins and cover all their text gets the recorded
// font folders alone; everything else the whole configuration, which is
// then recorded for the next run.
void PrepareFonts(const QString& verb, const QStringList& labelFiles);

// After the verb, whether or not its output could be written: what a first
// run records of the fonts for the next ones (PreparePdfFonts).
void FinishFonts();

// After the application object: false, having said why, when no text could
// be drawn; warns when the font cache does not cover the installed fonts, so
// that every run scans the fonts again.
bool FontsReady();

// Why no text could be drawn, or empty.
QString FontProblem();
// The warning of a stale or unwritable font cache, or empty: told once, by the
// run that made the cache folder of our own that stands for an unusable one.
QString FontCacheWarning();

// Ends the process once every output is committed: flushes the standard
// streams and leaves without tearing the application and its fonts down.
[[noreturn]] void ExitNow(int status);

}  // namespace BatchEnvironment
