#pragma once

// Ringolo's one window on Windows.
//
// Built from the window's description (src/controls) as the Qt window and the page are: every
// label, box and button a real child window whose window text is its caption or value, the
// shapes and lines painted with GDI. It does nothing but apply what the rules return
// (calc::calculateClick, calc::calculateMore, the colour code, the edit rule); behaviour starts
// only in the click and edit handlers, and the controls' texts and colours, the inputs of the
// last accepted click and whether the panel is open are the only state between them. The rules
// get the user's decimal separator, so they never look the locale up themselves.
//
// The "Meer" panel's child windows are made when it first opens, never at start.

#include "win32/Annotations.h"
#include "win32/ClickableLabel.h"
#include "win32/Fonts.h"
#include "win32/InputBox.h"
#include "win32/PushButton.h"
#include "win32/ResistorPicture.h"

#include "calc/MorePanel.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringolo::win32 {

class MainWindow {
public:
    explicit MainWindow(HINSTANCE instance);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    void show(int showCommand);
    // The message loop, through IsDialogMessage for the keyboard; the exit code.
    int run();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Message handlers.
    void onCreate();
    void onCommand(int id, int code);
    void onPaint();
    SIZE onGetDpiScaledSize(UINT dpi) const;
    void onDpiChanged(UINT dpi, const RECT& suggested);
    LRESULT onControlColour(HDC dc, HWND control, bool editable);
    void onActivate(bool active);
    void onSystemColoursChanged();
    void onDestroy();

    // What a click does.
    void onCalculateClicked();
    void onToleranceLabelClicked();
    void onCreditLabelClicked();
    void onMoreClicked();
    void onSeriesChosen();
    void onLedCountEdited();

    // The child windows of the description's controls [first, last).
    void createControls(std::size_t first, std::size_t last);
    static std::vector<std::size_t> tabOrder(std::size_t first, std::size_t last);
    SIZE frameSize(UINT dpi) const;
    void layout();
    void placeControl(std::size_t index);
    void showMessage(std::string_view text);
    void setCaption(std::string_view name, std::string_view caption);
    void describePicture();
    void annotateControls();
    void describeBoxes();
    std::wstring windowText(std::string_view name) const;
    std::wstring number(double value) const;
    bool blockedByMessage() const;

    void buildPanel();
    void openPanel(bool open);
    void calculatePanel();
    void showMoreAnswer(const calc::MoreAnswer& answer);
    void describePanelPicture(const std::wstring& words);
    calc::Series chosenSeries() const;

    static std::size_t indexOf(std::string_view name);
    HWND child(std::string_view name) const;
    InputBox& box(std::string_view name);

    struct InputRow {
        std::size_t prompt, unit, box; // indices in the description
    };

    HINSTANCE instance_;
    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::string decimalSeparator_; // UTF-8, the user's
    Fonts fonts_;
    Annotations annotations_; // names, descriptions and roles for screen readers
    std::vector<HWND> children_; // by description index; none for what is painted
    std::vector<bool> red_;      // by description index: a refused row's control
    std::vector<std::unique_ptr<InputBox>> boxes_;
    std::vector<std::unique_ptr<ClickableLabel>> clickableLabels_;
    std::unique_ptr<PushButton> button_;
    std::unique_ptr<ResistorPicture> resistor_;
    std::vector<InputRow> inputRows_;
    HWND focus_ = nullptr; // where the focus returns when the window is activated again

    // Current, LED voltage and supply of the last "Bereken" accepted; none after a refused one.
    std::optional<std::array<double, 3>> accepted_;
    bool panelOpen_ = false;
    bool panelBuilt_ = false;
    bool panelSettingUp_ = false; // the panel's own writes are no user's change to remember
    std::unique_ptr<ResistorPicture> panelResistor_;
};

} // namespace ringolo::win32
