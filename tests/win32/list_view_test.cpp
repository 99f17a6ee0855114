#include <string>
#include <utility>
#include <vector>

#include "import_slot.h"
#include "platform/twips.h"
#include "platform/ui/controls.h"
#include "platform/win32/system_library.h"
#include "platform/win32/text.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class HistoryLikeForm : public ui::Form {
 public:
  explicit HistoryLikeForm(ui::Desktop& d) : ui::Form(d, "frmHistory"), list(*this, "lvwHistory") {
    borderStyle = ui::BorderStyle::Sizable;
    move(1500, 1500, 9000, 4500);
    list.move(120, 120, 8700, 3600);
    list.setColumns({{"時刻", 2700}, {"種類", 1050}, {"値", 2100}, {"点", 2700}});
    finishDesign();
  }
  ui::ListView list;
};

struct ListViews : Win32Desktop {
  HistoryLikeForm form{desktop};
  HWND list = nullptr;
  int selectionChanges = 0;
  void SetUp() override {
    form.load();
    form.show();
    list = HandleOf(form.list);
    ASSERT_TRUE(list);
    form.list.onSelectionChange = [this] { ++selectionChanges; };
    form.list.setRows({{"2025-01-31 09:05:00", "2点間", "24.18745 [mm]", "(100, 200) (1100, 200)"},
                       {"2025-01-31 09:06:10", "角度", "26.56505 [度]", "(200, 200) (333, 133)"},
                       {"2025-01-31 09:07:20", "半径"}});
    settle();
  }
  ~ListViews() override { form.unload(); }

  std::wstring text(int row, int column) {
    wchar_t buffer[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 255;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  bool selected(int row) {
    return SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED;
  }
  int rows() { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
  int columnWidth(int i) {
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  }
  // What a click or an arrow key does to the control.
  void userSelects(int row, bool on) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = on ? LVIS_SELECTED : 0;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
};

TEST_F(ListViews, IsAReportViewWithTheModelsColumnsInPixels) {
  wchar_t name[64] = {};
  GetClassNameW(list, name, 63);
  EXPECT_EQ(std::wstring(name), L"SysListView32");
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(style & WS_TABSTOP) << "reached with the keyboard";
  EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);

  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
  const std::vector<std::wstring> captions = {L"\u6642\u523B", L"\u7A2E\u985E", L"\u5024", L"\u70B9"};
  const int widths[] = {2700, 1050, 2100, 2700};
  for (int i = 0; i < 4; ++i) {
    wchar_t caption[32] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = caption;
    column.cchTextMax = 31;
    ASSERT_TRUE(
        SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(caption, captions[static_cast<size_t>(i)]);
    EXPECT_EQ(column.cx, TwipsToPixels(widths[i], backend.twipsPerPixelX()));
  }
}

TEST_F(ListViews, TheColumnsFollowTheScreensDpi) {
  HWND hwnd = HandleOf(form);
  for (const int dpi : {144, 96}) {
    SCOPED_TRACE(dpi);
    RECT suggested{};
    GetWindowRect(hwnd, &suggested);
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_DOUBLE_EQ(backend.twipsPerPixelX(), 1440.0 / dpi);
    EXPECT_EQ(columnWidth(0), TwipsToPixels(2700, 1440.0 / dpi));
    EXPECT_EQ(columnWidth(1), TwipsToPixels(1050, 1440.0 / dpi));
  }
}

TEST_F(ListViews, ShowsTheModelsRowsAndTheRowsAddedLater) {
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(text(0, 0), L"2025-01-31 09:05:00");
  EXPECT_EQ(text(0, 2), L"24.18745 [mm]");
  EXPECT_EQ(text(1, 3), L"(200, 200) (333, 133)");
  EXPECT_EQ(text(2, 1), L"\u534A\u5F84");
  EXPECT_EQ(text(2, 3), L"") << "a row without the cell";

  form.list.addRow({"2025-01-31 09:08:00", "X座標", "1000 [Twip]", "(0, 0) (66, 0)"});
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(text(3, 2), L"1000 [Twip]");

  std::vector<ui::ListRow> many;
  for (int i = 0; i < 1000; ++i) many.push_back({std::to_string(i)});
  form.list.setRows(many);
  EXPECT_EQ(rows(), 1000);
  EXPECT_EQ(text(999, 0), L"999");
  form.list.clear();
  EXPECT_EQ(rows(), 0);
}

TEST_F(ListViews, TheModelsSelectionIsShownAndRaisesNoUserSelectionBack) {
  form.list.setSelectedRows({0, 2});
  EXPECT_EQ(selectionChanges, 1) << "the model's own change, once";
  EXPECT_TRUE(selected(0));
  EXPECT_FALSE(selected(1));
  EXPECT_TRUE(selected(2));
  form.list.setSelectedRows({1});
  EXPECT_FALSE(selected(0));
  EXPECT_TRUE(selected(1));
  EXPECT_EQ(selectionChanges, 2);
}

TEST_F(ListViews, TheUsersSelectionReachesTheModel) {
  userSelects(1, true);
  EXPECT_EQ(form.list.selectedRows(), std::vector<int>{1});
  EXPECT_EQ(selectionChanges, 1);
  userSelects(2, true);
  userSelects(1, false);
  EXPECT_EQ(form.list.selectedRows(), std::vector<int>{2});
}

TEST_F(ListViews, CtrlASelectsEveryRow) {
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  BYTE held[256];
  std::copy(std::begin(keys), std::end(keys), held);
  held[VK_CONTROL] = 0x80;
  ASSERT_TRUE(SetKeyboardState(held));
  SendMessageW(list, WM_KEYDOWN, 'A', 0);
  SetKeyboardState(keys);
  EXPECT_EQ(form.list.selectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(selected(0) && selected(1) && selected(2));
}

// The rows the shown list has in view, first and last.
std::pair<int, int> RowsInView(HWND list) {
  const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  return {top, top + static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)) - 1};
}

TEST_F(ListViews, AListOfTheNewestRowsOpensAtItsEndAndFollowsEachRowAdded) {
  std::vector<ui::ListRow> many;
  for (int i = 0; i < 1000; ++i) many.push_back({std::to_string(i)});
  struct Case {
    const char* what;
    bool showsNewest;
    bool endInView;
  };
  for (const Case& c : {Case{"a plain list opens at its top", false, false},
                        Case{"the newest rows show when it opens", true, true}}) {
    SCOPED_TRACE(c.what);
    // Filled between loading and showing, as the program opens its history.
    form.unload();
    form.load();
    form.list.setShowsNewest(c.showsNewest);
    form.list.setRows(many);
    form.show();
    list = HandleOf(form.list);
    settle();
    const auto [first, last] = RowsInView(list);
    ASSERT_GT(last, first) << "a page of rows shows";
    EXPECT_EQ(first == 0, !c.endInView);
    EXPECT_EQ(last >= 999, c.endInView) << "rows " << first << " to " << last;
  }
  form.list.addRow({"1000"});
  settle();
  EXPECT_GE(RowsInView(list).second, 1000) << "the row added is in view";
}

// The scroll information the list view sets on a list shown at the time:
// under Wine each such call draws the scroll bar at once.
int scrollInfoWhileShown = 0;
int WINAPI CountScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
ImportHook<decltype(&CountScrollInfo)>* scrollInfoHook = nullptr;
int WINAPI CountScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (IsWindowVisible(hwnd)) ++scrollInfoWhileShown;
  return scrollInfoHook->original()(hwnd, bar, info, redraw);
}

struct ListViewOpening : Win32Desktop {
  HistoryLikeForm form{desktop};
  ~ListViewOpening() override { form.unload(); }
};

TEST_F(ListViewOpening, AListFilledBeforeItIsShownHasItsScrollBarsLaidOutBeforeItShows) {
  form.load();
  // The list view's own calls, through the slots of the DLL that will make
  // it as the form shows.
  HMODULE comctl = Comctl32().module();
  ASSERT_TRUE(comctl);
  ImportHook<decltype(&CountScrollInfo)> hook(comctl, "user32.dll", "SetScrollInfo", &CountScrollInfo);
  wchar_t name[MAX_PATH] = {};
  GetModuleFileNameW(comctl, name, MAX_PATH);
  ASSERT_TRUE(hook.active()) << Narrow(name);
  scrollInfoHook = &hook;
  scrollInfoWhileShown = 0;

  std::vector<ui::ListRow> rows;
  for (int i = 0; i < 1000; ++i)
    rows.push_back({"2025-01-31 09:05:00", "2点間", std::to_string(i) + " [mm]"});
  form.list.setRows(rows);
  form.show();
  HWND list = HandleOf(form.list);
  ASSERT_TRUE(list);
  HMODULE maker = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(GetClassLongPtrW(list, GCLP_WNDPROC)), &maker);
  ASSERT_EQ(maker, comctl) << "the list was made by the DLL watched";
  settle();
  RedrawWindow(HandleOf(form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) << "1000 rows need a scroll bar";
  EXPECT_EQ(scrollInfoWhileShown, 0) << "the shown list only draws its frame's scroll bar";

  // What the count does see: a row added to the shown list.
  form.list.addRow({"2025-01-31 09:06:00", "角度", "45 [度]"});
  settle();
  EXPECT_GT(scrollInfoWhileShown, 0);
  scrollInfoHook = nullptr;
}

}  // namespace
}  // namespace zk::win32
