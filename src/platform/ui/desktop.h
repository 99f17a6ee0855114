#pragma once

#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/window_system.h"

namespace zk::ui {

// The set of the program's forms on one backend.
class Desktop {
 public:
  Desktop(WindowSystem& windows, Services& services) : windows_(windows), services_(services) {}

  WindowSystem& windows() const { return windows_; }
  Services& services() const { return services_; }

  // True while a form of exactly this name (case-sensitive) is loaded.
  bool isFormLoaded(const std::string& name) const;
  // Number of loaded forms; the program ends when none is left.
  int loadedCount() const;
  // The program is ending: its main window, the one form that may refuse
  // to close, is running its close query (the shutdown) or is gone.
  bool ending() const;

  void registerForm(Form* f) { forms_.push_back(f); }
  void unregisterForm(Form* f);
  const std::vector<Form*>& forms() const { return forms_; }

 private:
  WindowSystem& windows_;
  Services& services_;
  std::vector<Form*> forms_;
};

}  // namespace zk::ui
