/*
 * Holds one process-wide atomic flag that any thread may set or read.
 */
#include "platform/SessionEnding.h"

#include <atomic>

namespace {
std::atomic<bool> g_ending{false};
}

namespace SessionEnding {

void Begin() { g_ending = true; }
void Clear() { g_ending = false; }
bool Begun() { return g_ending; }

}  // namespace SessionEnding
