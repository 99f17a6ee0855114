// Follows the Win32 "List-View Control" documentation (report view, virtual list with LVS_OWNERDATA).
#include <algorithm>

#include "platform/twips.h"
#include "platform/ui/controls.h"
#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/native_control.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

constexpr int kCtrlKey = 2;

int ShiftState() {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrlKey : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// The rows live in the model; the control asks for the texts it shows
// (LVN_GETDISPINFO), so a list of any length opens as fast as an empty one.
class ListViewControl final : public NativeControl {
 public:
  ListViewControl(FormWindow& w, ui::ListView& l) : NativeControl(w, l), list_(l) {}

  CreateParams createParams(bool) const override {
    return {WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_CLIENTEDGE, {}};
  }
  void created() override {
    SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    subclass(&ListProc);
    apply(ui::Prop::List);
  }
  void apply(ui::Prop prop) override {
    if (prop == ui::Prop::List) {
      syncColumns();
      // The visible rows are asked for again.
      if (!SendMessageW(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(list_.rowCount()), LVSICF_NOSCROLL))
        ReportFailure("LVM_SETITEMCOUNT");
      InvalidateRect(hwnd, nullptr, FALSE);
      if (list_.rowCount() > 0 && !IsWindowVisible(hwnd)) layOutWhileHidden();
      if (list_.showsNewest() && list_.rowCount() > 0)
        SendMessageW(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(list_.rowCount() - 1), FALSE);
    }
    if (prop == ui::Prop::List || prop == ui::Prop::Value) syncSelection();
  }
  std::optional<LRESULT> notify(const NMHDR& header) override {
    switch (header.code) {
      case LVN_GETDISPINFOW:
        fillItem(reinterpret_cast<const NMLVDISPINFOW&>(header).item);
        return 0;
      case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uChanged & LVIF_STATE) && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
          reportSelection();
        return 0;
      }
      case LVN_ODSTATECHANGED:
        reportSelection();
        return 0;
      default:
        return std::nullopt;
    }
  }
  std::optional<LRESULT> colour(HDC) override { return std::nullopt; }

 private:
  // Also when the screen's DPI changed, which the new font tells.
  void syncColumns() {
    const double factor = backend().twipsPerPixelX();
    if (shownColumns_ == list_.columns() && shownFactor_ == factor) return;
    while (SendMessageW(hwnd, LVM_DELETECOLUMN, 0, 0)) {
    }
    const std::vector<ui::ListColumn>& columns = list_.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
      std::wstring caption = Widen(columns[i].caption);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      column.pszText = caption.data();
      column.cx = TwipsToPixels(columns[i].width, factor);
      column.iSubItem = static_cast<int>(i);
      if (SendMessageW(hwnd, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column)) < 0)
        ReportFailure("LVM_INSERTCOLUMNW");
    }
    shownColumns_ = columns;
    shownFactor_ = factor;
  }

  // Kept: Wine's list view lays out its rows and scroll bars at its first
  // paint with rows, and a shown one draws its themed scroll bar at each
  // step of that, every draw over a hundred round trips to the wineserver:
  // a list opened with a page of rows or more took up to twice the time of
  // an empty one.
  // Painting it once off screen while its window is hidden lets it lay out
  // where nothing is drawn; the shown list then draws its scroll bar once,
  // with its frame.
  void layOutWhileHidden() const {
    const ScreenDc screen;
    if (!screen) return;
    const MemoryDc memory(screen.get());
    const GdiObject<HBITMAP> pixel(CreateCompatibleBitmap(screen.get(), 1, 1));
    if (!memory || !pixel) return;
    const Selection selected(memory.get(), pixel.get());
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
  }

  std::vector<int> nativeSelection() const {
    std::vector<int> rows;
    for (LRESULT i = -1;;) {
      i = SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED);
      if (i < 0 || (!rows.empty() && i <= rows.back())) break;
      rows.push_back(static_cast<int>(i));
    }
    return rows;
  }

  void syncSelection() {
    const std::vector<int>& wanted = list_.selectedRows();
    if (nativeSelection() == wanted) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = 0;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED;
    for (int row : wanted)
      SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }

  // The user's selection, never the model's own being mirrored.
  void reportSelection() {
    if (window.applying) return;
    list_.nativeSelectionChanged(nativeSelection());
  }

  void fillItem(const LVITEMW& item) const {
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    item.pszText[0] = L'\0';
    if (item.iItem < 0 || item.iItem >= list_.rowCount() || item.iSubItem < 0) return;
    const ui::ListRow& row = list_.rows()[static_cast<size_t>(item.iItem)];
    if (static_cast<size_t>(item.iSubItem) >= row.size()) return;
    const std::wstring text = Widen(row[static_cast<size_t>(item.iSubItem)]);
    lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
  }

  // The list moves with the keys first; then the model hears of the key.
  static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR data) {
    auto* self = reinterpret_cast<ListViewControl*>(data);
    switch (msg) {
      case WM_NCDESTROY:
        RemoveSubclass(hwnd, &ListProc, kControlSubclassId);
        break;
      case WM_SETFONT: {
        const LRESULT result = DefaultSubclassProc(hwnd, msg, wParam, lParam);
        self->syncColumns();
        return result;
      }
      case WM_CHAR:
        if (wParam == 1) return 0;  // Ctrl+A's character: no search for it
        break;
      case WM_KEYDOWN: {
        const int shift = ShiftState();
        const bool selectAll = wParam == 'A' && shift == kCtrlKey;
        const LRESULT result = selectAll ? 0 : DefaultSubclassProc(hwnd, msg, wParam, lParam);
        // The handler may unload the form: nothing of self is used after it.
        if (!self->window.applying) self->list_.keyDown(static_cast<int>(wParam), shift);
        return result;
      }
      default:
        break;
    }
    return DefaultSubclassProc(hwnd, msg, wParam, lParam);
  }

  ui::ListView& list_;
  std::vector<ui::ListColumn> shownColumns_;
  double shownFactor_ = 0;  // twips per pixel of the widths shown
};

}  // namespace

std::unique_ptr<NativeControl> MakeListViewControl(FormWindow& window, ui::Control& control) {
  return std::make_unique<ListViewControl>(window, static_cast<ui::ListView&>(control));
}

}  // namespace zk::win32
