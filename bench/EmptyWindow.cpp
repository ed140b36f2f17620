// The floor for the Windows start-up benchmark: an empty Win32 window of Ringolo's client size
// at 96 dots per inch, from the description so it follows the window, painted with the dialog
// colour, and nothing else.
#include "FloorWindow.h"

#include "controls/WindowDescription.h"
#include "win32/Dpi.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    using namespace ringolo;
    const controls::Window& description = controls::mainWindow();
    const UINT dpi = win32::standardDpi;
    return bench::showFloorWindow(
        bench::makeFloorWindow(instance, L"Ringolo floor", win32::pixels(description.width, dpi),
                               win32::pixels(description.height, dpi)),
        show);
}
