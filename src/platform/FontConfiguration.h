#pragma once

// Loads the system's fontconfig configuration and fonts as fontconfig's own
// start would, and makes it the current one, before Qt first asks for fonts.
// fontconfig's start also parses every template of conf.avail (only a
// configuration tool's list of them needs those): two thirds of a batch
// run's font set-up. Returns false and leaves the start to fontconfig where
// its own fallbacks are needed (no configuration, no cache folder) or its
// debug output is asked for.
bool LoadFontConfiguration();
