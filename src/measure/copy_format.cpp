/*
 * Turns a measured result into the text the clipboard gets, following a user's template.
 * CopyFieldsOf takes a listed entry or a history row apart into CopyFields, and ApplyCopyFormat
 * puts the pieces into the template. Whether w is set is what marks a result as a rectangle, and
 * it decides which of the two templates applies. ForEachPart is the one parser of templates,
 * shared by the filling and by the list of fields that stay as written, so both see the same
 * fields.
 */
#include "measure/copy_format.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "measure/history.h"

namespace zk {

namespace {

constexpr std::string_view kBy = " × ";

// "24.18745 [mm]": the number, then the label's name.
void SplitEntry(std::string_view entry, CopyFields& f) {
  // The last " [" counts, and the entry must end with the bracket. In "24.18745 [mm]" it is at 8
  // of 13 characters, so the unit starts at 10 and is 13 - 8 - 3 = 2 long. An entry without a
  // label goes whole into value and leaves unit empty and w and h unset.
  const std::size_t open = entry.rfind(" [");
  if (open == std::string_view::npos || !entry.ends_with(']')) {
    f.value = std::string(entry);
    return;
  }
  f.value = std::string(entry.substr(0, open));
  f.unit = std::string(entry.substr(open + 2, entry.size() - open - 3));
  // Only a value holding the separator sets w and h, always both together: "200 × 150" gives "200"
  // and "150".
  if (const std::size_t by = f.value.find(kBy); by != std::string::npos) {
    f.w = f.value.substr(0, by);
    f.h = f.value.substr(by + kBy.size());
  }
}

bool ReadInt(std::string_view& text, int& value) {
  // from_chars takes a minus sign but no leading blank or plus. On a failure, a number too large
  // for int included, the text is not moved on.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool Skip(std::string_view& text, std::string_view what) {
  if (!text.starts_with(what)) return false;
  text.remove_prefix(what.size());
  return true;
}

// What a field of this name gives, nullopt when it gives nothing here.
std::optional<std::string> FieldValue(std::string_view name, const CopyFields& f) {
  // An empty unit still counts as a value, so {unit} vanishes from the text, while an empty kind
  // leaves {kind} as written.
  if (name == "value") return f.value;
  if (name == "unit") return f.unit;
  if (name == "kind") return f.kind.empty() ? std::nullopt : std::optional(f.kind);
  if (name == "w") return f.w;
  if (name == "h") return f.h;
  struct Coordinate {
    std::string_view name;
    std::size_t point;
    int PixelPoint::*axis;
  };
  static constexpr Coordinate kCoordinates[] = {{"x0", 0, &PixelPoint::x},
                                                {"y0", 0, &PixelPoint::y},
                                                {"x1", 1, &PixelPoint::x},
                                                {"y1", 1, &PixelPoint::y}};
  for (const Coordinate& c : kCoordinates)
    if (name == c.name) {
      // A result with one point cannot fill {x1} or {y1}. A third point, as a radius has, is kept
      // in the fields but no name reaches it.
      if (c.point >= f.points.size()) return std::nullopt;
      return std::to_string(f.points[c.point].*c.axis);
    }
  return std::nullopt;
}

bool KnownField(std::string_view name, bool rectangle) {
  // These names have to match the ones FieldValue answers to; a name added there alone would be
  // filled in and yet reported as kept.
  static constexpr std::string_view kEveryResult[] = {"value", "unit", "kind", "x0", "y0", "x1", "y1"};
  if (std::find(std::begin(kEveryResult), std::end(kEveryResult), name) != std::end(kEveryResult))
    return true;
  return rectangle && (name == "w" || name == "h");
}

// Walks a template: literal text (braces doubled taken as one) goes to
// `text`, each field "{name}" to `field`.
template <typename Text, typename Field>
void ForEachPart(std::string_view format, Text text, Field field) {
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Doubled braces are tried before a field, so "{{{w}}}" gives a brace, the field w and a
    // brace.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      text(std::string_view(&format[i], 1));
      i += 2;
      continue;
    }
    if (c == '{') {
      // Searching for either brace keeps a field from spanning another opening one: in "{a{w}" the
      // text "{a" is literal and {w} is still a field.
      const std::size_t close = format.find_first_of("{}", i + 1);
      if (close != std::string_view::npos && format[close] == '}') {
        field(format.substr(i + 1, close - i - 1), format.substr(i, close - i + 1));
        i = close + 1;
        continue;
      }
    }
    // A lone brace is plain text.
    const std::size_t next = format.find_first_of("{}", i + 1);
    // The search began one past i, so at least one character is consumed and the loop ends even on
    // a template of lone braces.
    const std::size_t end = next == std::string_view::npos ? format.size() : next;
    text(format.substr(i, end - i));
    i = end;
  }
}

}  // namespace

std::vector<PixelPoint> PointsOfHistoryText(std::string_view text) {
  std::vector<PixelPoint> points;
  for (;;) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    PixelPoint p;
    // The first piece that does not fit ends the list, and a half-read point is dropped. "(100,
    // 200) (220, 240) note" gives two points.
    if (!Skip(text, "(") || !ReadInt(text, p.x) || !Skip(text, ", ") || !ReadInt(text, p.y) ||
        !Skip(text, ")"))
      return points;
    points.push_back(p);
  }
}

CopyFields CopyFieldsOf(std::string_view entry, std::string kind, std::vector<PixelPoint> points) {
  CopyFields f;
  f.entry = std::string(entry);
  SplitEntry(entry, f);
  f.points = std::move(points);
  f.kind = std::move(kind);
  return f;
}

CopyFields CopyFieldsOf(const HistoryEntry& row) {
  return CopyFieldsOf(row.value, row.kind, PointsOfHistoryText(row.points));
}

std::string ApplyCopyFormat(std::string_view format, const CopyFields& fields) {
  if (format.empty()) return fields.entry;
  std::string out;
  // Values go straight to the output and are not parsed again, so braces inside a value stay as
  // they are.
  ForEachPart(
      format, [&](std::string_view text) { out += text; },
      [&](std::string_view name, std::string_view written) {
        const std::optional<std::string> value = FieldValue(name, fields);
        out += value ? std::string_view(*value) : written;
      });
  return out;
}

std::vector<std::string> FieldsKeptAsWritten(std::string_view format, bool rectangle) {
  std::vector<std::string> kept;
  ForEachPart(
      format, [](std::string_view) {},
      [&](std::string_view name, std::string_view written) {
        if (KnownField(name, rectangle)) return;
        // Compared with the braces on, as written; the linear search keeps the order of first
        // appearance.
        if (std::find(kept.begin(), kept.end(), written) == kept.end()) kept.emplace_back(written);
      });
  return kept;
}

std::string ClipboardTextOf(const Options& options, const CopyFields& fields) {
  return ApplyCopyFormat(fields.w ? options.copyFormatRect : options.copyFormat, fields);
}

CopyFormatPreview PreviewCopyFormat(const HistoryEntries& entries, std::string_view format, bool rectangle) {
  std::optional<CopyFields> last;
  // Walks back from the end of the entries and stops at the first one of the wanted shape.
  for (auto e = entries.rbegin(); e != entries.rend() && !last; ++e) {
    CopyFields fields = CopyFieldsOf(*e);
    if (fields.w.has_value() == rectangle) last = std::move(fields);
  }
  if (!last)
    last = rectangle ? CopyFieldsOf("120 × 40 [Pixel]", "矩形", {{100, 200}, {220, 240}})
                     : CopyFieldsOf("120 [Pixel]", "X座標", {{100, 200}, {220, 200}});
  return {ApplyCopyFormat(format, *last), FieldsKeptAsWritten(format, rectangle)};
}

bool CopyFormatsSet(const Options& options) {
  return !options.copyFormat.empty() || !options.copyFormatRect.empty();
}

std::string HistoryCopyLines(const Options& options, const HistoryEntries& entries,
                             const std::vector<int>& rows) {
  std::string out;
  // HistoryRowsToCopy sorts the rows, drops duplicates and indexes out of range, and gives all
  // rows when none remain, so the index below is within the entries. Rows 3, 1, 1 come out as 1,
  // 3.
  for (int r : HistoryRowsToCopy(entries, rows))
    (out += ClipboardTextOf(options, CopyFieldsOf(entries[static_cast<std::size_t>(r)]))) += "\r\n";
  return out;
}

}  // namespace zk
