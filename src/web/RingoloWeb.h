#pragma once

// The web page's way into the rules: a few plain C functions exported from ringolo.wasm, a WASI
// reactor (no main; the page calls the exported _initialize once, before anything else).
//
// Memory protocol, UTF-8 throughout:
// - the page writes a request's bytes at ringolo_in(), at most ringolo_in_capacity() of them;
//   ringolo_in_reserve() makes room for a longer one;
// - every call that answers with text writes one JSON document into the module's output
//   buffer and returns its length in bytes; it starts at ringolo_out() and stays valid until
//   the next call;
// - a request the module cannot take whole (lengths past the input buffer, a separator the
//   rules do not know) is refused, and the answer says why: {"error":"..."};
// - colours are 0xRRGGBB numbers going in and "#RRGGBB" texts (upper-case hex) coming out.
//
// Nothing here keeps state except the decimal separator; the page holds the window's state,
// as the desktop window does in its controls.

#include <cstddef>
#include <cstdint>

#define RINGOLO_WEB_EXPORT(name) __attribute__((export_name(name)))

extern "C" {

// Runs the module's constructors, once; a second call traps and runs nothing again.
RINGOLO_WEB_EXPORT("_initialize") void _initialize();

// Where the page writes a request, and how many bytes fit there.
RINGOLO_WEB_EXPORT("ringolo_in") char* ringolo_in();
RINGOLO_WEB_EXPORT("ringolo_in_capacity") std::size_t ringolo_in_capacity();

// Makes room for a request of `length` bytes and returns where to write it (ringolo_in() from
// then on); 0 when `length` is more than the module takes (16 MiB), and the buffer stays.
RINGOLO_WEB_EXPORT("ringolo_in_reserve") char* ringolo_in_reserve(std::size_t length);

// The answer of the last call that produced one.
RINGOLO_WEB_EXPORT("ringolo_out") const char* ringolo_out();

// Takes the `length` bytes at ringolo_in() as the decimal separator of every following call:
// "," (nl), "." (en) or the Arabic "\u066B", what browsers' languages write. Until the first
// call it is ",", as the window's initial texts are written. Answer: {"separator":","}, or a
// refusal that keeps the separator as it was.
RINGOLO_WEB_EXPORT("ringolo_set_separator") std::size_t ringolo_set_separator(std::size_t length);

// formatNumber of `value` with the current separator, as a JSON string: "2,1".
RINGOLO_WEB_EXPORT("ringolo_format") std::size_t ringolo_format(double value);

// One "Bereken" click. The three box texts (current, LED voltage, supply voltage) stand one
// after another at ringolo_in(): `currentLength`, `ledLength` and `supplyLength` bytes. Answer:
//   {"rewritten":["20","2,1","12"],   text for each input box; null: the box keeps its text
//    "red":[false,false,false],       each input row's prompt, unit and box in red or black
//    "message":"",                    shown in the message box when not empty
//    "result":null                    refused: results, units and picture stay as they are
//      | {"unit":"Ohm",               both unit labels
//         "texts":["495","560","17,67","174,93"],   the four result boxes, top to bottom
//         "rings":["#00C000","#0000FF","#804000"],  rings one to three
//         "stripe":null | "#FFFF00"}} ring three's stripe: hidden, or shown in this colour
// Exactly one of "message" (not empty) and "result" (not null) is set.
RINGOLO_WEB_EXPORT("ringolo_click")
std::size_t ringolo_click(std::size_t currentLength, std::size_t ledLength,
                          std::size_t supplyLength);

// The "Meer" panel after a "Bereken" that accepted the three box texts (current, LED voltage,
// supply voltage), then the series' name ("E6" ... "E192") and the LED count box's text, one
// after another at ringolo_in(); `tolerancePercent` is the tolerance caption's, 5 or 10.
// Answer:
//   {"ledCount":true,                 false: the count box's prompt in red
//    "message":"",                    the supply is too low for the LEDs when not empty
//    "result":null                    the panel's results empty
//      | {"exact":"495","unit":"Ohm", the exact resistance and its unit
//         "below":ROW,"above":ROW}}   the series' values below and above it
//   ROW: {"value":"470","unit":"Ohm","current":"21,06","power":"208,49","rating":"0,5 W",
//         "currentLow":"20,06","currentHigh":"22,17",  mA at the top and the bottom of the tolerance
//         "code":"geel, violet, bruin, goud",          the colour code in words
//         "rings":["#FFFF00",...],                      4 or 5 rings, left to right
//         "stripes":[null,...,"#FFFF00"]}               each ring's stripe: none, or its colour
// A result needs texts that a "Bereken" accepts and a count of 1 to 99. A series the rules do
// not know and another tolerance are refused.
RINGOLO_WEB_EXPORT("ringolo_more")
std::size_t ringolo_more(std::size_t currentLength, std::size_t ledLength, std::size_t supplyLength,
                         std::size_t seriesLength, std::size_t countLength,
                         std::uint32_t tolerancePercent);

// A user's edit of an input box (edit/Utf16Edit.h), in UTF-16 as the page's DOM counts: the
// box's text, `beforeLength` units (little-endian, two bytes each) at ringolo_in(), with the
// units [from, to) replaced by the `insertedLength` units after it, held to `limit` characters;
// `digitsOnly` not 0: only the ASCII digits of what is inserted go in (a count box). A caller
// that leaves it out passes 0 (JavaScript's missing argument).
// Answer: {"text":"1234","caret":3}, the caret in UTF-16 units of "text".
RINGOLO_WEB_EXPORT("ringolo_edit")
std::size_t ringolo_edit(std::size_t beforeLength, std::size_t from, std::size_t to,
                         std::size_t insertedLength, std::size_t limit, std::uint32_t digitsOnly);

// A click on the tolerance caption, given the tolerance ring's current fill:
//   {"ring":"#BBBBBB","stripe":"#FFFFFF","caption":"10% (tolerantie)"}
RINGOLO_WEB_EXPORT("ringolo_tolerance") std::size_t ringolo_tolerance(std::uint32_t ring);

// The four rings' colour code in Dutch words, for screen readers, as a JSON string:
// "groen, blauw, bruin, goud".
RINGOLO_WEB_EXPORT("ringolo_describe")
std::size_t ringolo_describe(std::uint32_t ringOne, std::uint32_t ringTwo,
                             std::uint32_t ringThree, std::uint32_t ringFour);

} // extern "C"
