// Starts two Windows programs alternately, RUNS times each, and prints per run the wall time
// from CreateProcess until the program's top-level window is shown and fully painted: the
// program has handled its start-up messages (WaitForInputIdle) and neither the window nor any
// child has a region left to paint. Then it closes the window and waits for the program.
// Usage: ringolo_wine_startup_probe RUNS PROGRAM-A PROGRAM-B
// Prints one line per run: "<program> <milliseconds>".
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findShown(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        search.window = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findUnpainted(HWND child, LPARAM data)
{
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(data) = true;
        return FALSE;
    }
    return TRUE;
}

bool fullyPainted(HWND window)
{
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool unpainted = false;
    EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

std::optional<double> measure(const std::wstring& program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const auto start = Clock::now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return std::nullopt;
    WaitForInputIdle(process.hProcess, 20000);
    Search search{process.dwProcessId, nullptr};
    std::optional<double> shown;
    while (!shown && Clock::now() - start < std::chrono::seconds(20)) {
        search.window = nullptr;
        EnumWindows(findShown, reinterpret_cast<LPARAM>(&search));
        if (search.window && fullyPainted(search.window))
            shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        else
            Sleep(0);
    }
    if (search.window)
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: ringolo_wine_startup_probe RUNS PROGRAM-A PROGRAM-B\n");
        return 2;
    }
    const int runs = std::wcstol(argv[1], nullptr, 10);
    for (int i = 0; i < runs; ++i) {
        for (const wchar_t* program : {argv[2], argv[3]}) {
            const auto milliseconds = measure(program);
            if (!milliseconds) {
                std::fprintf(stderr, "%ls: no painted window\n", program);
                return 1;
            }
            std::printf("%ls %.2f\n", program, *milliseconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
