#include "platform/codepage932.h"

#include <iconv.h>

namespace zk {

namespace {

// glibc's iconv; it fails on bytes or characters the target lacks.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace

std::optional<std::string> Utf8FromCodePage932(const std::string& bytes) {
  return Convert("UTF-8", "CP932", bytes);
}

std::optional<std::string> CodePage932FromUtf8(const std::string& utf8) {
  // glibc maps some characters to look-alikes (U+00A5 to a backslash, U+203E
  // to a tilde) that read back as others; refuse them, as Windows does
  // without best fit.
  std::optional<std::string> bytes = Convert("CP932", "UTF-8", utf8);
  if (!bytes || Convert("UTF-8", "CP932", *bytes) != utf8) return std::nullopt;
  return bytes;
}

}  // namespace zk
