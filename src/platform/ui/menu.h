#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk::ui {

// A menu item, a submenu (an item with children) or a separator. Menus are
// built into a native popup each time they are shown, so state changes
// need no mirroring.
class MenuItem {
 public:
  MenuItem(std::string name, std::string caption);
  static std::unique_ptr<MenuItem> separator(std::string name);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c) { caption_ = std::move(c); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool checked() const { return checked_; }
  void setChecked(bool on) { checked_ = on; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  bool isSeparator() const { return separator_; }
  // A choice among its neighbours: its check shows as a dot (design-time).
  bool radio() const { return radio_; }
  void setRadio(bool on) { radio_ = on; }

  // Appends a child and returns it; the item becomes a submenu.
  MenuItem& add(std::string name, std::string caption);
  MenuItem& addSeparator(std::string name);
  // A child put at index (at the end when beyond it).
  MenuItem& insert(std::size_t index, std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }
  bool isSubmenu() const { return !children_.empty(); }
  // Depth-first search by name, this item included.
  MenuItem* find(const std::string& name);

  // Runs the command, as choosing the item does.
  void click();
  std::function<void()> onClick;

  void saveDesign();
  void restoreDesign();

 private:
  std::string name_;
  std::string caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  bool separator_ = false;
  bool radio_ = false;
  struct Design {
    bool enabled = true;
    bool checked = false;
    bool visible = true;
  } design_;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace zk::ui
