#include "platform/services.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/twips.h"
#include "platform/ui/sketch.h"

namespace zk {

std::optional<std::string> Services::environmentVariable(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

double Services::randomUnit() {
  static std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

LocalTime Services::localTime() const {
  const std::time_t now = std::time(nullptr);
  // One thread asks, so the shared result of localtime is safe here.
  const std::tm* t = std::localtime(&now);
  if (!t) return {};
  return {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

Monitor PrimaryScreenMonitor(const ScreenMetrics& screen) {
  const PixelRect all{0, 0, screen.widthPx, screen.heightPx};
  Monitor primary;
  primary.bounds = all;
  primary.workArea = all;
  primary.dpi = TwipsToPixels(1440, screen.twipsPerPixelX);
  primary.primary = true;
  return primary;
}

void Services::describeMonitors(MonitorList&) const {}

MonitorList Services::monitors() const { return {PrimaryScreenMonitor(screen())}; }

// The system's default: four pixels either way.
PixelPoint Services::dragDistance() const { return {4, 4}; }

std::optional<HttpResponse> Services::httpGet(const HttpRequest&) { return std::nullopt; }

std::optional<Picture> Services::takeScreenPicture(const std::vector<PixelRect>&) { return std::nullopt; }
bool Services::stepAside(ui::Form&) { return false; }
void Services::comeBack(ui::Form&) {}

std::optional<Picture> Services::drawPicture(const PictureView&, PixelRect, ScreenPixel,
                                             const std::vector<ui::SketchItem>&, PixelPoint) {
  return std::nullopt;
}
EncodedImage Services::encodePng(const PictureTile&) { return {ImageFault::NoEncoder, {}}; }
bool Services::clipboardSetImage(const PictureTile&, const std::string&) { return false; }
std::string Services::picturesFolder() const { return {}; }

}  // namespace zk
