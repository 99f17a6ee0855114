#pragma once

#include <optional>
#include <string>

namespace zk {

// Whether the page commands the emergency stop: it holds "e-stop："
// exactly, and the first occurrence of the marker in any letter case is
// followed by the stop code (up to 7 characters, trailing blanks removed).
bool CommandsEmergencyStop(const std::string& page, const std::string& stopCode);

// The announcement after "Zelkoraお知らせ：", with <BR> and <BR /> as line
// breaks, every line break CR LF, cut after its first paragraph; nullopt
// when the text holds no marker.
std::optional<std::string> ExtractAnnouncement(const std::string& text);

}  // namespace zk
