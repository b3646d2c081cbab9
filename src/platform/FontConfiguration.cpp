#include "platform/FontConfiguration.h"

#ifdef QORV_HAVE_FONTCONFIG
#include <cstdlib>
#include <fontconfig/fontconfig.h>

bool LoadFontConfiguration()
{
    const char* debug = std::getenv("FC_DEBUG");
    if (debug && *debug)
        return false;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    bool ok = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (ok) {
        // Without a cache folder fontconfig adds its defaults, with warnings.
        FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
        ok = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs)
            FcStrListDone(cacheDirs);
    }
    ok = ok && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
    return ok;
}

#else
bool LoadFontConfiguration() { return false; }
#endif
