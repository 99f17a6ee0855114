#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "overlay/live_aids/live_aids.h"
#include "overlay/placement_aids/placement_aids.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "program/app.h"

namespace zk {
namespace {

std::optional<std::string> CaptionOf(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::Label:
      return static_cast<const ui::Label&>(c).caption();
    case ui::ControlKind::Frame:
      return static_cast<const ui::Frame&>(c).caption();
    case ui::ControlKind::OptionButton:
      return static_cast<const ui::OptionButton&>(c).caption();
    case ui::ControlKind::CheckBox:
      return static_cast<const ui::CheckBox&>(c).caption();
    case ui::ControlKind::Button:
      return static_cast<const ui::Button&>(c).caption();
    default:
      return std::nullopt;
  }
}

// The letter Alt reaches a control by, upper case: the one after a single
// "&" ("&&" shows an ampersand).
std::optional<char> AccessLetter(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = caption[i + 1];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return std::nullopt;
}

struct EveryWindow : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};
};

TEST_F(EveryWindow, NoTwoControlsOfAWindowShareAnAltLetter) {
  ASSERT_FALSE(desktop.forms().empty());
  for (const ui::Form* form : desktop.forms()) {
    std::map<char, std::string> taken;
    for (const ui::Control* c : form->controls()) {
      const std::optional<std::string> caption = CaptionOf(*c);
      if (!caption) continue;
      const std::optional<char> letter = AccessLetter(*caption);
      if (!letter) continue;
      const std::string name = c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
      const auto [first, fresh] = taken.emplace(*letter, name);
      EXPECT_TRUE(fresh) << form->name() << ": " << name << " and " << first->second << " both take Alt+"
                         << *letter;
    }
  }
}

// The overlay's key turns an aid on and off there; the options window's
// box for it answers to the same letter.
TEST_F(EveryWindow, AnOptionTheOverlayHasAKeyForTakesThatKeysLetterInTheOptionsWindow) {
  struct Case {
    const char* aid;
    int key;                   // the key the overlay acts on
    const ui::MenuItem& item;  // its menu shows the key
    const ui::CheckBox& option;
  };
  const FrmMnu& menu = app.frmMnu;
  const FrmOptions& options = app.frmOptions;
  const Case cases[] = {
      {"the loupe", kKeyLoupe, menu.mnuLoupe, options.chkLoupe},
      {"snapping", kKeySnap, menu.mnuSnap, options.chkSnap},
      {"the live readout", kKeyLiveReadout, menu.mnuLiveReadout, options.chkLiveReadout},
      {"the gap trace", kKeyGapTrace, menu.mnuGapTrace, options.chkGapTrace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aid);
    const std::string& shown = c.item.caption();
    ASSERT_NE(shown.find('\t'), std::string::npos);
    EXPECT_EQ(shown.substr(shown.find('\t') + 1), std::string(1, static_cast<char>(c.key)));
    EXPECT_EQ(AccessLetter(c.option.caption()), static_cast<char>(c.key)) << c.option.caption();
  }
}

// The main window's options button says what the window it opens sets.
TEST_F(EveryWindow, TheOptionsButtonsTipNamesEveryGroupOfTheOptionsWindow) {
  const std::string& tip = app.frmMain.cmdOptions.toolTip();
  int groups = 0;
  for (const ui::Control* c : app.frmOptions.controls()) {
    if (c->kind() != ui::ControlKind::Frame) continue;
    ++groups;
    const std::string& group = static_cast<const ui::Frame&>(*c).caption();
    EXPECT_NE(tip.find(group), std::string::npos) << tip << " leaves out " << group;
  }
  EXPECT_GT(groups, 0);
}

}  // namespace
}  // namespace zk
