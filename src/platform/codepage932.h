#pragma once

#include <optional>
#include <string>

namespace zk {

// Code page 932 <-> UTF-8, the same on every system whatever its locale.
// Both fail (nullopt) on input the other side cannot represent; the forms
// that never fail are in text_decoding.h.
std::optional<std::string> Utf8FromCodePage932(const std::string& bytes);
std::optional<std::string> CodePage932FromUtf8(const std::string& utf8);

}  // namespace zk
