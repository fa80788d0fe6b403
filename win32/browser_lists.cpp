/*
 * Shows the viewer's files, folders and drives in a list view, a tree view and a drop-down list,
 * and turns what the user does there into calls on the viewer. The viewer holds the rows, the
 * selection and the folder cursor; the list and the tree work with row numbers and ask for their
 * texts through notify. After the viewer changes, the show methods bring the controls into line
 * with it. Selecting from code raises the same notifications as the user's choice, so FileList and
 * FolderList set showing meanwhile and ignore selection changes. The drive list needs no such
 * flag, as CB_SETCURSEL sends no notification.
 */
#include "browser_lists.h"

#include "name_search.h"
#include "wide_text.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <uxtheme.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF listBack = RGB(0, 0, 0);
constexpr COLORREF listFore = RGB(255, 255, 255);

HWND makeControl(const wchar_t* type, DWORD style, DWORD extendedStyle, HWND panel, int id)
{
    return CreateWindowExW(extendedStyle, type, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | style, 0, 0,
                           0, 0, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

// Lends text to a control that asks for a row's text, within its buffer.
void lend(const std::wstring& text, wchar_t* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // One place is kept for the closing null: a buffer of 260 takes at most 259 characters, a
    // buffer of 1 an empty text.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.data(), length, buffer);
    buffer[length] = L'\0';
}

// The system's folder icon, closed or open, of one size: Explorer's own.
HICON folderIcon(bool open, int size)
{
    SHFILEINFOW shell{};
    const UINT ask = SHGFI_USEFILEATTRIBUTES | (open ? SHGFI_OPENICON : 0);
    HICON icon = nullptr;
    if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &shell, sizeof shell, ask | SHGFI_ICONLOCATION) &&
        shell.szDisplayName[0])
        SHDefExtractIconW(shell.szDisplayName, shell.iIcon, 0, &icon, nullptr, static_cast<UINT>(size));
    // Where the system names no file for it, its image list's icon of the nearest size.
    if (!icon && SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &shell, sizeof shell,
                                ask | SHGFI_ICON | (size > 16 ? SHGFI_LARGEICON : SHGFI_SMALLICON)))
        icon = shell.hIcon;
    // The caller destroys the icon; it is null where both ways failed.
    return icon;
}

}  // namespace

// LVS_OWNERDATA makes the list keep a row count and states but no texts; notify supplies those and
// does the searching.
FileList::FileList(HWND panel, int id, Viewer& viewer)
    : list(makeControl(WC_LISTVIEWW,
                       LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
                       WS_EX_CLIENTEDGE, panel, id)),
      viewer(viewer)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    ListView_SetBkColor(list, listBack);
    ListView_SetTextBkColor(list, listBack);
    ListView_SetTextColor(list, listFore);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    ListView_InsertColumn(list, 0, &column);
}

void FileList::showFiles(bool sameFolder)
{
    showing = true;
    // Row -1 means every row. The old states go before the count changes, as they belong to the
    // old row numbers.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The same folder read anew keeps its scrolling; another starts at the top.
    ListView_SetItemCountEx(list, static_cast<int>(viewer.files().size()), LVSICF_NOSCROLL);
    showing = false;
    // Comes after the count, which can bring or remove the scroll bar and so change the width
    // inside.
    fitColumn();
    if (!sameFolder && viewer.files().size() > 0)
        ListView_EnsureVisible(list, 0, FALSE);
    InvalidateRect(list, nullptr, TRUE);
    // Called outside the span above, since it sets and clears showing itself.
    showSelection();
}

void FileList::showSelection()
{
    showing = true;
    // The focus mark is left alone, so with no file selected the arrow keys go on from where it
    // was.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    if (const std::optional<std::size_t> row = viewer.selectedFile()) {
        const int item = static_cast<int>(*row);
        ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, item, FALSE);
    }
    showing = false;
}

// Keeps the same files in sight when rows come or go above the top one. shift is how far the later
// rows move: 1 for a row put in, -1 for one taken out.
void FileList::showRowChange(std::size_t row, int shift)
{
    const int changed = static_cast<int>(row);
    // Taken before the new count, which can move the top. An empty list has no row to measure and
    // is then not scrolled.
    const int top = ListView_GetTopIndex(list);
    RECT topRow{};
    const bool measured = ListView_GetItemRect(list, top, &topRow, LVIR_BOUNDS);
    showing = true;
    ListView_SetItemCountEx(list, static_cast<int>(viewer.files().size()), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (const std::optional<std::size_t> selected = viewer.selectedFile()) {
        const int item = static_cast<int>(*selected);
        ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    showing = false;
    // With row 10 at the top, rows 17 pixels high and a row put in at 3, the list scrolls by 17
    // and row 11, the same file, is at the top.
    if (changed < top && measured)
        ListView_Scroll(list, 0, shift * (topRow.bottom - topRow.top));
    // The page count leaves out a row cut off at the bottom, hence <=: with top 10 and 20 to a
    // page, row 30 may show in part, and a change at row 31 needs no painting.
    if (changed <= ListView_GetTopIndex(list) + ListView_GetCountPerPage(list))
        InvalidateRect(list, nullptr, FALSE);
}

void FileList::fitColumn()
{
    RECT inside{};
    GetClientRect(list, &inside);
    ListView_SetColumnWidth(list, 0, inside.right - inside.left);
}

LRESULT FileList::notify(NMHDR& header)
{
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
        if ((item.mask & LVIF_TEXT) && item.iItem >= 0 && static_cast<std::size_t>(item.iItem) < viewer.files().size()) {
            rowText = wideText(viewer.fileText(static_cast<std::size_t>(item.iItem)));
            lend(rowText, item.pszText, item.cchTextMax);
        }
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const NMLISTVIEW& change = reinterpret_cast<NMLISTVIEW&>(header);
        // The notice also comes for changes of focus and for rows losing the selection; a row
        // counts when it is newly selected.
        const bool selected = (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
        if (selected && !showing && change.iItem >= 0) {
            // Remembers that the mouse button made the selection, because NM_CLICK follows: a
            // press on an unselected row decodes here, and the click then clears the mark without
            // decoding again. After an arrow key the mark is false.
            selectedByPress = GetKeyState(VK_LBUTTON) < 0;
            viewer.selectFile(static_cast<std::size_t>(change.iItem));
        }
        return 0;
    }
    case NM_CLICK: {
        // A click on the row already selected decodes it once more.
        const int item = reinterpret_cast<NMITEMACTIVATE&>(header).iItem;
        if (!std::exchange(selectedByPress, false) && item >= 0 && viewer.selectedFile() == static_cast<std::size_t>(item))
            viewer.selectFile(static_cast<std::size_t>(item));
        return 0;
    }
    // Enter decodes the selected file again, as a click on it does.
    case NM_RETURN:
        if (const std::optional<std::size_t> row = viewer.selectedFile())
            viewer.selectFile(*row);
        return TRUE;
    case LVN_ODFINDITEMW: {
        const NMLVFINDITEMW& find = reinterpret_cast<NMLVFINDITEMW&>(header);
        // The list holds no texts, so typed letters end up here; searches by other things than
        // text find nothing.
        if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz)
            return -1;
        const std::size_t count = viewer.files().size();
        const std::size_t start = find.iStart >= 0 ? static_cast<std::size_t>(find.iStart) : 0;
        const std::size_t row = findByPrefix(viewer.files(), bytesOf(find.lvfi.psz), std::min(start, count),
                                             (find.lvfi.flags & LVFI_WRAP) != 0);
        return row < count ? static_cast<LRESULT>(row) : -1;
    }
    default: return 0;
    }
}

FolderList::FolderList(HWND panel, int id, Viewer& viewer)
    : tree(makeControl(WC_TREEVIEWW, TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP | TVS_NOHSCROLL, WS_EX_CLIENTEDGE, panel, id)),
      viewer(viewer)
{
    TreeView_SetBkColor(tree, listBack);
    TreeView_SetTextColor(tree, listFore);
}

FolderList::~FolderList()
{
    // A tree view does not destroy its image list, so this object owns it.
    if (icons)
        ImageList_Destroy(icons);
}

void FolderList::scaleTo(UINT dotsPerInch)
{
    const int size = GetSystemMetricsForDpi(SM_CXSMICON, dotsPerInch);
    HIMAGELIST scaled = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0);
    // The order fixes the image numbers that showFolders uses: 0 closed, 1 open.
    for (const bool open : {false, true}) {
        const HICON icon = folderIcon(open, size);
        // A stock icon fills the place of a missing one, or the open folder would slip to 0; being
        // shared, it is not destroyed.
        ImageList_AddIcon(scaled, icon ? icon : LoadIconW(nullptr, IDI_APPLICATION));
        if (icon)
            DestroyIcon(icon);
    }
    // The tree takes the new list before the old one is destroyed, so it does not draw from a dead
    // handle.
    TreeView_SetImageList(tree, scaled, TVSIL_NORMAL);
    if (icons)
        ImageList_Destroy(icons);
    icons = scaled;
    TreeView_SetIndent(tree, MulDiv(8, static_cast<int>(dotsPerInch), 96));
}

void FolderList::showFolders(bool sameFolder)
{
    // The row at the top stays at the top when the same folder is shown anew.
    std::optional<LPARAM> topRow;
    // The row number is kept, since the item handles end with TreeView_DeleteAllItems.
    if (HTREEITEM top = TreeView_GetFirstVisible(tree); top && sameFolder) {
        TVITEMW item{};
        item.mask = TVIF_PARAM;
        item.hItem = top;
        if (TreeView_GetItem(tree, &item))
            topRow = item.lParam;
    }
    showing = true;
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    const std::vector<Viewer::FolderRow>& rows = viewer.folderRows();
    // The newest item at each depth; a row's parent is the one a depth above it. Depths 0, 1, 2, 1
    // hang the last row under the first, and the resize drops the entry for depth 2. The first row
    // must have depth 0, and a row may go at most one deeper than the row before.
    std::vector<HTREEITEM> lastAtDepth;
    HTREEITEM cursor = nullptr, keptTop = nullptr;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Viewer::FolderRow& folder = rows[row];
        TVINSERTSTRUCTW insert{};
        insert.hParent = folder.depth > 0 ? lastAtDepth[folder.depth - 1] : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        insert.item.pszText = LPSTR_TEXTCALLBACKW;
        insert.item.lParam = static_cast<LPARAM>(row);
        insert.item.iImage = insert.item.iSelectedImage = folder.open ? 1 : 0;
        insert.item.state = insert.item.stateMask = TVIS_EXPANDED;
        const HTREEITEM item = TreeView_InsertItem(tree, &insert);
        lastAtDepth.resize(folder.depth + 1);
        lastAtDepth[folder.depth] = item;
        if (row == viewer.folderCursor())
            cursor = item;
        if (topRow == static_cast<LPARAM>(row))
            keptTop = item;
    }
    // Selecting can scroll, so the top row is put back after it. A null cursor clears the
    // selection.
    TreeView_SelectItem(tree, cursor);
    if (keptTop)
        TreeView_SelectSetFirstVisible(tree, keptTop);
    else if (cursor)
        TreeView_EnsureVisible(tree, cursor);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
    showing = false;
}

void FolderList::openSelected()
{
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = TreeView_GetSelection(tree);
    if (item.hItem && TreeView_GetItem(tree, &item))
        viewer.openFolderRow(static_cast<std::size_t>(item.lParam));
}

LRESULT FolderList::notify(NMHDR& header)
{
    switch (header.code) {
    case TVN_GETDISPINFOW: {
        TVITEMW& item = reinterpret_cast<NMTVDISPINFOW&>(header).item;
        const auto row = static_cast<std::size_t>(item.lParam);
        if ((item.mask & TVIF_TEXT) && row < viewer.folderRows().size()) {
            rowText = wideText(viewer.folderRows()[row].text);
            lend(rowText, item.pszText, item.cchTextMax);
        }
        return 0;
    }
    case TVN_SELCHANGEDW: {
        const NMTREEVIEWW& change = reinterpret_cast<NMTREEVIEWW&>(header);
        if (!showing && change.itemNew.hItem)
            viewer.moveFolderCursor(static_cast<std::size_t>(change.itemNew.lParam));
        return 0;
    }
    // Every row stays open.
    case TVN_ITEMEXPANDINGW: return (reinterpret_cast<NMTREEVIEWW&>(header).action & TVE_COLLAPSE) != 0;
    case NM_DBLCLK: {
        TVHITTESTINFO hit{};
        GetCursorPos(&hit.pt);
        ScreenToClient(tree, &hit.pt);
        if (TreeView_HitTest(tree, &hit) && (hit.flags & TVHT_ONITEM)) {
            TreeView_SelectItem(tree, hit.hItem);
            openSelected();
        }
        return TRUE;
    }
    case NM_RETURN: openSelected(); return TRUE;
    case NM_CUSTOMDRAW: {
        // The selected row in the system's selection colours, also while the
        // list has no focus (the colours of a row would otherwise stay white).
        auto& draw = reinterpret_cast<NMTVCUSTOMDRAW&>(header);
        // Without this answer the tree does not send the stage for single items.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw.nmcd.uItemState & CDIS_SELECTED)) {
            const bool focused = GetFocus() == tree;
            draw.clrText = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
            draw.clrTextBk = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        }
        return CDRF_DODEFAULT;
    }
    default: return 0;
    }
}

DriveList::DriveList(HWND panel, int id, Viewer& viewer)
    : box(makeControl(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 0, panel, id)), viewer(viewer)
{
    // Drawn in the classic style, which takes the list's colours also in the closed box.
    SetWindowTheme(box, L"", L"");
    // The box is not sorted, so its indexes are those of viewer.drives(), which showDrive and
    // command rely on.
    for (const Viewer::DriveRow& drive : viewer.drives())
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideText(drive.text).c_str()));
}

void DriveList::showDrive()
{
    const std::optional<std::size_t> drive = viewer.currentDrive();
    SendMessageW(box, CB_SETCURSEL, drive ? static_cast<WPARAM>(*drive) : static_cast<WPARAM>(-1), 0);
}

void DriveList::fitHeight(int height)
{
    // The box's edges around its field are the combo box's own, and systems
    // differ in what they add to the field's height: it is set, the box
    // measured, and the field set again by what is still missing.
    RECT frame{};
    GetWindowRect(box, &frame);
    int field = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // Index -1 is the closed box's field. For a height of 24, a box of 21 with a field of 15 gets
    // a field of 18. There are three rounds at most, so a box that cannot reach the height still
    // ends the loop.
    for (int round = 0; round < 3 && frame.bottom - frame.top != height; ++round) {
        field = std::max(1, field + height - static_cast<int>(frame.bottom - frame.top));
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        GetWindowRect(box, &frame);
    }
}

void DriveList::command(WORD code)
{
    // A pick in the open list ends with CBN_SELENDOK; the arrow keys in the
    // closed box change the selection at once.
    const bool picked = code == CBN_SELENDOK || (code == CBN_SELCHANGE && !SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0));
    const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // Moves in the open list can change the index but are not yet a pick. Picking the drive
    // already shown does nothing, and a negative index, no selection, is passed over.
    if (picked && index >= 0 && viewer.currentDrive() != static_cast<std::size_t>(index))
        viewer.chooseDrive(static_cast<std::size_t>(index));
}
