#include "platform/ui/desktop.h"

#include <algorithm>

namespace zk::ui {

bool Desktop::isFormLoaded(const std::string& name) const {
  return std::any_of(forms_.begin(), forms_.end(),
                     [&](const Form* f) { return f->loaded() && f->name() == name; });
}

int Desktop::loadedCount() const {
  return static_cast<int>(
      std::count_if(forms_.begin(), forms_.end(), [](const Form* f) { return f->loaded(); }));
}

bool Desktop::ending() const {
  return std::any_of(forms_.begin(), forms_.end(),
                     [](const Form* f) { return f->canCancelClose && f->closing(); });
}

void Desktop::unregisterForm(Form* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
}

}  // namespace zk::ui
