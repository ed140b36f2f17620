#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace ringolo::win32 {

// What screen readers read of a control beyond what its class tells them, through the system's
// Dynamic Annotation (oleacc): a box's name and description, a caption that acts as a button.
// Where the service is missing, every call does nothing and says so by returning false.
class Annotations {
public:
    Annotations();
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    bool available() const { return services_ != nullptr; }

    bool setName(HWND control, const std::wstring& name);
    bool setDescription(HWND control, const std::wstring& description);
    // Role push button, with the system's own word for pressing one: `example` is a real
    // BUTTON whose standard accessible object says it.
    bool setButton(HWND control, HWND example);
    // A button that opens and closes part of the window: expanded or collapsed.
    bool setExpanded(HWND control, bool expanded);

    // Before the annotated windows go: the annotations live in the service, not in them.
    void clear();

private:
    bool setText(HWND control, const MSAAPROPID& property, const std::wstring& text);
    void remember(HWND control);

    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> annotated_;
};

} // namespace ringolo::win32
