#include "edit/Utf16Edit.h"
#include "win32/InputBox.h"

#include <commctrl.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

// The Windows boxes' glue, in this process: a real EDIT in a hidden window, sent the messages
// each way of getting text in produces, against the edit rule on the same span.
namespace ringolo::win32 {
namespace {

using Text = std::u16string;

constexpr std::size_t limit = 7;

std::wstring wideOf(const Text& text) { return {text.begin(), text.end()}; }
Text utf16Of(const std::wstring& text) { return {text.begin(), text.end()}; }

// How many generated edits a table runs: RINGOLO_EDIT_TABLE, for a longer run, or `usual`.
int tableSize(int usual)
{
    const char* asked = std::getenv("RINGOLO_EDIT_TABLE");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : usual;
}

struct Edit {
    Text before;
    std::size_t from, to;
};

std::string shown(const Text& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return '"' + out + '"';
}

class InputBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = CreateWindowExW(0, L"STATIC", L"InputBoxTest", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                  200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        input_ = makeBox(false);
        result_ = makeBox(true);
    }
    void TearDown() override
    {
        inputBox_.reset();
        resultBox_.reset();
        DestroyWindow(window_);
    }

    HWND makeBox(bool readOnly)
    {
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                    WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_LEFT |
                                        (readOnly ? ES_READONLY : 0),
                                    0, readOnly ? 40 : 0, 300, 24, window_, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        (readOnly ? resultBox_ : inputBox_) = std::make_unique<InputBox>(edit, limit, readOnly);
        return edit;
    }

    // The box holding `edit.before` with [from, to) selected, as the program writes it. The
    // box keeps no end inside a pair, so `edit` becomes the selection the box took.
    void start(Edit& edit)
    {
        inputBox_->setProgramText(wideOf(edit.before));
        SendMessageW(input_, EM_SETSEL, edit.from, edit.to);
        DWORD from = 0, to = 0;
        SendMessageW(input_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        edit.from = from;
        edit.to = to;
    }

    // The box's text and caret against the rule's for the same edit.
    ::testing::AssertionResult holds(const Edit& edit, const Text& inserted, const char* how)
    {
        const edit::Utf16Outcome want =
            edit::applyEdit(edit.before, edit.from, edit.to, inserted, limit);
        return holds(want.text, want.caret, edit, inserted, how);
    }
    // The box as it was: the same text, the same selection.
    ::testing::AssertionResult unchanged(const Edit& edit, const Text& inserted, const char* how)
    {
        return holds(edit.before, edit.from, edit, inserted, how, edit.to);
    }
    ::testing::AssertionResult holds(const Text& text, std::size_t caret, const Edit& edit,
                                     const Text& inserted, const char* how,
                                     std::size_t selectionEnd = SIZE_MAX)
    {
        if (selectionEnd == SIZE_MAX)
            selectionEnd = caret;
        const Text got = utf16Of(inputBox_->text());
        DWORD start = 0, end = 0;
        SendMessageW(input_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        if (got == text && start == caret && end == selectionEnd)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << how << " " << shown(inserted) << " into " << shown(edit.before) << " ["
               << edit.from << ", " << edit.to << "): box " << shown(got) << " selection " << start
               << "-" << end << ", rule " << shown(text) << " caret " << caret;
    }

    static void setClipboard(HWND owner, const std::vector<wchar_t>& units)
    {
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units.size() * sizeof(wchar_t));
        std::copy(units.begin(), units.end(), static_cast<wchar_t*>(GlobalLock(block)));
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    static void setClipboard(HWND owner, const Text& text)
    {
        std::vector<wchar_t> units(text.begin(), text.end());
        units.push_back(L'\0');
        setClipboard(owner, units);
    }
    static Text clipboard(HWND owner)
    {
        Text text;
        if (!OpenClipboard(owner))
            return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = reinterpret_cast<const char16_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    // Shift and Ctrl as the thread's key state has them: 0x80 held, 0x01 toggled.
    static void setModifiers(BYTE shift, BYTE control)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift;
        keys[VK_CONTROL] = control;
        SetKeyboardState(keys);
    }

    // `message` sent to `box` from another thread, as another program's would arrive; this
    // thread takes it while it waits.
    static LRESULT sendFromAnotherThread(HWND box, UINT message, WPARAM wParam, const Text& text)
    {
        const std::wstring units = wideOf(text);
        std::atomic<bool> done{false};
        LRESULT answer = 0;
        std::thread other([&] {
            answer = SendMessageW(box, message, wParam, reinterpret_cast<LPARAM>(units.c_str()));
            done = true;
        });
        while (!done) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
        }
        other.join();
        return answer;
    }

    HWND window_ = nullptr;
    HWND input_ = nullptr;
    HWND result_ = nullptr;
    std::unique_ptr<InputBox> inputBox_;
    std::unique_ptr<InputBox> resultBox_;
};

// Texts to start from, each span of them.
const Text starts[] = {u"", u"12", u"1,5e3", u"1234567", u"123456789", u"a\u0301b",
                       u"\U0001F600\u200D\U0001F468", u"1\U0001F6002"};

std::vector<Edit> everySpan(std::initializer_list<Text> more = {})
{
    std::vector<Edit> edits;
    std::vector<Text> all(std::begin(starts), std::end(starts));
    all.insert(all.end(), more);
    for (const Text& before : all)
        for (std::size_t from = 0; from <= before.size(); ++from)
            for (std::size_t to = from; to <= before.size(); ++to)
                edits.push_back({before, from, to});
    return edits;
}

TEST_F(InputBoxTest, TypingAtEveryCaretAndOverEverySelection)
{
    // One UTF-16 unit each, as WM_CHAR brings them; the rule drops what it cannot take.
    const Text typed[] = {u"1", u"\u0301", u"\u200D", u"\uFFFF"};
    for (Edit edit : everySpan())
        for (const Text& c : typed) {
            start(edit);
            SendMessageW(input_, WM_CHAR, c[0], 1);
            EXPECT_TRUE(holds(edit, c, "WM_CHAR"));
        }
}

TEST_F(InputBoxTest, PairsTypedOrComposedAsTwoMessagesAreOneCharacter)
{
    const Text pairs[] = {u"\U0001F600", u"\U0001F3FB"};
    for (UINT message : {WM_CHAR, WM_IME_CHAR})
        for (Edit edit : everySpan())
            for (const Text& pair : pairs) {
                start(edit);
                SendMessageW(input_, message, pair[0], 1);
                SendMessageW(input_, message, pair[1], 1);
                EXPECT_TRUE(holds(edit, pair, message == WM_CHAR ? "WM_CHAR pair" : "WM_IME_CHAR pair"));
            }
}

TEST_F(InputBoxTest, UnitsAtTheEdgesOfTheSurrogatesAndControlsAreTypedAsTheRuleSays)
{
    // The units either side of the halves' and the controls' ranges, and pairs made of the
    // halves' first and last units, typed into a box with room and into a full one.
    const Text typed[] = {u"\uD7FF", u"\uE000", u"\U00010000",
                          u"\U000103FF", u"\U0010FC00", u"\U0010FFFF", u" ", u"~", u"\u0080"};
    for (Edit edit : {Edit{u"12", 1, 1}, Edit{u"1234567", 7, 7}, Edit{u"a\u0301b", 0, 3}})
        for (const Text& units : typed) {
            start(edit);
            for (char16_t unit : units)
                SendMessageW(input_, WM_CHAR, unit, 1);
            EXPECT_TRUE(holds(edit, units, "WM_CHAR"));
        }
}

TEST_F(InputBoxTest, LoneHalvesTypedAreDropped)
{
    // A low half with no high one before it, a high one followed by a character, and a high
    // one followed by another high one and its low half.
    struct Case {
        Text units;
        Text inserted; // what reaches the rule in the end
    } const cases[] = {
        {u"\xDC00", u"\xDC00"},
        {u"\xD83D" u"1", u"1"},
        {u"\xD83D\xD83D\xDE00", u"\U0001F600"},
        // A pair's high half is not kept for a low one typed after it.
        {u"\xD83D\xDE00\xDE00", u"\U0001F600"},
    };
    for (const Case& c : cases)
        for (UINT message : {WM_CHAR, WM_IME_CHAR}) {
            Edit edit{u"12", 1, 1};
            start(edit);
            for (char16_t unit : c.units)
                SendMessageW(input_, message, unit, 1);
            EXPECT_TRUE(holds(edit, c.inserted, "lone halves"));
        }
}

TEST_F(InputBoxTest, ControlCharactersAreTheBoxsOwnCommandsNotText)
{
    // Ctrl+Backspace (0x7F), Enter, Esc, Tab and Ctrl+letters insert nothing.
    for (wchar_t c : {L'\x7F', L'\r', L'\n', L'\x1B', L'\t', L'\x01', L'\x1A', L'\x1F', L'\0'}) {
        Edit edit{u"1,5", 1, 2};
        start(edit);
        SendMessageW(input_, WM_CHAR, c, 1);
        const Text got = utf16Of(inputBox_->text());
        EXPECT_EQ(got, u"1,5") << "character " << static_cast<int>(c);
    }
}

TEST_F(InputBoxTest, BackspaceAndDeleteTakeOneCharacterOrTheSelection)
{
    // Pairs made of the halves' first and last units; a deletion that would split a character
    // into more than the box may hold.
    for (Edit edit : everySpan({u"1\U00010000\U0010FFFF2", u"\U000103FF\U0010FC00",
                                u"12345\U0001F600\u200D\U0001F468"}))
        for (bool forward : {false, true}) {
            start(edit);
            if (forward)
                SendMessageW(input_, WM_KEYDOWN, VK_DELETE, 1);
            else
                SendMessageW(input_, WM_CHAR, L'\b', 1);
            Edit span = edit;
            const Text& t = edit.before;
            auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
            auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
            if (span.from == span.to) {
                // One unit, or a whole pair, beside the caret.
                if (forward && span.to < t.size())
                    span.to += high(t[span.to]) && span.to + 1 < t.size() && low(t[span.to + 1]) ? 2 : 1;
                else if (!forward && span.from > 0)
                    span.from -= low(t[span.from - 1]) && span.from >= 2 && high(t[span.from - 2]) ? 2 : 1;
            }
            if (span.from == span.to) // nothing to delete: the box stays as it is
                EXPECT_TRUE(unchanged(edit, {}, forward ? "Delete" : "Backspace"));
            else
                EXPECT_TRUE(holds(span, {}, forward ? "Delete" : "Backspace"));
        }
}

TEST_F(InputBoxTest, PastingFollowsTheRule)
{
    // The clipboard's text up to its first NUL.
    struct Case {
        std::vector<wchar_t> clipboard;
        Text inserted;
    };
    auto units = [](const Text& text) {
        std::vector<wchar_t> u(text.begin(), text.end());
        u.push_back(L'\0');
        return u;
    };
    const std::vector<Case> cases = {
        {units(u"12"), u"12"},
        {units(u"\r\n3,5\t\r\n"), u"\r\n3,5\t\r\n"},
        {units(u"\t1\t2\n"), u"\t1\t2\n"},
        {units(u"1\r\n2"), u"1\r\n2"},
        {units(u"\U0001F600\U0001F468\u200D\U0001F469"), u"\U0001F600\U0001F468\u200D\U0001F469"},
        {units(u"e\u0301\u0301x"), u"e\u0301\u0301x"},
        {units(u"\u0301"), u"\u0301"},
        {units(u"1\xD800" u"2\xDC00" u"3"), u"1\xD800" u"2\xDC00" u"3"},
        {units(u"123456789012"), u"123456789012"},
        {units(u"1234567\r\n"), u"1234567\r\n"},
        {units(u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"),
         u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"},
        {{L'1', L'\0', L'2', L'\0'}, u"1"},
        {{L'\0', L'2', L'\0'}, u""},
    };
    for (const Case& c : cases)
        for (Edit edit : {Edit{u"", 0, 0}, Edit{u"12", 1, 1}, Edit{u"1234567", 7, 7},
                                 Edit{u"123456789", 2, 5}, Edit{u"1,5", 0, 3},
                                 Edit{u"a\u0301b", 1, 1}}) {
            setClipboard(window_, c.clipboard);
            start(edit);
            SendMessageW(input_, WM_PASTE, 0, 0);
            if (c.inserted.empty())
                EXPECT_TRUE(unchanged(edit, {}, "WM_PASTE of nothing"));
            else
                EXPECT_TRUE(holds(edit, c.inserted, "WM_PASTE"));
        }
}

TEST_F(InputBoxTest, PastingWithNoTextOnTheClipboardChangesNothing)
{
    ASSERT_TRUE(OpenClipboard(window_));
    EmptyClipboard();
    CloseClipboard();
    Edit edit{u"1,5", 1, 2};
    start(edit);
    SendMessageW(input_, WM_PASTE, 0, 0);
    EXPECT_TRUE(unchanged(edit, {}, "WM_PASTE of no text"));
}

TEST_F(InputBoxTest, CuttingAndClearingTakeTheSelectionUnderTheRule)
{
    for (Edit edit : everySpan())
        for (UINT message : {WM_CUT, WM_CLEAR}) {
            setClipboard(window_, Text(u"kept"));
            start(edit);
            SendMessageW(input_, message, 0, 0);
            if (edit.from == edit.to && message == WM_CUT) {
                EXPECT_TRUE(unchanged(edit, {}, "nothing selected"));
                EXPECT_EQ(clipboard(window_), u"kept");
                continue;
            }
            EXPECT_TRUE(holds(edit, {}, message == WM_CUT ? "WM_CUT" : "WM_CLEAR"));
            const Text selected = edit.before.substr(edit.from, edit.to - edit.from);
            EXPECT_EQ(clipboard(window_), message == WM_CUT ? selected : Text(u"kept"))
                << shown(edit.before) << " " << edit.from << "-" << edit.to;
        }
}

// The box cuts, clears and pastes on these keys without a message of its own. A key toggled
// (Caps Lock's bit, which Shift and Ctrl have too) is not held.
TEST_F(InputBoxTest, DeleteAndInsertWithShiftAndCtrlFollowTheRule)
{
    enum Effect { Nothing, DeleteForward, Cut, Paste };
    struct Case {
        WPARAM key;
        bool shift, control;
        Effect effect;
    } const cases[] = {
        {VK_DELETE, false, false, DeleteForward}, {VK_DELETE, false, true, DeleteForward},
        {VK_DELETE, true, false, Cut},            {VK_DELETE, true, true, Nothing},
        {VK_INSERT, true, false, Paste},          {VK_INSERT, true, true, Paste},
        {VK_INSERT, false, false, Nothing},       {VK_INSERT, false, true, Nothing},
    };
    const Text pasted = u"\t4567890\n";
    for (const BYTE toggled : {0x00, 0x01})
        for (const Case& c : cases)
            for (Edit edit : {Edit{u"1,5", 0, 2}, Edit{u"1,5", 1, 1}, Edit{u"123456789", 3, 3},
                              Edit{u"12345\U0001F600\u200D\U0001F468", 5, 6},
                              Edit{u"12345\U0001F600\u200D\U0001F468", 7, 8},
                              Edit{u"123456\U0001F468\u200D\U0001F469\u200D\U0001F467", 9, 11}}) {
                setClipboard(window_, pasted);
                start(edit);
                setModifiers((c.shift ? 0x80 : 0) | toggled, (c.control ? 0x80 : 0) | toggled);
                SendMessageW(input_, WM_KEYDOWN, c.key, 1);
                setModifiers(0, 0);
                const std::string how = std::string(c.key == VK_DELETE ? "Delete" : "Insert") +
                                        (c.shift ? " Shift" : "") + (c.control ? " Ctrl" : "") +
                                        (toggled ? ", both toggled" : "");
                Edit span = edit;
                switch (c.effect) {
                case Nothing:
                    EXPECT_TRUE(unchanged(edit, {}, how.c_str()));
                    break;
                case DeleteForward:
                    if (span.from == span.to)
                        span.to += span.before[span.to] >= 0xD800 && span.before[span.to] <= 0xDBFF
                                       ? 2
                                       : 1;
                    EXPECT_TRUE(holds(span, {}, how.c_str()));
                    break;
                case Cut:
                    if (edit.from == edit.to) {
                        EXPECT_TRUE(unchanged(edit, {}, how.c_str()));
                    } else {
                        EXPECT_TRUE(holds(edit, {}, how.c_str()));
                        EXPECT_EQ(clipboard(window_),
                                  edit.before.substr(edit.from, edit.to - edit.from));
                    }
                    break;
                case Paste:
                    EXPECT_TRUE(holds(edit, pasted, how.c_str()));
                    break;
                }
            }
}

// Ctrl+letters come as the key and then its control character, as TranslateMessage makes
// them; the box does each command itself, under the rule where it edits.
TEST_F(InputBoxTest, TheBoxsOwnCommandsStillDoTheirWork)
{
    struct Case {
        const char* how;
        wchar_t key; // with Ctrl held; none for EM_UNDO
        Text text;
        DWORD from, to; // the selection after; from > to for any
        Text clipboard;
    } const cases[] = {
        {"Ctrl+A", L'A', u"182", 0, 3, u"4"}, {"Ctrl+Z", L'Z', u"12", 1, 0, u"4"},
        {"EM_UNDO", 0, u"12", 1, 0, u"4"},    {"Ctrl+V", L'V', u"142", 2, 2, u"4"},
        {"Ctrl+X", L'X', u"12", 1, 1, u"8"},  {"Ctrl+C", L'C', u"182", 1, 2, u"8"},
    };
    for (const Case& c : cases) {
        // "8" typed into "12", then selected; undo takes the typing back.
        setClipboard(window_, Text(u"4"));
        inputBox_->setProgramText(L"12");
        SendMessageW(input_, EM_SETSEL, 1, 1);
        SendMessageW(input_, WM_CHAR, L'8', 1);
        SendMessageW(input_, EM_SETSEL, 1, 2);
        if (c.key) {
            setModifiers(0, 0x80);
            SendMessageW(input_, WM_KEYDOWN, c.key, 1);
            SendMessageW(input_, WM_CHAR, c.key - L'A' + 1, 1);
            setModifiers(0, 0);
        } else {
            SendMessageW(input_, EM_UNDO, 0, 0);
        }
        DWORD from = 0, to = 0;
        SendMessageW(input_, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(utf16Of(inputBox_->text()), c.text) << c.how;
        if (c.from <= c.to) {
            EXPECT_TRUE(from == c.from && to == c.to)
                << c.how << ": selection " << from << "-" << to;
        }
        EXPECT_EQ(clipboard(window_), c.clipboard) << c.how;
    }
}

// What the input method composes is shown in its own window: the box leaves the composition
// messages to it, and takes only a result, through the rule.
TEST_F(InputBoxTest, WhatAnInputMethodComposesGoesToItsOwnWindow)
{
    HWND ime = ImmGetDefaultIMEWnd(input_);
    ASSERT_NE(ime, nullptr);
    std::vector<std::pair<UINT, LPARAM>> got;
    const auto record = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR seen) -> LRESULT {
        if (message >= WM_IME_STARTCOMPOSITION && message <= WM_IME_COMPOSITION)
            reinterpret_cast<std::vector<std::pair<UINT, LPARAM>>*>(seen)->emplace_back(message,
                                                                                        lParam);
        return DefSubclassProc(window, message, wParam, lParam);
    };
    ASSERT_TRUE(SetWindowSubclass(ime, record, 1, reinterpret_cast<DWORD_PTR>(&got)));

    Edit edit{u"1,5", 1, 2};
    start(edit);
    // Something being composed, which the EDIT itself would show in the box.
    HIMC context = ImmGetContext(input_);
    ASSERT_NE(context, nullptr);
    std::wstring composed = L"12345abc";
    ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, composed.data(),
                                         static_cast<DWORD>(composed.size() * sizeof(wchar_t)),
                                         nullptr, 0));
    ImmReleaseContext(input_, context);
    got.clear();
    const LPARAM composing = GCS_COMPSTR | GCS_CURSORPOS;
    const LPARAM results =
        GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE;
    SendMessageW(input_, WM_IME_STARTCOMPOSITION, 0, 0);
    SendMessageW(input_, WM_IME_COMPOSITION, 0, composing);
    EXPECT_TRUE(unchanged(edit, {}, "a composition"));
    // A result flag with no result: nothing enters, the rest goes on without the result's flags.
    SendMessageW(input_, WM_IME_COMPOSITION, 0, composing | results);
    SendMessageW(input_, WM_IME_ENDCOMPOSITION, 0, 0);
    EXPECT_TRUE(unchanged(edit, {}, "a composition ended"));
    const std::vector<std::pair<UINT, LPARAM>> want = {{WM_IME_STARTCOMPOSITION, 0},
                                                       {WM_IME_COMPOSITION, composing},
                                                       {WM_IME_COMPOSITION, composing},
                                                       {WM_IME_ENDCOMPOSITION, 0}};
    EXPECT_EQ(got, want);
    RemoveWindowSubclass(ime, record, 1);
}

TEST_F(InputBoxTest, AnInputMethodsResultFollowsTheRule)
{
    const Text results[] = {u"42", u"\t3,5\n", u"123456789", u"\U0001F600\u0301", u"\u0301"};
    for (Edit edit : {Edit{u"", 0, 0}, Edit{u"12", 1, 1}, Edit{u"1234567", 3, 5}, Edit{u"a\u0301b", 1, 1}})
        for (const Text& result : results) {
            start(edit);
            HIMC context = ImmGetContext(input_);
            ASSERT_NE(context, nullptr);
            const std::wstring units = wideOf(result);
            ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(units.c_str()),
                                                 static_cast<DWORD>(units.size() * sizeof(wchar_t)),
                                                 nullptr, 0));
            ASSERT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
            ImmReleaseContext(input_, context);
            EXPECT_TRUE(holds(edit, result, "an input method's result"));
        }
}

// The result string's size comes from the input method: a negative answer is an error code,
// and the second call may copy less than the first said.
TEST(InputBoxCompositionResult, IsReadAsFarAsBothCallsSay)
{
    struct Case {
        const char* how;
        LONG needed, copied; // the first call's answer, the second's
        Text want;
    } const cases[] = {
        {"no result", 0, 0, u""},
        {"IMM_ERROR_NODATA", IMM_ERROR_NODATA, 0, u""},
        {"IMM_ERROR_GENERAL", IMM_ERROR_GENERAL, 0, u""},
        {"the most negative", LONG_MIN, 0, u""},
        {"the whole result", 8, 8, u"1234"},
        {"an odd size", 7, 7, u"123"},
        {"one byte", 1, 1, u""},
        {"less copied", 8, 4, u"12"},
        {"more said than copied", 8, 1000, u"1234"},
        {"an error the second time", 8, IMM_ERROR_GENERAL, u""},
    };
    const Text source = u"12345678";
    for (const Case& c : cases) {
        int calls = 0;
        const Text got = InputBox::compositionResult([&](void* buffer, DWORD bytes) -> LONG {
            if (calls++ == 0)
                return buffer ? IMM_ERROR_GENERAL : c.needed;
            const std::size_t room = std::min<std::size_t>(bytes, source.size() * sizeof(char16_t));
            std::memcpy(buffer, source.data(),
                        std::min<std::size_t>(room, c.copied > 0 ? c.copied : 0));
            return c.copied;
        });
        EXPECT_EQ(got, c.want) << c.how;
    }
}

// Another program's clipboard block need not end in a NUL: its text ends with the block.
TEST(InputBoxBlockText, EndsAtTheFirstNulOrTheBlocksEnd)
{
    // Each block is `bytes` of these units from `first` on; what follows it must not be read.
    const wchar_t units[] = L"12\0" L"4567890123";
    struct Case {
        std::size_t first, bytes;
        Text want;
    } const cases[] = {{0, 8, u"12"}, {3, 0, u""},    {3, 1, u""},
                       {3, 2, u"4"},  {3, 7, u"456"}, {3, 8, u"4567"}};
    for (const Case& c : cases)
        EXPECT_EQ(InputBox::blockText(units + c.first, c.bytes), c.want)
            << c.bytes << " bytes from " << c.first;
}

TEST_F(InputBoxTest, AnEditWhoseBoxHasGoneIsAPlainEditAgain)
{
    Edit edit{u"1234567", 7, 7};
    start(edit);
    inputBox_.reset();
    SendMessageW(input_, WM_CHAR, L'8', 1);
    wchar_t shown[16] = {};
    GetWindowTextW(input_, shown, 16);
    EXPECT_STREQ(shown, L"12345678");
}

// What other programs and the program itself send.
const Text sent[] = {u"", u"42", u"\r\n3,5\t", u"1\r\n2", u"123456789", u"\U0001F600\u0301",
                     u"1\xD800" u"2", u"e\u0301\u0301", u"\u200D\U0001F468"};

TEST_F(InputBoxTest, AnotherProgramsTextFollowsTheRule)
{
    for (Edit edit : {Edit{u"", 0, 0}, Edit{u"12", 1, 1}, Edit{u"1234567", 3, 3},
                             Edit{u"123456789", 2, 5}, Edit{u"a\u0301b", 1, 3}})
        for (const Text& text : sent) {
            start(edit);
            EXPECT_EQ(sendFromAnotherThread(input_, EM_REPLACESEL, TRUE, text), 0);
            EXPECT_TRUE(holds(edit, text, "EM_REPLACESEL from another thread"));
            start(edit);
            EXPECT_EQ(sendFromAnotherThread(input_, WM_SETTEXT, 0, text), TRUE);
            EXPECT_TRUE(holds({edit.before, 0, edit.before.size()}, text,
                              "WM_SETTEXT from another thread"));
            // This thread's own EM_REPLACESEL is an edit like a paste.
            start(edit);
            SendMessageW(input_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wideOf(text).c_str()));
            EXPECT_TRUE(holds(edit, text, "EM_REPLACESEL"));
        }
    // A null text is an empty one.
    Edit some{u"12", 0, 1};
    start(some);
    SendMessageW(input_, EM_REPLACESEL, TRUE, 0);
    EXPECT_EQ(utf16Of(inputBox_->text()), u"2");
    SendMessageW(input_, WM_SETTEXT, 0, 0);
    EXPECT_EQ(utf16Of(inputBox_->text()), u"");
}

TEST_F(InputBoxTest, TheProgramsOwnTextIsShownWhole)
{
    for (const Text& text : sent) {
        const std::wstring whole = wideOf(text);
        inputBox_->setProgramText(whole);
        EXPECT_EQ(inputBox_->text(), whole) << shown(text);
        resultBox_->setProgramText(whole);
        EXPECT_EQ(resultBox_->text(), whole) << shown(text);
    }
}

TEST_F(InputBoxTest, AResultBoxRefusesAnotherProgramsTextAndTakesItsOwn)
{
    for (const Text& text : sent) {
        resultBox_->setProgramText(L"1,5");
        SendMessageW(result_, EM_SETSEL, 1, 2);
        EXPECT_EQ(sendFromAnotherThread(result_, WM_SETTEXT, 0, text), FALSE);
        EXPECT_EQ(resultBox_->text(), L"1,5") << "WM_SETTEXT " << shown(text);
        EXPECT_EQ(sendFromAnotherThread(result_, EM_REPLACESEL, TRUE, text), 0);
        EXPECT_EQ(resultBox_->text(), L"1,5") << "EM_REPLACESEL " << shown(text);
        // The program's own messages, from its thread, are its own writes.
        const std::wstring whole = wideOf(text);
        EXPECT_EQ(SendMessageW(result_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(whole.c_str())), TRUE);
        EXPECT_EQ(resultBox_->text(), whole) << shown(text);
        resultBox_->setProgramText(L"1,5");
        SendMessageW(result_, EM_SETSEL, 1, 2);
        SendMessageW(result_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(whole.c_str()));
        EXPECT_EQ(resultBox_->text(), L"1" + whole + L"5") << shown(text);
    }
}

// Generated edits of every kind, each against the rule.
// A count's box: whatever way text comes in, only its ASCII digits, two at most.
TEST_F(InputBoxTest, ACountsBoxTakesOnlyDigitsHoweverTheyCome)
{
    HWND window = window_;
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 80,
                                100, 24, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    auto box = std::make_unique<InputBox>(edit, 2, false, edit::Accepts::Digits);
    const auto typed = [&](const Text& text) {
        for (char16_t unit : text)
            SendMessageW(edit, WM_CHAR, unit, 0);
    };
    const auto pasted = [&](const Text& text) {
        std::vector<wchar_t> units(text.begin(), text.end());
        units.push_back(L'\0');
        setClipboard(window, units);
        SendMessageW(edit, WM_PASTE, 0, 0);
    };
    const auto set = [&](const Text& text) { SetWindowTextW(edit, wideOf(text).c_str()); };
    struct Case {
        const char* how;
        std::function<void(const Text&)> put;
        Text text, shown;
    };
    const Case cases[] = {
        {"typed", typed, u"x7", u"7"},
        {"typed", typed, u"123", u"12"},
        {"typed", typed, u"-1", u"1"},
        {"typed", typed, u"\uFF13", u""}, // a full-width three is no ASCII digit
        {"pasted", pasted, u" 4 5\r\n", u"45"},
        {"pasted", pasted, u"abc", u""},
        {"WM_SETTEXT", set, u"9y9z9", u"99"},
        {"WM_SETTEXT", set, u"+3", u"3"},
    };
    for (const Case& c : cases) {
        box->setProgramText(L"");
        c.put(c.text);
        EXPECT_EQ(utf16Of(box->text()), c.shown) << c.how << " " << shown(c.text);
    }
    box.reset();
    DestroyWindow(edit);
}

TEST_F(InputBoxTest, GeneratedEditsFollowTheRule)
{
    const Text pieces[] = {u"1", u"2", u",", u"e", u"\u0301", u"\u200D", u"\U0001F600",
                           u"\U0001F3FB", u"\r\n", u"\t", u" ", u"\xD800", u"\xDC00"};
    std::mt19937 random(20);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    auto piecesOf = [&](std::size_t most) {
        Text t;
        for (std::size_t n = pick(most); n > 0; --n)
            t += pieces[pick(std::size(pieces) - 1)];
        return t;
    };
    const int count = tableSize(300);
    for (int i = 0; i < count; ++i) {
        // A text the box can hold (no lone halves, which the program never writes).
        const Text before = edit::utf16Of(edit::utf8Of(piecesOf(9)));
        const std::size_t a = pick(before.size()), b = pick(before.size());
        Edit edit{before, std::min(a, b), std::max(a, b)};
        const Text inserted = piecesOf(5);
        start(edit);
        switch (i % 4) {
        case 0: { // typed, one unit at a time
            if (inserted.empty())
                continue;
            const Text c = inserted.substr(0, 1 + (inserted[0] >= 0xD800 && inserted[0] <= 0xDBFF &&
                                                    inserted.size() > 1 && inserted[1] >= 0xDC00 &&
                                                    inserted[1] <= 0xDFFF));
            if (c[0] < 0x20 || (c[0] >= 0xDC00 && c[0] <= 0xDFFF) ||
                (c.size() == 1 && c[0] >= 0xD800 && c[0] <= 0xDBFF))
                continue;
            for (char16_t unit : c)
                SendMessageW(input_, i % 8 ? WM_CHAR : WM_IME_CHAR, unit, 1);
            EXPECT_TRUE(holds(edit, c, "typed"));
            break;
        }
        case 1:
            if (inserted.empty())
                continue;
            setClipboard(window_, inserted);
            SendMessageW(input_, WM_PASTE, 0, 0);
            EXPECT_TRUE(holds(edit, inserted, "WM_PASTE"));
            break;
        case 2:
            SendMessageW(input_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wideOf(inserted).c_str()));
            EXPECT_TRUE(holds(edit, inserted, "EM_REPLACESEL"));
            break;
        case 3:
            sendFromAnotherThread(input_, WM_SETTEXT, 0, inserted);
            EXPECT_TRUE(holds({before, 0, before.size()}, inserted, "WM_SETTEXT"));
            break;
        }
    }
}

} // namespace
} // namespace ringolo::win32
