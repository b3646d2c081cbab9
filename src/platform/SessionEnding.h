#pragma once

// The session is ending (logout, SIGTERM, the session manager): from then on
// every wait ends at once as if cancelled, and no message box waits for an
// answer, so nothing holds the program back from ending.
namespace SessionEnding {

void Begin();
// Back to normal; for the owner of the signal handling when it goes.
void Clear();
bool Begun();

}  // namespace SessionEnding
