#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {
namespace {

struct ItemState {
  UINT type = 0;
  UINT state = 0;
  UINT id = 0;
  HMENU submenu = nullptr;
  std::wstring text;
};

ItemState StateAt(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
  info.dwTypeData = text;
  info.cch = 127;
  EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
  return {info.fType, info.fState, info.wID, info.hSubMenu, text};
}

TEST(PopupMenu, MirrorsCaptionsStatesSeparatorsAndSubmenusOfVisibleItems) {
  ui::MenuItem root("mnuMenu", "メニュー");
  ui::MenuItem& measure = root.add("mnuMeasurement", "距離を計測");
  ui::MenuItem& distance = measure.add("mnuDistance2p", "2点間の距離を計測");
  measure.add("mnuDistanceX", "X座標距離を計測").setEnabled(false);
  root.add("mnuHidden", "hidden").setVisible(false);
  ui::MenuItem& ruler = root.add("mnuRuler", "ルーラーを表示(&R)");
  ruler.setChecked(true);
  root.addSeparator("Sep1");
  ui::MenuItem& close = root.add("mnuClose", "スケールを閉じる");

  const std::unique_ptr<PopupMenu> popup = BuildPopupMenu(root);
  ASSERT_TRUE(popup);
  ASSERT_EQ(GetMenuItemCount(popup->handle), 4) << "the hidden item is left out";

  const ItemState sub = StateAt(popup->handle, 0);
  EXPECT_EQ(sub.text, L"\u8DDD\u96E2\u3092\u8A08\u6E2C");
  ASSERT_NE(sub.submenu, nullptr);
  ASSERT_EQ(GetMenuItemCount(sub.submenu), 2);
  const ItemState first = StateAt(sub.submenu, 0);
  const ItemState greyed = StateAt(sub.submenu, 1);
  EXPECT_FALSE(first.state & MFS_GRAYED);
  EXPECT_TRUE(greyed.state & MFS_GRAYED);
  EXPECT_EQ(popup->itemFor(first.id), &distance);

  const ItemState checked = StateAt(popup->handle, 1);
  EXPECT_EQ(checked.text, L"\u30EB\u30FC\u30E9\u30FC\u3092\u8868\u793A(&R)");
  EXPECT_TRUE(checked.state & MFS_CHECKED);
  EXPECT_EQ(popup->itemFor(checked.id), &ruler);
  EXPECT_TRUE(StateAt(popup->handle, 2).type & MFT_SEPARATOR);
  EXPECT_EQ(popup->itemFor(StateAt(popup->handle, 3).id), &close);
  EXPECT_EQ(popup->itemFor(0), nullptr) << "a dismissed menu chooses nothing";
}

}  // namespace
}  // namespace zk::win32
