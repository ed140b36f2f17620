#include "win32/MainWindow.h"

#include "calc/Calculation.h"
#include "calc/NumberText.h"
#include "colour/Palette.h"
#include "colour/RingColours.h"
#include "colour/Tolerance.h"
#include "controls/WindowDescription.h"
#include "win32/ControlId.h"
#include "win32/Dpi.h"
#include "win32/LinePixels.h"
#include "win32/Resources.h"
#include "win32/Settings.h"
#include "win32/TextFit.h"
#include "win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace ringolo::win32 {
namespace {

constexpr wchar_t className[] = L"RingoloMainWindow";
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr COLORREF refusedText = RGB(0xFF, 0x00, 0x00);

const controls::Window& description() { return controls::mainWindow(); }

// The window's controls, then the panel's: control IDs follow this order.
std::size_t windowControls() { return description().controls.size(); }
std::size_t allControls() { return windowControls() + description().panel.size(); }

const controls::Control& control(std::size_t index)
{
    return index < windowControls() ? description().controls[index]
                                    : description().panel[index - windowControls()];
}

std::array<double, 3> initialInputs()
{
    // The window starts with these inputs' results shown, as if "Bereken" had accepted them.
    const auto value = [](std::string_view name) { return *controls::findControl(name)->number; };
    return {value("Text1"), value("Text2"), value("Text3")};
}

// The user's decimal separator, as the rules take it (UTF-8).
std::string userDecimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1)
        return ".";
    return utf8(separator);
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance)
    : instance_(instance), decimalSeparator_(userDecimalSeparator()),
      children_(allControls(), nullptr), red_(allControls(), false), accepted_(initialInputs())
{
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&common);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &MainWindow::windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_RINGOLO));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_RINGOLO), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    CreateWindowExW(0, className, wide(description().caption).c_str(), windowStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                    instance, this);
}

void MainWindow::show(int showCommand)
{
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

int MainWindow::run()
{
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window_, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handleMessage(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: onCreate(); return 0;
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_PAINT: onPaint(); return 0;
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lParam) = onGetDpiScaledSize(static_cast<UINT>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false);
    case WM_CTLCOLOREDIT:
        return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true);
    case WM_ACTIVATE: onActivate(LOWORD(wParam) != WA_INACTIVE); return 0;
    case WM_SYSCOLORCHANGE: onSystemColoursChanged(); return 0;
    case WM_DESTROY: onDestroy(); return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

std::size_t MainWindow::indexOf(std::string_view name)
{
    std::size_t i = 0;
    while (i < allControls() && control(i).name != name)
        ++i;
    return i;
}

HWND MainWindow::child(std::string_view name) const { return children_[indexOf(name)]; }

InputBox& MainWindow::box(std::string_view name)
{
    HWND w = child(name);
    return **std::ranges::find_if(boxes_, [w](const auto& b) { return b->handle() == w; });
}

void MainWindow::onCreate()
{
    dpi_ = GetDpiForWindow(window_);
    fonts_.setDpi(dpi_);
    createControls(0, windowControls());
    // A refused row is red: its prompt, its unit and its box.
    for (std::size_t i = 0; i < windowControls(); ++i)
        if (const controls::Control& c = control(i);
            c.kind == controls::Kind::TextBox && !c.readOnly)
            inputRows_.push_back({indexOf(c.labelledBy), indexOf(c.describedBy), i});
    layout();
    annotateControls();
    describePicture();
    // The first Tab stop has the first focus.
    for (const controls::Control& c : description().controls)
        if (c.tabIndex == 1)
            focus_ = children_[indexOf(c.name)];
}

void MainWindow::createControls(std::size_t first, std::size_t last)
{
    // Each new child goes to the bottom of the Z order: made in Tab order, they need no
    // reordering afterwards (one SetWindowPos each, which Wine makes slow at start). The
    // panel's come after the window's, so its Tab stops follow the window's last.
    for (std::size_t i : tabOrder(first, last)) {
        const controls::Control& c = control(i);
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(i)));
        const DWORD tabStop = c.tabIndex > 0 ? WS_TABSTOP : 0;
        HWND w = nullptr;
        switch (c.kind) {
        case controls::Kind::Label: {
            // Captions may overlap the one above them by a few twips: a caption that wraps
            // (a wider face) keeps its last line, the one below paints only its own part.
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX | tabStop |
                                (c.ownSize ? SS_LEFTNOWORDWRAP : SS_LEFT) |
                                (c.clickable ? SS_NOTIFY : 0);
            w = CreateWindowExW(0, L"STATIC", wide(c.caption).c_str(), style, 0, 0, 0, 0,
                                window_, id, instance_, nullptr);
            if (c.clickable)
                clickableLabels_.push_back(std::make_unique<ClickableLabel>(w));
            break;
        }
        case controls::Kind::TextBox: {
            const DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_LEFT | tabStop |
                                (c.readOnly ? ES_READONLY : 0);
            w = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, 0, 0, 0, 0, window_, id,
                                instance_, nullptr);
            boxes_.push_back(std::make_unique<InputBox>(
                w, static_cast<std::size_t>(c.typedLimit), c.readOnly, c.accepts));
            if (c.number)
                boxes_.back()->setProgramText(number(*c.number));
            break;
        }
        case controls::Kind::Choice:
            w = CreateWindowExW(0, WC_COMBOBOXW, L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | tabStop,
                                0, 0, 0, 0, window_, id, instance_, nullptr);
            for (std::string_view choice : c.choices)
                SendMessageW(w, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(wide(choice).c_str()));
            SendMessageW(w, CB_SETCURSEL, c.chosen, 0);
            break;
        case controls::Kind::Button:
            // A plain push button, never the default: Enter does not calculate.
            w = CreateWindowExW(0, L"BUTTON", wide(c.caption).c_str(),
                                WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | tabStop, 0, 0, 0, 0,
                                window_, id, instance_, nullptr);
            button_ = std::make_unique<PushButton>(w);
            break;
        case controls::Kind::Shape: {
            // The first shape stands for the whole picture; the others are painted in it.
            const bool inPanel = i >= windowControls();
            auto& picture = inPanel ? panelResistor_ : resistor_;
            if (!picture) {
                picture = std::make_unique<ResistorPicture>(
                    window_, instance_, controlId(i),
                    inPanel ? description().panel : description().controls);
                w = picture->handle();
            }
            break;
        }
        case controls::Kind::Line: break; // painted by the window itself
        }
        children_[i] = w;
    }
}

// Windows' Tab order is the order of the child windows, and a screen reader names a box after
// the caption just before it: the prompt goes right before its box, and the Tab stops come in
// the description's Tab order after everything else. Every index once, at its last place.
std::vector<std::size_t> MainWindow::tabOrder(std::size_t first, std::size_t last)
{
    std::vector<std::size_t> order;
    auto add = [&](std::size_t i) {
        if (const controls::Control& c = control(i); !c.labelledBy.empty())
            order.push_back(indexOf(c.labelledBy));
        order.push_back(i);
    };
    auto isPrompt = [&](std::size_t i) {
        for (std::size_t j = first; j < last; ++j)
            if (control(j).labelledBy == control(i).name)
                return true;
        return false;
    };
    for (std::size_t i = first; i < last; ++i)
        if (control(i).tabIndex == 0 && !isPrompt(i))
            add(i);
    std::vector<std::pair<int, std::size_t>> stops;
    for (std::size_t i = first; i < last; ++i)
        if (control(i).tabIndex > 0)
            stops.emplace_back(control(i).tabIndex, i);
    std::ranges::sort(stops);
    for (const auto& [tabIndex, i] : stops)
        add(i);

    std::vector<std::size_t> once;
    for (auto i = order.rbegin(); i != order.rend(); ++i)
        if (std::ranges::find(once, *i) == once.end())
            once.insert(once.begin(), *i);
    return once;
}

SIZE MainWindow::onGetDpiScaledSize(UINT dpi) const { return frameSize(dpi); }

// The window's own size at that DPI, edges rounded as the layout rounds them, rather than the
// system's linear scaling of the current size; the panel's strip added when it is open.
SIZE MainWindow::frameSize(UINT dpi) const
{
    const int width = description().width + (panelOpen_ ? description().panelWidth : 0);
    RECT frame{0, 0, pixels(width, dpi), pixels(description().height, dpi)};
    AdjustWindowRectExForDpi(&frame, windowStyle, FALSE, 0, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void MainWindow::layout()
{
    const SIZE frame = frameSize(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t i = 0; i < children_.size(); ++i)
        placeControl(i);
    resistor_->layout(dpi_);
    if (panelResistor_)
        panelResistor_->layout(dpi_);
    fonts_.dropRetired(); // every control has its font for this DPI now
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::placeControl(std::size_t index)
{
    const controls::Control& c = control(index);
    HWND w = children_[index];
    if (!w || c.kind == controls::Kind::Shape)
        return;
    const HFONT font = fonts_.font(c.font.value_or(description().defaultFont));
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT r = pixels(c.box, dpi_);
    if (c.ownSize) {
        // Sized to the caption, as it stands now, its glyphs whole.
        const int length = GetWindowTextLengthW(w);
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(GetWindowTextW(w, caption.data(), length + 1)));
        const SIZE size = captionSize(w, font, caption);
        r.right = r.left + size.cx;
        r.bottom = r.top + size.cy;
    }
    if (c.kind == controls::Kind::Label) {
        // Boxes and the button stand in front of every caption, but a child window's place in
        // the Z order is its place on the Tab path, which puts a prompt above its box: a caption
        // ends where one of them begins, so it never covers a box's edge.
        for (std::size_t i = 0; i < allControls(); ++i) {
            const controls::Control& front = control(i);
            if (front.kind != controls::Kind::TextBox && front.kind != controls::Kind::Button &&
                front.kind != controls::Kind::Choice)
                continue;
            const RECT f = pixels(front.box, dpi_);
            if (f.left > r.left && f.left < r.right && f.top < r.bottom && f.bottom > r.top)
                r.right = f.left;
        }
    }
    if (c.clickable) {
        // The focus mark goes around the caption, outside its text (ClickableLabel).
        const SIZE frame = ClickableLabel::frame();
        InflateRect(&r, frame.cx, frame.cy);
    }
    if (panelOpen_ && c.kind == controls::Kind::Label && index < windowControls())
        // The credit caption reaches past the window's edge, where the panel's line now runs.
        r.right = std::min<LONG>(r.right, pixels(description().width, dpi_));
    if (c.kind == controls::Kind::Choice) {
        // A drop-down list's window is its field and its list; the field's height follows its
        // item height, set so that the field fills the description's box.
        const int field = r.bottom - r.top;
        for (int attempt = 0; attempt < 2; ++attempt) {
            RECT shown;
            GetWindowRect(w, &shown);
            const auto item = static_cast<int>(SendMessageW(w, CB_GETITEMHEIGHT, -1, 0));
            if (shown.bottom - shown.top == field || item <= 0)
                break;
            SendMessageW(w, CB_SETITEMHEIGHT, -1, item + field - (shown.bottom - shown.top));
        }
        const auto item = static_cast<int>(SendMessageW(w, CB_GETITEMHEIGHT, 0, 0));
        r.bottom += (item > 0 ? item : field) * static_cast<int>(c.choices.size()) + 2;
    }
    SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.kind == controls::Kind::TextBox)
        fitMargins(w, font, static_cast<std::size_t>(c.typedLimit));
    InvalidateRect(w, nullptr, TRUE);
}

void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested)
{
    dpi_ = dpi;
    fonts_.setDpi(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
}

void MainWindow::onPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // The lines; where they cross the picture, it paints them itself.
    for (std::size_t i = 0; i < (panelOpen_ ? allControls() : windowControls()); ++i)
        if (const controls::Control& c = control(i); c.kind == controls::Kind::Line)
            paintLine(dc, pixels(c.from, dpi_), pixels(c.to, dpi_), hairline(dpi_),
                      GetSysColor(COLOR_WINDOWTEXT), {0, 0});
    EndPaint(window_, &ps);
}

LRESULT MainWindow::onControlColour(HDC dc, HWND control, bool editable)
{
    const int id = GetDlgCtrlID(control) - firstControlId;
    const bool known = id >= 0 && static_cast<std::size_t>(id) < red_.size();
    const bool refused = known && red_[static_cast<std::size_t>(id)];
    const controls::Kind kind =
        known ? ringolo::win32::control(static_cast<std::size_t>(id)).kind : controls::Kind::Label;
    const bool box = editable || kind == controls::Kind::TextBox || kind == controls::Kind::Choice;
    // Boxes on the window colour, read-only or not; captions on the dialog face.
    const int background = box ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, refused ? refusedText : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void MainWindow::onDestroy()
{
    annotations_.clear();
    // The subclasses go before their windows.
    boxes_.clear();
    clickableLabels_.clear();
    button_.reset();
    PostQuitMessage(0);
}

void MainWindow::onActivate(bool active)
{
    if (!active) {
        if (HWND focus = GetFocus(); focus && IsChild(window_, focus))
            focus_ = focus;
        return;
    }
    if (focus_)
        SetFocus(focus_);
}

void MainWindow::onSystemColoursChanged()
{
    for (HWND w : children_)
        if (w)
            SendMessageW(w, WM_SYSCOLORCHANGE, 0, 0);
    InvalidateRect(window_, nullptr, TRUE);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::onCommand(int id, int code)
{
    // IDOK and IDCANCEL come from IsDialogMessage for Enter and Esc: neither does anything.
    if (id == controlId(indexOf("Command1")) && code == BN_CLICKED)
        onCalculateClicked();
    else if (id == controlId(indexOf("Label5")) && code == STN_CLICKED)
        onToleranceLabelClicked();
    else if (id == controlId(indexOf("Label19")) && code == STN_CLICKED)
        onCreditLabelClicked();
    else if (id == controlId(indexOf(description().panelToggle)) && code == STN_CLICKED)
        onMoreClicked();
    else if (id == controlId(indexOf("Series")) && code == CBN_SELCHANGE)
        onSeriesChosen();
    else if (id == controlId(indexOf("LedCount")) && code == EN_CHANGE)
        onLedCountEdited();
}

// A message box disables the window; a click sent from outside reaches its controls even
// then, and would open a box inside the box.
bool MainWindow::blockedByMessage() const { return !IsWindowEnabled(window_); }

std::wstring MainWindow::number(double value) const
{
    return wide(calc::formatNumber(value, decimalSeparator_));
}

void MainWindow::showMessage(std::string_view text)
{
    MessageBoxW(window_, wide(text).c_str(), wide(description().messageTitle).c_str(),
                MB_OK | MB_APPLMODAL);
}

void MainWindow::setCaption(std::string_view name, std::string_view caption)
{
    SetWindowTextW(child(name), wide(caption).c_str());
    placeControl(indexOf(name)); // a caption of its own size follows its text
    describeBoxes();             // the caption may be a box's unit
}

void MainWindow::onCalculateClicked()
{
    if (blockedByMessage())
        return;
    const std::string texts[] = {utf8(box("Text1").text()), utf8(box("Text2").text()),
                                 utf8(box("Text3").text())};
    const calc::ClickOutcome outcome =
        calc::calculateClick({texts[0], texts[1], texts[2]}, decimalSeparator_);

    for (std::size_t i = 0; i < inputRows_.size(); ++i) {
        const InputRow& row = inputRows_[i];
        if (const auto& rewritten = outcome.input.rows[i].rewrittenText)
            box(control(row.box).name).setProgramText(wide(*rewritten));
        for (std::size_t member : {row.prompt, row.unit, row.box}) {
            red_[member] = outcome.rowRed[i];
            InvalidateRect(children_[member], nullptr, TRUE);
        }
    }

    if (!outcome.result) {
        accepted_.reset();
        calculatePanel();
        showMessage(outcome.message);
        return;
    }
    accepted_ = {outcome.input.current(), outcome.input.ledVoltage(),
                 outcome.input.supplyVoltage()};
    calculatePanel();

    const calc::ResistorResult& r = *outcome.result;
    resistor_->setVisible("Shape8", false);
    setCaption("Label13", r.unitText);
    setCaption("Label15", r.unitText);
    const colour::DigitRings digits = colour::digitRingsFor(r.e12Mantissa);
    resistor_->setFill("Shape2", digits.ringOne);
    resistor_->setFill("Shape3", digits.ringTwo);
    const colour::MultiplierRing multiplier = colour::multiplierRingFor(r.ringThreeExponent);
    resistor_->setFill("Shape4", multiplier.ring);
    if (multiplier.stripe) {
        resistor_->setFill("Shape8", *multiplier.stripe);
        resistor_->setVisible("Shape8", true);
    }
    const std::string_view resultBoxes[] = {"Text4", "Text5", "Text6", "Text7"};
    for (std::size_t i = 0; i < r.texts.size(); ++i)
        box(resultBoxes[i]).setProgramText(wide(r.texts[i]));
    describePicture();
}

void MainWindow::onToleranceLabelClicked()
{
    if (blockedByMessage())
        return;
    const colour::ToleranceLook next = colour::toleranceAfterClick(resistor_->fill("Shape5"));
    resistor_->setFill("Shape5", next.ring);
    resistor_->setFill("Shape9", next.stripe);
    setCaption("Label5", next.caption);
    describePicture();
    calculatePanel();
}

void MainWindow::onCreditLabelClicked()
{
    if (blockedByMessage())
        return;
    showMessage(control(indexOf("Label19")).message);
}

void MainWindow::describePicture()
{
    // The colour code in words, for screen readers and for users who cannot tell the colours
    // apart (as a tooltip anywhere on the resistor).
    const std::wstring words = wide(colour::describeRings(
        resistor_->fill("Shape2"), resistor_->fill("Shape3"), resistor_->fill("Shape4"),
        resistor_->fill("Shape5")));
    resistor_->setDescription(words);
    annotations_.setDescription(resistor_->handle(), words);
}

std::wstring MainWindow::windowText(std::string_view name) const
{
    HWND w = child(name);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A box is named by its prompt, as before, and described by its unit; the drawn resistor is
// named by the description, its colour code being its description; the clickable captions
// are buttons to a screen reader, as they are to the keyboard. A panel's output in a column
// is named by its prompt and then the column's heading.
void MainWindow::annotateControls()
{
    for (std::size_t i = 0; i < allControls(); ++i) {
        const controls::Control& c = control(i);
        if (!children_[i] || c.labelledBy.empty())
            continue;
        if (c.kind != controls::Kind::TextBox && c.kind != controls::Kind::Choice)
            continue;
        std::wstring name = windowText(c.labelledBy);
        if (!c.alsoLabelledBy.empty())
            name += L" " + windowText(c.alsoLabelledBy);
        annotations_.setName(children_[i], name);
    }
    describeBoxes();
    annotations_.setName(resistor_->handle(), wide(control(indexOf("Shape1")).accessibleName));
    for (const auto& label : clickableLabels_)
        annotations_.setButton(label->handle(), button_->handle());
    annotations_.setExpanded(child(description().panelToggle), panelOpen_);
}

void MainWindow::describeBoxes()
{
    for (std::size_t i = 0; i < allControls(); ++i)
        if (const controls::Control& c = control(i);
            children_[i] && c.kind == controls::Kind::TextBox && !c.describedBy.empty())
            annotations_.setDescription(children_[i], windowText(c.describedBy));
}

void MainWindow::onMoreClicked()
{
    if (blockedByMessage())
        return;
    openPanel(!panelOpen_);
}

void MainWindow::openPanel(bool open)
{
    if (open && !panelBuilt_)
        buildPanel();
    panelOpen_ = open;
    if (!open) {
        // The focus leaves what is hidden for the caption that hid it.
        if (HWND focus = GetFocus(); focus && focus != child(description().panelToggle))
            for (std::size_t i = windowControls(); i < allControls(); ++i)
                if (children_[i] && (focus == children_[i] || IsChild(children_[i], focus)))
                    SetFocus(child(description().panelToggle));
    }
    for (std::size_t i = windowControls(); i < allControls(); ++i)
        if (children_[i])
            ShowWindow(children_[i], open ? SW_SHOWNA : SW_HIDE);
    // Only the window's size changes, and the place of a caption that reaches past its old
    // edge; every other control of the window stays as it is, unpainted.
    const SIZE frame = frameSize(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int edge = pixels(description().width, dpi_);
    for (std::size_t i = 0; i < windowControls(); ++i)
        if (const controls::Control& c = control(i);
            c.kind == controls::Kind::Label && pixels(c.box.left + c.box.width, dpi_) > edge)
            placeControl(i);
    if (open) {
        for (std::size_t i = windowControls(); i < allControls(); ++i)
            placeControl(i);
        panelResistor_->layout(dpi_);
    }
    annotations_.setExpanded(child(description().panelToggle), open);
    if (open)
        calculatePanel();
}

void MainWindow::buildPanel()
{
    panelSettingUp_ = true;
    createControls(windowControls(), allControls());
    // What was remembered, taken as the user's input would be.
    const controls::Control& series = control(indexOf("Series"));
    if (const auto name = Settings::read(L"Series"))
        if (const auto remembered = calc::seriesNamed(utf8(*name))) {
            const auto chosen =
                std::ranges::find(series.choices, calc::seriesTable(*remembered).name);
            SendMessageW(child("Series"), CB_SETCURSEL,
                         static_cast<WPARAM>(chosen - series.choices.begin()), 0);
        }
    if (const auto count = Settings::read(L"LedCount")) {
        const controls::Control& c = control(indexOf("LedCount"));
        const std::u16string digits =
            edit::applyEdit(u"", 0, 0, utf16(*count), static_cast<std::size_t>(c.typedLimit),
                            c.accepts)
                .text;
        box("LedCount").setProgramText(std::wstring(digits.begin(), digits.end()));
    }
    panelBuilt_ = true;
    annotateControls();
    panelSettingUp_ = false;
}

// The choices are the series' names, so the chosen one names its series.
calc::Series MainWindow::chosenSeries() const
{
    const controls::Control& series = control(indexOf("Series"));
    auto chosen = static_cast<std::size_t>(SendMessageW(child("Series"), CB_GETCURSEL, 0, 0));
    if (chosen >= series.choices.size()) // CB_ERR: nothing chosen
        chosen = series.chosen;
    return *calc::seriesNamed(series.choices[chosen]);
}

void MainWindow::onSeriesChosen()
{
    if (panelSettingUp_)
        return;
    Settings::write(L"Series", wide(calc::seriesTable(chosenSeries()).name));
    calculatePanel();
}

void MainWindow::onLedCountEdited()
{
    if (panelSettingUp_)
        return;
    Settings::write(L"LedCount", box("LedCount").text());
    calculatePanel();
}

void MainWindow::calculatePanel()
{
    if (!panelBuilt_)
        return;
    const std::optional<int> count = calc::ledCountFrom(utf8(box("LedCount").text()));
    calc::MoreAnswer answer;
    if (accepted_) {
        const calc::CaptionTolerance tolerance =
            resistor_->fill("Shape5") == colour::tenPercentTolerance().ring
                ? calc::CaptionTolerance::TenPercent
                : calc::CaptionTolerance::FivePercent;
        const auto [current, ledVoltage, supply] = *accepted_;
        // A refused count goes in as 0, which the rules refuse as they refuse any other.
        answer = calc::calculateMore(current, ledVoltage, supply, chosenSeries(), count.value_or(0),
                                     tolerance, decimalSeparator_);
    } else {
        answer.ledCountRefused = !count;
    }
    showMoreAnswer(answer);
}

void MainWindow::showMoreAnswer(const calc::MoreAnswer& answer)
{
    const std::size_t prompt = indexOf("LedCountPrompt");
    red_[prompt] = answer.ledCountRefused;
    InvalidateRect(children_[prompt], nullptr, TRUE);
    SetWindowTextW(child("MoreMessage"), wide(answer.message).c_str());

    // No result: every output empty, the picture without rings.
    static const calc::MoreResult none{};
    const calc::MoreResult& r = answer.result ? *answer.result : none;
    box("MoreExact").setProgramText(wide(r.exact));
    setCaption("MoreExactUnit", r.exactUnit);
    for (const auto& [column, row] : {std::pair{"Below", &r.below}, std::pair{"Above", &r.above}}) {
        const std::string name(column);
        setCaption(name + "Unit", row->unit);
        const std::pair<const char*, const std::string*> boxes[] = {
            {"Value", &row->value},           {"Current", &row->current},
            {"Power", &row->power},           {"Rating", &row->rating},
            {"CurrentLow", &row->currentLow}, {"CurrentHigh", &row->currentHigh},
            {"Code", &row->codeWords}};
        for (const auto& [part, text] : boxes)
            box(name + part).setProgramText(wide(*text));
    }

    const auto rings = r.above.code.shown();
    for (std::size_t place = 1; place <= controls::panelRingPlaces; ++place) {
        panelResistor_->setVisible("AboveRing" + std::to_string(place), false);
        panelResistor_->setVisible("AboveStripe" + std::to_string(place), false);
    }
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const std::string place = std::to_string(controls::placeOfRing(k, rings.size()) + 1);
        panelResistor_->setFill("AboveRing" + place, rings[k].fill);
        panelResistor_->setVisible("AboveRing" + place, true);
        if (rings[k].stripe) {
            panelResistor_->setFill("AboveStripe" + place, *rings[k].stripe);
            panelResistor_->setVisible("AboveStripe" + place, true);
        }
    }
    describePanelPicture(wide(r.above.codeWords));
}

// The colour words are the picture's name and its tooltip, as the window's resistor has them.
void MainWindow::describePanelPicture(const std::wstring& words)
{
    panelResistor_->setDescription(words);
    annotations_.setName(panelResistor_->handle(), words);
}

} // namespace ringolo::win32
