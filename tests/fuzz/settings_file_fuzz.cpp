// AppData.dat from raw bytes, read by the pure reading the program applies:
// it never crashes, its fields are the text cut at its commas, it stores a
// prefix of them, and the line written from what a read stored reads back,
// without failing, to the same settings and calibration text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "fuzz_check.h"
#include "platform/codepage932.h"
#include "settings/settings_file_format.h"

namespace {

// What a read leaves in the settings and the calibration box, starting from
// a first run's blank ones; the factor is left out, since a file without its
// 8th field keeps it at 0 and a written empty box reads back as 1.
struct Outcome {
  zk::Settings settings;
  std::string box;
};

Outcome StoredBy(const zk::SettingsFileContent& content) {
  Outcome out;
  if (content.tooManyFields) return out;  // nothing is stored then
  for (const zk::StoredField& field : content.stored) {
    std::visit(
        [&out](const auto& f) {
          if constexpr (std::is_same_v<std::decay_t<decltype(f)>, zk::StoredCalibration>) {
            if (f.boxText) out.box = *f.boxText;
          } else {
            out.settings.*f.setting = f.value;
          }
        },
        field);
  }
  return out;
}

// Every stored setting but the factor, and the box's text.
std::string Described(const Outcome& o) { return zk::SettingsFileLine(o.settings, o.box); }

std::string Joined(const zk::SettingsFileContent& content) {
  std::string text;
  for (std::size_t i = 0; i < content.fields.size(); ++i) text += (i ? "," : "") + content.fields[i];
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const zk::SettingsFileContent first = zk::ParseSettingsFile(bytes);
  ZK_FUZZ_CHECK(first.stored.size() <= first.fields.size());
  ZK_FUZZ_CHECK(first.fields.size() <= zk::kFieldCounterLimit);
  if (first.tooManyFields) ZK_FUZZ_CHECK(first.fields.size() == zk::kFieldCounterLimit);
  if (bytes.empty() || first.unreadable) ZK_FUZZ_CHECK(first.fields.empty() && !first.tooManyFields);
  if (!first.unreadable && !first.tooManyFields) {
    const std::optional<std::string> text = zk::Utf8FromCodePage932(bytes);
    ZK_FUZZ_CHECK(text && Joined(first) == *text);
  }

  const Outcome stored = StoredBy(first);
  const std::optional<std::string> written =
      zk::CodePage932FromUtf8(zk::SettingsFileLine(stored.settings, stored.box));
  ZK_FUZZ_CHECK(written);
  const zk::SettingsFileContent next = zk::ParseSettingsFile(*written);
  ZK_FUZZ_CHECK(!next.failed());
  ZK_FUZZ_CHECK(next.fields.size() == 14);
  ZK_FUZZ_CHECK(Described(StoredBy(next)) == Described(stored));
  return 0;
}
