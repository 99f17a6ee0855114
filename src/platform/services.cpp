#include "platform/services.h"

#include <chrono>
#include <cstdlib>
#include <random>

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

std::optional<HttpResponse> Services::httpGet(const HttpRequest&) { return std::nullopt; }

std::optional<Picture> Services::takeScreenPicture(std::span<ui::Form* const>) { return std::nullopt; }

}  // namespace zk
