// Options.ini from raw bytes: the reader never fails, gives every setting a
// value in its range, and what it read is written as bytes that read back to
// the same settings and write again to the same bytes. A file in one of the
// encodings it reads is read alike in each of them (the same text in
// UTF-8, code page 932 and UTF-16 of either byte order), and in each an
// edit to other settings (read from a second part of the input) stays in
// that encoding and reads back as those, and an edit that changes nothing
// leaves every byte. A file in none of them is never edited.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/codepage932.h"
#include "platform/utf16_text.h"
#include "settings/options_file.h"

namespace {

using zk::OptionsFileEncoding;

// Between the file and the settings after the run: no text in an encoding
// the file is read in holds four NULs.
constexpr std::string_view kSeparator("\0\0\0\0", 4);

std::string Utf16File(const std::string& text, bool bigEndian) {
  return std::string(bigEndian ? "\xFE\xFF" : "\xFF\xFE") +
         zk::BytesOfUtf16Units(*zk::Utf16UnitsFromUtf8(text), bigEndian);
}

// The file's text in UTF-8, without its byte-order mark.
std::string TextOf(std::string_view file, OptionsFileEncoding encoding) {
  switch (encoding) {
    case OptionsFileEncoding::Utf8:
      return std::string(file.starts_with("\xEF\xBB\xBF") ? file.substr(3) : file);
    case OptionsFileEncoding::CodePage932:
      return *zk::Utf8FromCodePage932(std::string(file));
    case OptionsFileEncoding::Utf16Le:
    case OptionsFileEncoding::Utf16Be:
      return *zk::Utf8FromUtf16Units(
          zk::Utf16UnitsOfBytes(file.substr(2), encoding == OptionsFileEncoding::Utf16Be));
  }
  return {};
}

// Whether every value an edit may write is ASCII. The program writes no
// other: a value of the file it did not understand is only kept.
bool AsciiValues(const zk::Options& options) {
  for (const zk::OptionKey& key : zk::OptionKeys())
    for (const char c : key.write(options))
      if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void CheckEdits(std::string_view file, OptionsFileEncoding encoding, const zk::Options& after) {
  const zk::Options before = zk::ParseOptionsFile(file);
  ZK_FUZZ_CHECK(zk::EditOptionsFile(file, before, before) == file);
  const std::optional<std::string> edited = zk::EditOptionsFile(file, before, after);
  ZK_FUZZ_CHECK(edited);
  // Code page 932 whose other characters went with the values replaced is
  // ASCII, so UTF-8 as well.
  const std::optional<OptionsFileEncoding> editedEncoding = zk::OptionsFileEncodingOf(*edited);
  ZK_FUZZ_CHECK(editedEncoding == encoding || (encoding == OptionsFileEncoding::CodePage932 &&
                                               editedEncoding == OptionsFileEncoding::Utf8));
  // Characters of another value written without a mark may read as other ones.
  if (encoding != OptionsFileEncoding::CodePage932 || AsciiValues(after))
    ZK_FUZZ_CHECK(zk::ParseOptionsFile(*edited) == after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const zk::Options read = zk::ParseOptionsFile(input);
  const int zoom = read.loupeZoom;
  ZK_FUZZ_CHECK(zoom == 2 || zoom == 4 || zoom == 8 || zoom == 16 || zoom == 32);
  ZK_FUZZ_CHECK(read.snapTolerance >= 0 && read.snapTolerance <= 255);
  ZK_FUZZ_CHECK(read.snapRadius >= 1 && read.snapRadius <= 64);

  const std::string bytes = zk::OptionsFileBytes(read);
  const zk::Options again = zk::ParseOptionsFile(bytes);
  ZK_FUZZ_CHECK(again == read);
  ZK_FUZZ_CHECK(zk::OptionsFileBytes(again) == bytes);

  // The file before the separator, the settings after the run behind it, as
  // the program holds them: read from a file in an encoding.
  const std::size_t split = input.find(kSeparator);
  const std::string_view file = input.substr(0, split);
  const std::optional<OptionsFileEncoding> encoding = zk::OptionsFileEncodingOf(file);
  zk::Options after = zk::ParseOptionsFile(file);
  if (split != std::string_view::npos) {
    const std::string_view rest = input.substr(split + kSeparator.size());
    if (zk::OptionsFileEncodingOf(rest)) after = zk::ParseOptionsFile(rest);
  }
  if (!encoding) {
    ZK_FUZZ_CHECK(!zk::EditOptionsFile(file, zk::ParseOptionsFile(file), after));
    return 0;
  }
  CheckEdits(file, *encoding, after);

  const std::string text = TextOf(file, *encoding);
  std::vector<std::pair<std::string, OptionsFileEncoding>> alike = {
      {"\xEF\xBB\xBF" + text, OptionsFileEncoding::Utf8},
      {Utf16File(text, false), OptionsFileEncoding::Utf16Le},
      {Utf16File(text, true), OptionsFileEncoding::Utf16Be},
  };
  // Without a mark, bytes of code page 932 may also be UTF-8.
  if (std::optional<std::string> cp932 = zk::CodePage932FromUtf8(text);
      cp932 && zk::OptionsFileEncodingOf(*cp932) == OptionsFileEncoding::CodePage932)
    alike.emplace_back(std::move(*cp932), OptionsFileEncoding::CodePage932);
  for (const auto& [same, itsEncoding] : alike) {
    ZK_FUZZ_CHECK(zk::OptionsFileEncodingOf(same) == itsEncoding);
    ZK_FUZZ_CHECK(zk::ParseOptionsFile(same) == zk::ParseOptionsFile(file));
    CheckEdits(same, itsEncoding, after);
  }
  return 0;
}
