#pragma once

// The system headers of the backend, in the order they need:
// <windows.h> first.
// clang-format off
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include <shellapi.h>
#include <uxtheme.h>
// clang-format on
