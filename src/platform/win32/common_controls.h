#pragma once

// comctl32 (the trackbar, the list view, the tooltips, the themed versions
// of user32's controls, and the subclassing the backend does on them) and
// uxtheme, loaded with the first native controls instead of at start: a
// program that starts into the notification area needs none of them until
// a window with controls first shows.

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// Loads comctl32 and registers its classes, once for the process; false
// while it cannot (then it is tried again at the next call).
bool LoadCommonControls();

// comctl32's SetWindowSubclass, RemoveWindowSubclass and DefSubclassProc;
// the first two need LoadCommonControls to have succeeded.
bool AddSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
void RemoveSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id);
LRESULT DefaultSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// SetWindowTheme(hwnd, L"", L""): the control draws as without a theme,
// in the colours the program gives it.
void DrawWithoutTheme(HWND hwnd);

}  // namespace zk::win32
