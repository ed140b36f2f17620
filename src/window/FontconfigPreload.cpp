#include "window/FontconfigPreload.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace ringolo::window {

void preloadFontconfig()
{
    // FC_DEBUG is read by FcInit alone; a configuration that is missing, does not load or
    // names no cache folder takes FcInit's own fallbacks and warnings (a missing file is
    // not reported here, so FcInit's report is the only one).
    if (std::getenv("FC_DEBUG") != nullptr)
        return;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return;
    if (FcConfigParseAndLoad(config, nullptr, FcFalse)) {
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
