#pragma once

#include <string>

namespace zk {

// Decoders that never fail: a byte that does not decode becomes "?".
std::string Utf8FromUtf8Lossy(const std::string& bytes);
std::string Utf8FromCodePage932Lossy(const std::string& bytes);

// The charset parameter of a Content-Type header, lower case, without
// quotes; empty when there is none.
std::string CharsetOfContentType(const std::string& contentType);

struct DecodedBody {
  std::string text;
  std::string charset;  // as declared by the byte-order mark or the header; empty: none
};

// How the HTTP client turns a body into text: a byte-order mark wins over
// the header's charset; without either the body is read as UTF-8.
DecodedBody DecodeHttpBody(const std::string& body, const std::string& headerCharset);

}  // namespace zk
