#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/options.h"

namespace zk {

class Services;

// One key of Options.ini. Adding a setting is a field above and a row in the
// table of options_file.cpp built from these parts (or from two functions of
// its own for a value of another form).
struct OptionKey {
  std::string_view name;
  // Sets the field from a value's text (spaces around it taken off); false
  // when the text is no value of the key.
  bool (*read)(std::string_view text, Options& options);
  std::string (*write)(const Options& options);
  // Puts the field back to its default.
  void (*reset)(Options& options);
};

// The keys in the order the file is written.
std::span<const OptionKey> OptionKeys();

// A monitor's own calibration factor: this and the monitor's key (letters,
// digits, '.', '_' and '-') name its line, written after the keys above.
// Its value is one of MonitorFactorValue's texts; an empty one, or any
// other, leaves the monitor on the calibration box's factor.
inline constexpr std::string_view kMonitorFactorKeyPrefix = "CalibrationFactor.";

// The encodings the file is read and edited in: those Notepad saves.
enum class OptionsFileEncoding { Utf8, CodePage932, Utf16Le, Utf16Be };

// Which of them the bytes are in, whole: UTF-16 after its byte-order mark
// (little or big endian), UTF-8 with or without one, else code page 932.
// nullopt for bytes in none of them; a NUL counts as none, since no text
// file holds one (UTF-16 without its mark does).
std::optional<OptionsFileEncoding> OptionsFileEncodingOf(std::string_view bytes);

// Options.ini's bytes to fields, leniently: in whichever encoding it is
// (one in none read as well as it goes), lines ended by CR LF, LF or CR; in
// each line the key before the first '=' and the value after it, spaces and
// tabs around both taken off, the key's letter case ignored. Lines without
// '=', empty ones, comments (';' or '#') and section headers ('[') are
// skipped, and so are unknown keys. A key given a value out of range gets
// its default; given twice, the later line counts. Never fails.
Options ParseOptionsFile(std::string_view bytes);

// A new file's bytes: one "Key=Value" line (CR LF) for each key, in UTF-8
// without a byte-order mark.
std::string OptionsFileBytes(const Options& options);

// Whether a setting has another value after than before, as the file would
// write them.
bool OptionsDiffer(const Options& before, const Options& after);

// An existing file's bytes after a run that changed settings from before to
// after, in the file's own encoding. Only the value of each changed
// setting's line that counts (the later of two) is put in; a changed
// setting without a line gets one at the end, with the file's own line end
// (CR LF when it has none). Every other byte stays: comments, blank lines,
// unknown keys, values of unchanged settings even when out of range, the
// byte-order mark, the line ends. nullopt for a file in none of the
// encodings, which is not to be written.
std::optional<std::string> EditOptionsFile(std::string_view bytes, const Options& before,
                                           const Options& after);

constexpr const char* kOptionsFileName = "Options.ini";
// A few short lines; anything larger is no file the program wrote.
constexpr std::size_t kMaxOptionsFileBytes = 64 * 1024;

// The file in a folder given with its trailing separator (the program folder
// as AppState.appDir holds it). A missing or unreadable file gives the
// defaults; no message is shown either way.
Options ReadOptionsFile(Services& services, const std::string& folder);
// Put in place of the old file in one step (Services::replaceFileBytes);
// false when that failed and the old file is left as it was.
bool WriteOptionsFile(Services& services, const std::string& folder, const Options& options);

}  // namespace zk
