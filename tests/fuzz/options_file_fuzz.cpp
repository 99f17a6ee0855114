// Options.ini from raw bytes: the reader never fails, gives every setting a
// value in its range, and what it read is written as bytes that read back to
// the same settings and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "settings/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zk::Options read = zk::ParseOptionsFile(std::string_view(reinterpret_cast<const char*>(data), size));
  const int zoom = read.loupeZoom;
  ZK_FUZZ_CHECK(zoom == 2 || zoom == 4 || zoom == 8 || zoom == 16 || zoom == 32);
  ZK_FUZZ_CHECK(read.snapTolerance >= 0 && read.snapTolerance <= 255);
  ZK_FUZZ_CHECK(read.snapRadius >= 1 && read.snapRadius <= 64);

  const std::string bytes = zk::OptionsFileBytes(read);
  const zk::Options again = zk::ParseOptionsFile(bytes);
  ZK_FUZZ_CHECK(again == read);
  ZK_FUZZ_CHECK(zk::OptionsFileBytes(again) == bytes);
  return 0;
}
