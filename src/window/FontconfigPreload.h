#pragma once

namespace ringolo::window {

// Loads fontconfig's configuration the way FcInit does, less its parse-only pass over every
// template in conf.avail, which only fc-conflist's descriptions use: 10 M of FcInit's 28 M
// instructions, a tenth of the start-up. Called before QApplication, so Qt's own FcInit finds
// it loaded. The user's fonts.conf and FONTCONFIG_FILE are read as always and the fonts,
// matches, caches and rescan settings are the same; anything out of the ordinary is left to
// FcInit itself.
//
// On a thread overlapping QApplication's construction it measured no faster (first image put
// 1.9 % later, over 300 alternating pairs) and 0.1 MiB heavier, so it runs here, in line.
void preloadFontconfig();

} // namespace ringolo::window
