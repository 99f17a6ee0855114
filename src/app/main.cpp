#include "app/startup.h"
#include "app/wiring.h"
#include "platform/backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"

int main() {
  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  zk::App app(desktop);
  zk::WireProgram(app);
  zk::StartProgram(app);
  return backend->run(desktop);
}
