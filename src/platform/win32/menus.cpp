#include "platform/win32/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// The last item appended shows its check as a dot.
bool MarkAsRadio(HMENU menu) {
  const int last = GetMenuItemCount(menu) - 1;
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  if (last < 0 || !GetMenuItemInfoW(menu, static_cast<UINT>(last), TRUE, &info)) return false;
  info.fType |= MFT_RADIOCHECK;
  return SetMenuItemInfoW(menu, static_cast<UINT>(last), TRUE, &info) != 0;
}

bool AppendItems(HMENU menu, ui::MenuItem& parent, std::vector<ui::MenuItem*>& commands) {
  for (auto& child : parent.children()) {
    ui::MenuItem& item = *child;
    if (!item.visible()) continue;
    if (item.isSeparator()) {
      if (!AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return false;
      continue;
    }
    UINT flags = MF_STRING | (item.enabled() ? MF_ENABLED : MF_GRAYED) | (item.checked() ? MF_CHECKED : 0);
    UINT_PTR id = 0;
    if (item.isSubmenu()) {
      HMENU sub = CreatePopupMenu();
      if (!sub) return false;
      if (!AppendItems(sub, item, commands)) {
        DestroyMenu(sub);
        return false;
      }
      flags |= MF_POPUP;
      id = reinterpret_cast<UINT_PTR>(sub);
    } else {
      commands.push_back(&item);
      id = commands.size();
    }
    const std::wstring caption = Widen(item.caption());
    if (!AppendMenuW(menu, flags, id, caption.c_str())) {
      if (flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(id));
      return false;
    }
    if (item.radio() && !MarkAsRadio(menu)) return false;
  }
  return true;
}

}  // namespace

PopupMenu::~PopupMenu() {
  if (handle) DestroyMenu(handle);  // submenus go with it
}

ui::MenuItem* PopupMenu::itemFor(UINT command) const {
  if (command == 0 || command > commands.size()) return nullptr;
  return commands[command - 1];
}

std::unique_ptr<PopupMenu> BuildPopupMenu(ui::MenuItem& menu) {
  auto popup = std::make_unique<PopupMenu>();
  popup->handle = CreatePopupMenu();
  if (!popup->handle || !AppendItems(popup->handle, menu, popup->commands)) {
    ReportFailure("building a popup menu");
    return nullptr;
  }
  return popup;
}

ui::MenuItem* Win32Backend::trackPopupMenu(ui::Form& host, ui::MenuItem& menu, ui::Form* returnTo) {
  const FormWindow* w = windowOf(host);
  HWND owner = w && w->hwnd ? w->hwnd : ownerWindow_;
  std::unique_ptr<PopupMenu> popup = BuildPopupMenu(menu);
  if (!popup) return nullptr;
  // The menu's own loop paints what the handler changed before it.
  flushAllLineDamage();
  // Without the foreground the menu would not close on a click elsewhere.
  SetForegroundWindow(owner);
  POINT at{};
  if (!GetCursorPos(&at)) ReportFailure("GetCursorPos");
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(popup->handle, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
  // The menu closes at once on the next click only after a message to its owner.
  PostMessageW(owner, WM_NULL, 0, 0);
  // The host is hidden: left active it would take the keys meant for the
  // form that asked for the menu, and Alt+F4 would be sent to it.
  if (const FormWindow* back = returnTo ? windowOf(*returnTo) : nullptr;
      back && back->hwnd && IsWindowVisible(back->hwnd))
    SetForegroundWindow(back->hwnd);
  return popup->itemFor(command);
}

}  // namespace zk::win32
