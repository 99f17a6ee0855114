#pragma once

#include <string_view>

namespace zk {

// Whose monitor a reading across monitors was read on.
enum class NoteReference { FirstPoint, Centre };

// What a reading says of where it was read: "" when its points share the
// monitor's DPI and factor, else whose DPI, factor or both it took.
const char* ReadingNote(NoteReference reference, bool acrossDpi, bool acrossFactors);

// Whether a text is one of those notes, which are never results.
bool IsReadingNote(std::string_view text);

}  // namespace zk
