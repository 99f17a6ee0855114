#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/twips.h"
#include "program/history_record.h"
#include "program/options.h"

namespace zk {

// What a template can fill for one result. A rectangle's entry ("200 × 150
// [Pixel]") gives its two numbers as well; every other result gives one.
struct CopyFields {
  std::string entry;  // as listed: what an empty template gives
  std::string value;  // the number(s) as the row shows them
  std::string unit;   // the label without its brackets: "mm", "DIP", "度"
  std::optional<std::string> w, h;
  std::vector<PixelPoint> points;  // screen pixels, as the history keeps them
  std::string kind;                // the history's kind
};

CopyFields CopyFieldsOf(std::string_view entry, std::string kind, std::vector<PixelPoint> points);
// A history row's: its points read back from their text.
CopyFields CopyFieldsOf(const HistoryEntry& row);

// The points of a history row's text, "(x, y)" each, up to the first that
// is none (a note follows them).
std::vector<PixelPoint> PointsOfHistoryText(std::string_view text);

// The template with its fields filled in: {value}, {unit}, {w}, {h}, {x0},
// {y0}, {x1}, {y1}, {kind}; {{ and }} stand for braces. A field it cannot
// fill, or does not know, stays as written, and so does a lone brace. An
// empty template gives the entry.
std::string ApplyCopyFormat(std::string_view format, const CopyFields& fields);

// The fields of a template that stay as written whatever the result, in the
// order written, each once: unknown names, and {w} and {h} in a template
// for one value. The options window names them.
std::vector<std::string> FieldsKeptAsWritten(std::string_view format, bool rectangle);

// What the clipboard gets for a result under the options' templates: a
// rectangle's CopyFormatRect, every other result's CopyFormat.
std::string ClipboardTextOf(const Options& options, const CopyFields& fields);

// What a template gives the last result of its kind among these (a
// rectangle's, or one of one value), or an example's when there is none.
CopyFormatPreview PreviewCopyFormat(const HistoryEntries& entries, std::string_view format, bool rectangle);

// Whether the history's copy takes each row as the clipboard would.
bool CopyFormatsSet(const Options& options);
// The rows given (all when none is) as the clipboard would take each, one
// line a row, each ended by CR LF.
std::string HistoryCopyLines(const Options& options, const HistoryEntries& entries,
                             const std::vector<int>& rows);

}  // namespace zk
