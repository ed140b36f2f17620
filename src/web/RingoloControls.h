#pragma once

// The window's description (src/controls) for the page's build, which generates the page's
// HTML and CSS from it, so that the window shows before the module has loaded. Linked only into
// ringolo-controls.wasm, which the build reads; the page's ringolo.wasm does without it.

#include "web/RingoloWeb.h"

extern "C" {

// The description as one JSON document, controls in stacking order (back to front):
//   {"caption":"Ringolo V1.1","width":5565,"height":5295,"twipsPerPixel":15,"px":[371,353],
//    "defaultFont":{"face":"MS Sans Serif","pointSize":8.25,"bold":false,"italic":false},
//    "substitute":{"face":"Liberation Sans","scale":0.909090909090909},
//    "controls":[{"name":"Shape1","kind":"shape","box":[960,4080,1215,375],
//                 "px":[64,272,81,25], ... }, ...]}
// Lines carry "from" and "to" (twips) and "fromPx" and "toPx" instead of a box; colours are
// 0xRRGGBB numbers; "number" is the initial value of a text box, to be written with
// formatNumber; "font" is null where the window's default font applies.
RINGOLO_WEB_EXPORT("ringolo_controls") std::size_t ringolo_controls();

} // extern "C"
