/*
 * Lays an application's own name, description, role and value over the accessible object that
 * Windows makes for a control. makeAccessible subclasses the control and gives the subclass a
 * share of an AccessibleText; when WM_GETOBJECT asks for the client area, the procedure wraps the
 * system's object in a new TextedObject and returns it through LresultFromObject. That object
 * reads the shared text at the time of the call, so a later change shows in objects already given
 * out. Change the text first and call tellDescriptionChanged after it, because listeners may read
 * the description back when the event arrives.
 */
#include "accessible_control.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <utility>

namespace {

constexpr UINT_PTR subclassId = 1;

bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The child id of a list view's selected row (rows count from 1), or CHILDID_SELF where none is.
LONG selectedRowChild(HWND list)
{
    // No selected row gives -1, and -1 + 1 is 0, which is CHILDID_SELF; row 0 gives child 1.
    return ListView_GetNextItem(list, -1, LVNI_SELECTED) + 1;
}

HRESULT giveText(const std::wstring& text, BSTR* answer)
{
    *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still gives a string, so null means that memory ran out. The caller owns the
    // string and frees it.
    return *answer ? S_OK : E_OUTOFMEMORY;
}

// The system's own object of a control's client area, with the control's
// texts read over it. Its type information is left out: screen readers call
// IAccessible's methods themselves.
class TextedObject final : public IAccessible, public IOleWindow {
public:
    // Takes over the caller's reference to system, which the destructor releases.
    TextedObject(HWND control, IAccessible* system, std::shared_ptr<const AccessibleText> text)
        : control(control), system(system), text(std::move(text))
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID type, void** object) override
    {
        if (!object)
            return E_POINTER;
        // Both bases derive from IUnknown, so the cast has to name one; using IAccessible each
        // time keeps the IUnknown pointer the same, by which COM tells whether two pointers are
        // one object.
        if (type == __uuidof(IUnknown) || type == __uuidof(IDispatch) || type == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (type == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local because the member is gone after delete this.
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (isSelf(child) && !text->name.empty() && IsWindow(control))
            return giveText(text->name, name);
        return system->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        // The selected row is looked up at each call, so the description moves with the selection:
        // with row 1 selected, child 2 reads it and child 1 gets the system's answer.
        const bool described = isSelf(child) || (text->selectedRowDescribed && child.vt == VT_I4 &&
                                                  child.lVal == selectedRowChild(control));
        // A destroyed list answers the row question with 0, which would pass for row 0, child 1;
        // IsWindow rules that out.
        if (described && !text->description.empty() && IsWindow(control))
            return giveText(text->description, description);
        return system->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!isSelf(child) || text->role == 0 || !IsWindow(control))
            return system->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = text->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!isSelf(child) || !text->valueIsWindowText || !IsWindow(control))
            return system->get_accValue(child, value);
        // The length leaves out the closing null, hence one more; the resize cuts to what was
        // copied. A text of 5 characters takes a buffer of 6 and ends as 5.
        std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        shown.resize(static_cast<std::size_t>(GetWindowTextW(control, shown.data(), static_cast<int>(shown.size()))));
        return giveText(shown, value);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return system->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return system->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return system->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return system->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return system->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return system->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override { return system->accSelect(how, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return system->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return system->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return system->put_accValue(child, value);
    }

    // IOleWindow: the control, which WindowFromAccessibleObject asks for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        *window = control;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    ~TextedObject() { system->Release(); }

    std::atomic<ULONG> references{1};
    HWND control;
    IAccessible* system;
    std::shared_ptr<const AccessibleText> text;
};

LRESULT answerForClientArea(HWND control, WPARAM flags, const std::shared_ptr<AccessibleText>& text)
{
    IAccessible* system = nullptr;
    // The 0 returned on failure sends the caller on to the control's own procedure.
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))))
        return 0;
    auto* object = new TextedObject(control, system, text);
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(object));
    // LresultFromObject has taken what references it needs by now; released before that call, the
    // object would be deleted with its count at 0.
    object->Release();
    return answer;
}

// The control's own procedure, with WM_GETOBJECT answered for its client
// area; data is the control's share of its text.
LRESULT CALLBACK accessibleProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data)
{
    auto* text = reinterpret_cast<std::shared_ptr<AccessibleText>*>(data);
    switch (message) {
    case WM_GETOBJECT:
        // The object id is a DWORD, whatever the width of lParam.
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT))
            if (const LRESULT answer = answerForClientArea(control, wParam, *text))
                return answer;
        break;
    case WM_NCDESTROY:
        // The subclass goes first, then its share of the text, as no further message will need it;
        // objects still held by a screen reader have shares of their own.
        RemoveWindowSubclass(control, accessibleProcedure, subclassId);
        delete text;
        break;
    default: break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Call this once for a control, on the thread that made it: subclassing does not cross threads,
// and a second call would put its text in place of the first.
std::shared_ptr<AccessibleText> makeAccessible(HWND control, LONG role)
{
    auto text = std::make_shared<AccessibleText>();
    text->role = role;
    // The subclass data is one pointer wide, so the share goes on the heap, where WM_NCDESTROY
    // deletes it.
    SetWindowSubclass(control, accessibleProcedure, subclassId,
                      reinterpret_cast<DWORD_PTR>(new std::shared_ptr<AccessibleText>(text)));
    return text;
}

void tellDescriptionChanged(HWND control, const AccessibleText& text)
{
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT,
                   text.selectedRowDescribed ? selectedRowChild(control) : CHILDID_SELF);
}

// S_FALSE, for a thread already in such an apartment, counts as success and also needs its
// CoUninitialize; a thread in another mode fails and must not be uninitialised here.
ComApartment::ComApartment() : entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

// Has to run on the thread that built the object, since COM counts its entries by thread.
ComApartment::~ComApartment()
{
    if (entered)
        CoUninitialize();
}
