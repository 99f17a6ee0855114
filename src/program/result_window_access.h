#pragma once

#include <string>
#include <vector>

#include "platform/twips.h"

namespace zk {

class App;

// What an entry of the result list was measured as: the history's kind and
// the points in screen pixels, which the clipboard's template may name.
struct ResultSource {
  std::string kind;
  std::vector<PixelPoint> points;
};

// What the overlay may do to the result window, which measure/ owns: the
// overlay covers it and closes it, but includes none of measure/.

bool ResultWindowOpen(const App& app);
// Re-asserts the open result window's top-most place at its current
// position (twips taken to pixels per axis); nothing when it is closed.
void KeepResultWindowOnTop(App& app);
// Every route of closing, this one included, ends three-point mode.
void CloseResultWindow(App& app);

}  // namespace zk
