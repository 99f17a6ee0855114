#pragma once

#include <string>

namespace zk::win32 {

// The system's own text for an error code, with the number.
std::wstring ErrorText(unsigned long code);

// A Win32 call failed where the program can only go on: tells a debugger
// which call and why (GetLastError is read here, so call it right away).
void ReportFailure(const char* call);

}  // namespace zk::win32
