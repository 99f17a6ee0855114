#include "platform/ui/menu.h"

namespace zk::ui {

MenuItem::MenuItem(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

std::unique_ptr<MenuItem> MenuItem::separator(std::string name) {
  auto item = std::make_unique<MenuItem>(std::move(name), "-");
  item->separator_ = true;
  return item;
}

MenuItem& MenuItem::add(std::string name, std::string caption) {
  children_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  return *children_.back();
}

MenuItem& MenuItem::insert(std::size_t index, std::string name, std::string caption) {
  if (index > children_.size()) index = children_.size();
  const auto at = children_.begin() + static_cast<std::ptrdiff_t>(index);
  return **children_.insert(at, std::make_unique<MenuItem>(std::move(name), std::move(caption)));
}

MenuItem& MenuItem::addSeparator(std::string name) {
  children_.push_back(separator(std::move(name)));
  return *children_.back();
}

MenuItem* MenuItem::find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& child : children_)
    if (MenuItem* hit = child->find(name)) return hit;
  return nullptr;
}

void MenuItem::click() {
  if (onClick) onClick();
}

void MenuItem::saveDesign() {
  design_ = {enabled_, checked_, visible_};
  for (auto& child : children_) child->saveDesign();
}

void MenuItem::restoreDesign() {
  enabled_ = design_.enabled;
  checked_ = design_.checked;
  visible_ = design_.visible;
  for (auto& child : children_) child->restoreDesign();
}

}  // namespace zk::ui
