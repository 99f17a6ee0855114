#pragma once

#include <string>

#include "platform/services.h"

namespace zk {

// The notice page from the server given by its base URL, as text; the empty
// text when the base is empty or not a URL, or nothing came back. Window
// events keep running while it waits; it never fails.
std::string FetchNoticePage(Services& services, const std::string& serverBase);

// The page's text from an answer: a declared charset's decoding stands;
// without one the code page 932 reading of the bytes is preferred unless
// the client's text shows "???".
std::string NoticePageText(Services& services, const HttpResponse& response);

}  // namespace zk
