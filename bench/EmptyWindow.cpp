// The floor for the Windows start-up benchmark: an empty Win32 window of Ringolo's client size
// (371 x 353 pixels at 96 dots per inch), painted with the dialog colour, and nothing else.
#include "FloorWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    return ringolo::bench::showFloorWindow(
        ringolo::bench::makeFloorWindow(instance, L"Ringolo floor", 371, 353), show);
}
