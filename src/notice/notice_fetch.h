#pragma once

#include <string>

#include "platform/services.h"

namespace zk {

// The notice page from the server given by its base URL, as text; the empty
// text when the base is empty or not a URL, or nothing came back. Window
// events keep running while it waits; it never fails.
std::string FetchNoticePage(Services& services, const std::string& serverBase);

// The page's text from an answer: the client's decoding of a declared
// charset stands; a page that declares none is read from its bytes, as
// UTF-8 when they are valid UTF-8 and as code page 932 otherwise.
std::string NoticePageText(const HttpResponse& response);

}  // namespace zk
