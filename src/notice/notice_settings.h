#pragma once

#include <optional>
#include <string>

#include "platform/services.h"

namespace zk {

// The environment variable that overrides the build's notice server.
inline constexpr const char* kNoticeServerVariable = "ZELKORA_NOTICE_SERVER";

// The notice server's base URL: the environment's when the variable is set
// (even to nothing, which turns the fetch off), else the build's. Empty: none.
std::string NoticeServer(const Services& services);

// The notice page on a server given as scheme, host and optional port
// ("http://127.0.0.1:8123"); nullopt when the base is not such a URL.
std::optional<std::string> NoticePageUrl(const std::string& serverBase);

// The 7 characters that must follow the emergency-stop marker.
const std::string& StopCode();

}  // namespace zk
