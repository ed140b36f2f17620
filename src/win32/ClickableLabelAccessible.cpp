#include "win32/ClickableLabelAccessible.h"

namespace ringolo::win32 {

ClickableLabelAccessible* ClickableLabelAccessible::create(HWND label, UINT clickMessage)
{
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(label, static_cast<LONG>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return nullptr;
    return new ClickableLabelAccessible(label, clickMessage, standard);
}

ClickableLabelAccessible::ClickableLabelAccessible(HWND label, UINT clickMessage,
                                                   IAccessible* standard)
    : label_(label), clickMessage_(clickMessage), standard_(standard)
{
}

ClickableLabelAccessible::~ClickableLabelAccessible() { standard_->Release(); }

bool ClickableLabelAccessible::isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT ClickableLabelAccessible::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ClickableLabelAccessible::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG ClickableLabelAccessible::Release()
{
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT ClickableLabelAccessible::GetTypeInfoCount(UINT* count)
{
    return standard_->GetTypeInfoCount(count);
}

HRESULT ClickableLabelAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info)
{
    return standard_->GetTypeInfo(index, locale, info);
}

HRESULT ClickableLabelAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count,
                                                LCID locale, DISPID* ids)
{
    return standard_->GetIDsOfNames(riid, names, count, locale, ids);
}

HRESULT ClickableLabelAccessible::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                         DISPPARAMS* params, VARIANT* result,
                                         EXCEPINFO* exception, UINT* argumentError)
{
    return standard_->Invoke(id, riid, locale, flags, params, result, exception, argumentError);
}

HRESULT ClickableLabelAccessible::get_accParent(IDispatch** parent)
{
    return standard_->get_accParent(parent);
}

HRESULT ClickableLabelAccessible::get_accChildCount(long* count)
{
    return standard_->get_accChildCount(count);
}

HRESULT ClickableLabelAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    return standard_->get_accChild(child, object);
}

HRESULT ClickableLabelAccessible::get_accName(VARIANT child, BSTR* name)
{
    return standard_->get_accName(child, name);
}

HRESULT ClickableLabelAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return standard_->get_accValue(child, value);
}

HRESULT ClickableLabelAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return standard_->get_accDescription(child, description);
}

HRESULT ClickableLabelAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    return standard_->get_accRole(child, role);
}

HRESULT ClickableLabelAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return standard_->get_accState(child, state);
}

HRESULT ClickableLabelAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return standard_->get_accHelp(child, help);
}

HRESULT ClickableLabelAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT ClickableLabelAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ClickableLabelAccessible::get_accFocus(VARIANT* focus)
{
    return standard_->get_accFocus(focus);
}

HRESULT ClickableLabelAccessible::get_accSelection(VARIANT* selection)
{
    return standard_->get_accSelection(selection);
}

HRESULT ClickableLabelAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return standard_->get_accDefaultAction(child, action);
}

HRESULT ClickableLabelAccessible::accSelect(long flags, VARIANT child)
{
    return standard_->accSelect(flags, child);
}

HRESULT ClickableLabelAccessible::accLocation(long* left, long* top, long* width, long* height,
                                              VARIANT child)
{
    return standard_->accLocation(left, top, width, height, child);
}

HRESULT ClickableLabelAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return standard_->accNavigate(direction, start, end);
}

HRESULT ClickableLabelAccessible::accHitTest(long left, long top, VARIANT* child)
{
    return standard_->accHitTest(left, top, child);
}

HRESULT ClickableLabelAccessible::accDoDefaultAction(VARIANT child)
{
    if (!isSelf(child))
        return E_INVALIDARG;
    if (!IsWindow(label_))
        return RPC_E_DISCONNECTED;
    return PostMessageW(label_, clickMessage_, 0, 0) ? S_OK : E_FAIL;
}

HRESULT ClickableLabelAccessible::put_accName(VARIANT child, BSTR name)
{
    return standard_->put_accName(child, name);
}

HRESULT ClickableLabelAccessible::put_accValue(VARIANT child, BSTR value)
{
    return standard_->put_accValue(child, value);
}

} // namespace ringolo::win32
