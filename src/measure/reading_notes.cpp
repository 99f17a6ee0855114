#include "measure/reading_notes.h"

#include "measure/measuring_twips.h"

namespace zk {

namespace {

// Picks the note that says whose DPI or calibration factor a reading used, and recognises such
// notes again by comparing whole texts with the same table.
constexpr const char* kAcrossFactorsNote = "※1点目の画面の補正値で換算";
constexpr const char* kAcrossBothNote = "※1点目の画面のDPIと補正値で換算";
constexpr const char* kAcrossFactorsCentreNote = "※中心の画面の補正値で換算";
constexpr const char* kAcrossBothCentreNote = "※中心の画面のDPIと補正値で換算";

// ReadingNote indexes by this order: DPI, factor, both, first for the first point and then for the
// centre. Centre with both gives 3 + 2 = 5, the last entry.
constexpr const char* kNotes[] = {kAcrossDpiNote,       kAcrossFactorsNote,       kAcrossBothNote,
                                  kAcrossDpiCentreNote, kAcrossFactorsCentreNote, kAcrossBothCentreNote};

}  // namespace

const char* ReadingNote(NoteReference reference, bool acrossDpi, bool acrossFactors) {
  if (!acrossDpi && !acrossFactors) return "";
  const int which = acrossDpi && acrossFactors ? 2 : acrossDpi ? 0 : 1;
  return kNotes[(reference == NoteReference::Centre ? 3 : 0) + which];
}

bool IsReadingNote(std::string_view text) {
  for (const char* note : kNotes)
    if (text == note) return true;
  return false;
}

}  // namespace zk
