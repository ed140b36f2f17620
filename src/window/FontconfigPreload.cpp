#include "window/FontconfigPreload.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace ringolo::window {

void preloadFontconfig()
{
    // FC_DEBUG is read by FcInit alone; a configuration that does not load, or names no cache
    // folder, takes FcInit's own fallbacks and warnings.
    if (std::getenv("FC_DEBUG") != nullptr)
        return;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return;
    // Complaining, as FcInit does: without it a broken file loads in part and reports success.
    // The price is that a missing or broken configuration is reported twice.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        bool hasCache = false;
        if (FcStrList* cacheDirs = FcConfigGetCacheDirs(config)) {
            hasCache = FcStrListNext(cacheDirs) != nullptr;
            FcStrListDone(cacheDirs);
        }
        if (hasCache)
            FcConfigSetCurrent(config); // builds the font set from the caches, as FcInit does
    }
    FcConfigDestroy(config); // the current configuration holds its own reference
}

} // namespace ringolo::window
