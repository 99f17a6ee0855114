#pragma once

#include <string>

namespace zk {

// At most 7 significant digits, no trailing zeros, "." as separator.
std::string FormatResultValue(float value);

}  // namespace zk
