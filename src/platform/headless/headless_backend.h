#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/line_damage.h"

namespace zk {

// A stateful fake window system for tests: it keeps what a real one would
// show, answers from a script, and counts what reached it.
class HeadlessBackend final : public Backend, public WindowSystem, public Services {
 public:
  WindowSystem& windows() override { return *this; }
  Services& services() override { return *this; }
  int run(ui::Desktop&) override { return 0; }

  // --- script ---
  ScreenMetrics screenMetrics{1920, 1080, 15.0, 15.0};
  PixelPoint cursor;
  // Answers for the next message boxes; when empty an OK box answers OK and
  // a question answers Cancel.
  std::deque<int> answers;
  // Names of the items the next popups choose; "" dismisses. When empty a
  // popup is dismissed.
  std::deque<std::string> popupChoices;
  // Runs inside each yield, as pending events would.
  std::function<void()> onYield;
  bool failClipboardClear = false;
  bool failClipboardSet = false;

  // --- record ---
  struct ShownMessage {
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
  };
  std::vector<ShownMessage> messages;
  std::vector<std::string> popupsShown;  // names of the menus popped up
  std::optional<std::string> clipboard;  // nullopt: empty
  int clipboardWrites = 0;
  int beeps = 0;
  int yields = 0;

  struct FormRecord {
    int created = 0;
    int destroyed = 0;
    int topmostCalls = 0;
    int captionDrags = 0;
    int changes = 0;  // form property changes mirrored
    std::uintptr_t handle = 0;
  };
  const FormRecord& record(const ui::Form& f) { return forms_[&f]; }
  // Property changes mirrored for one control since the start.
  int changesOf(const ui::Control& c) const;
  int totalControlChanges() const { return totalChanges_; }
  // The strips that a repaint of this form would cover now.
  std::vector<PixelRect> takeDamage(const ui::Form& f);

  // Ticks every running timer of every loaded form once.
  void tickTimers(ui::Desktop& desktop);

  // --- WindowSystem ---
  void createForm(ui::Form& form) override;
  void destroyForm(ui::Form& form) override;
  void formChanged(ui::Form& form, ui::FormProp prop) override;
  void controlChanged(ui::Control& control, ui::Prop prop) override;
  ui::MenuItem* trackPopupMenu(ui::Form& host, ui::MenuItem& menu) override;
  void dragByCaption(ui::Form& form) override;
  std::uintptr_t nativeHandle(const ui::Form& form) const override;

  // --- Services ---
  ScreenMetrics screen() const override { return screenMetrics; }
  PixelPoint cursorPos() const override { return cursor; }
  void yield() override;
  int messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
  void beep() override { ++beeps; }
  bool clipboardClear() override;
  bool clipboardSetText(const std::string& utf8) override;

 private:
  std::map<const ui::Form*, FormRecord> forms_;
  std::map<const ui::Form*, LineDamage> damage_;
  std::map<const ui::Control*, int> changes_;
  int totalChanges_ = 0;
  std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace zk
