// Code page 932 both ways. Bytes that decode give valid UTF-8 that encodes
// again and decodes to the same text (several byte pairs share a character, so
// the bytes themselves may differ). A valid UTF-8 text that encodes decodes
// back to itself: the writer never stores a character the reader would turn
// into another one. The forms that never fail agree with the strict ones
// where those succeed, and what the lossy writer stores reads back as a text
// it stores again unchanged, so a logged announcement is found again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "platform/codepage932.h"
#include "platform/text_decoding.h"

namespace {

// Well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      n = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

std::string WithoutNul(std::string s) {
  std::erase(s, '\0');
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  if (const std::optional<std::string> text = zk::Utf8FromCodePage932(input)) {
    ZK_FUZZ_CHECK(IsUtf8(*text));
    const std::optional<std::string> bytes = zk::CodePage932FromUtf8(*text);
    ZK_FUZZ_CHECK(bytes.has_value());
    ZK_FUZZ_CHECK(zk::Utf8FromCodePage932(*bytes) == text);
  }

  if (IsUtf8(input)) {
    if (const std::optional<std::string> bytes = zk::CodePage932FromUtf8(input))
      ZK_FUZZ_CHECK(zk::Utf8FromCodePage932(*bytes) == input);
  }

  const std::string read = zk::Utf8FromCodePage932Lossy(input);
  ZK_FUZZ_CHECK(IsUtf8(read) && read.find('\0') == std::string::npos);
  if (const std::optional<std::string> text = zk::Utf8FromCodePage932(input))
    ZK_FUZZ_CHECK(read == WithoutNul(*text));

  const std::string written = zk::CodePage932FromUtf8Lossy(input);
  if (const std::optional<std::string> bytes = zk::CodePage932FromUtf8(input))
    ZK_FUZZ_CHECK(written == *bytes);
  const std::optional<std::string> logged = zk::Utf8FromCodePage932(written);
  ZK_FUZZ_CHECK(logged.has_value());
  ZK_FUZZ_CHECK(zk::CodePage932FromUtf8(*logged).has_value());
  ZK_FUZZ_CHECK(zk::Utf8FromCodePage932Lossy(zk::CodePage932FromUtf8Lossy(*logged)) == WithoutNul(*logged));
  return 0;
}
