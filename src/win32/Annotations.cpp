#include <initguid.h> // the property and class GUIDs, defined here once

#include "win32/Annotations.h"

#include <algorithm>
#include <array>

namespace ringolo::win32 {
namespace {

// The standard accessible object's default action of a window ("Press" on an English
// Windows), or nothing.
std::wstring defaultActionOf(HWND window)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return {};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR action = nullptr;
    std::wstring text;
    if (accessible->get_accDefaultAction(self, &action) == S_OK && action)
        text.assign(action, SysStringLen(action));
    SysFreeString(action);
    accessible->Release();
    return text;
}

} // namespace

Annotations::Annotations()
{
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);
    if (!comStarted_)
        return;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services_))))
        services_ = nullptr;
}

Annotations::~Annotations()
{
    if (services_)
        services_->Release();
    if (comStarted_)
        CoUninitialize();
}

void Annotations::remember(HWND control)
{
    if (std::ranges::find(annotated_, control) == annotated_.end())
        annotated_.push_back(control);
}

bool Annotations::setText(HWND control, const MSAAPROPID& property, const std::wstring& text)
{
    if (!services_ || !control)
        return false;
    remember(control);
    return SUCCEEDED(services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                               CHILDID_SELF, property, text.c_str()));
}

bool Annotations::setName(HWND control, const std::wstring& name)
{
    return setText(control, PROPID_ACC_NAME, name);
}

bool Annotations::setDescription(HWND control, const std::wstring& description)
{
    return setText(control, PROPID_ACC_DESCRIPTION, description);
}

bool Annotations::setButton(HWND control, HWND example)
{
    if (!services_ || !control)
        return false;
    remember(control);
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_PUSHBUTTON;
    bool done = SUCCEEDED(services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT),
                                                 CHILDID_SELF, PROPID_ACC_ROLE, role));
    // Without the system's word, the role alone tells that it is pressed.
    if (const std::wstring action = defaultActionOf(example); !action.empty())
        done = setText(control, PROPID_ACC_DEFAULTACTION, action) && done;
    return done;
}

bool Annotations::setExpanded(HWND control, bool expanded)
{
    if (!services_ || !control)
        return false;
    remember(control);
    VARIANT state{};
    state.vt = VT_I4;
    state.lVal = STATE_SYSTEM_FOCUSABLE |
                 (expanded ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
    return SUCCEEDED(services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT),
                                            CHILDID_SELF, PROPID_ACC_STATE, state));
}

void Annotations::clear()
{
    if (services_) {
        const std::array<MSAAPROPID, 5> all{PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION,
                                            PROPID_ACC_ROLE, PROPID_ACC_DEFAULTACTION,
                                            PROPID_ACC_STATE};
        for (HWND control : annotated_)
            services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                      all.data(), static_cast<int>(all.size()));
    }
    annotated_.clear();
}

} // namespace ringolo::win32
