#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace zk::ui {

// Controls of one kind sharing a name, indexed from 0 (lx(0)..lx(3)).
template <class T>
class ControlArray {
 public:
  template <class... Args>
  T& emplace(Args&&... args) {
    items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return *items_.back();
  }
  T& operator[](int i) { return *items_.at(static_cast<size_t>(i)); }
  const T& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
  int size() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace zk::ui
