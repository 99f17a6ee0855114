#pragma once

#include <memory>

#include "platform/services.h"
#include "platform/window_system.h"

namespace zk {

namespace ui {
class Desktop;
}

// One window system: the view of the ui model, the system services and the
// event loop. The build links exactly one backend; CreateBackend() is
// defined by it.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual WindowSystem& windows() = 0;
  virtual Services& services() = 0;
  // Runs the event loop until no form is loaded; returns the exit code.
  virtual int run(ui::Desktop& desktop) = 0;
};

std::unique_ptr<Backend> CreateBackend();

}  // namespace zk
