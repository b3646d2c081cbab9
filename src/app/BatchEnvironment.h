#pragma once

#include <QString>

// The batch tool's surroundings: its own platform, its own messages only,
// and fonts it can draw with.
namespace BatchEnvironment {

// Before the application object: draw offscreen whatever the environment asks
// for (another platform may have no fonts or need a display), and keep Qt's
// own diagnostics off stderr, which carries only the tool's messages.
void Prepare();

// After the application object: false, having said why, when no text could
// be drawn; warns when the font cache does not cover the installed fonts, so
// that every run scans the fonts again.
bool FontsReady();

// Why no text could be drawn, or empty.
QString FontProblem();
// The warning of a stale or unwritable font cache, or empty.
QString FontCacheWarning();

// Ends the process once every output is committed: flushes the standard
// streams and leaves without tearing the application and its fonts down.
[[noreturn]] void ExitNow(int status);

}  // namespace BatchEnvironment
