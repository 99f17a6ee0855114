#pragma once

#include <string>
#include <string_view>

namespace zk {

// Readers of outside text that never fail: what does not decode becomes
// U+FFFD, and NUL characters are dropped, since a NUL would end a window's
// text there.
// Well-formed UTF-8 throughout (no overlong forms, surrogates or sequences
// cut short).
bool IsUtf8(std::string_view bytes);

std::string Utf8FromUtf8Lossy(const std::string& bytes);
std::string Utf8FromCodePage932Lossy(const std::string& bytes);

// Code page 932 that never fails: each character the code page lacks (and
// each byte that is no UTF-8) becomes "?". Reading the result back gives the
// text with those "?" in place.
std::string CodePage932FromUtf8Lossy(const std::string& utf8);

// The charset parameter of a Content-Type header, lower case, without
// quotes; empty when there is none.
std::string CharsetOfContentType(const std::string& contentType);

struct DecodedBody {
  std::string text;
  std::string charset;  // as declared by the byte-order mark or the header; empty: none
};

// How the HTTP client turns a body into text: a byte-order mark wins over
// the header's charset. Without a charset, or with one this reader does not
// know, the body is UTF-8 when its bytes are valid UTF-8 and code page 932
// otherwise.
DecodedBody DecodeHttpBody(const std::string& body, const std::string& headerCharset);

}  // namespace zk
