#include "win32/MainWindow.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    ringolo::win32::MainWindow window(instance);
    window.show(showCommand);
    return window.run();
}
