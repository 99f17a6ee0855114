// Options.ini from raw bytes: the reader never fails, gives every setting a
// value in its range, and what it read is written as bytes that read back to
// the same settings and write again to the same bytes. An edit of the file
// to other settings (read from a second part of the input) reads back as
// those, and an edit that changes nothing leaves every byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "settings/options_file.h"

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

  // The file before the first NUL, the settings after the run behind it.
  const std::size_t split = input.find('\0');
  const std::string_view file = input.substr(0, split);
  const zk::Options before = zk::ParseOptionsFile(file);
  const zk::Options after =
      split == std::string_view::npos ? read : zk::ParseOptionsFile(input.substr(split + 1));
  ZK_FUZZ_CHECK(zk::EditOptionsFile(file, before, before) == file);
  ZK_FUZZ_CHECK(zk::ParseOptionsFile(zk::EditOptionsFile(file, before, after)) == after);
  return 0;
}
