// The picture's save beside its floor, in one run: the program draws the
// screen's picture with kept measurements on it through the sketch painter,
// encodes it as PNG through WIC's own class factory and writes it the safe
// way (a temporary file, flushed, then put in place); the floor
// (png_floor.c) hands the same bitmap to WIC's PNG encoder through COM,
// writing straight into the file. Rounds alternate; the median and the
// least of each and the ratio of the medians are printed for a 1920 x 1080
// and a 4480 x 1440 area.
//
// Usage: zelkora_picture_save_bench.exe [ROUNDS=7]

#include <windows.h>
// clang-format off
#include <objbase.h>  // after <windows.h>, which leaves it out lean
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "platform/ui/sketch.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"
#include "png_floor.h"

namespace {

using zk::PixelRect;
using zk::ScreenPixel;

// Something like a desktop: flat panels and a gradient, a band of fine
// detail (text, photos) a third of the height, so the encoder has both kinds.
zk::Picture ScreenLike(const PixelRect& area) {
  zk::Picture p = zk::Picture::Filled({area}, 0);
  const zk::PictureTile& t = p.tiles()[0];
  unsigned state = 2463534242u;
  const int width = area.right - area.left, height = area.bottom - area.top;
  for (int y = 0; y < height; ++y) {
    auto* row = const_cast<ScreenPixel*>(t.row(area.top + y));
    for (int x = 0; x < width; ++x) {
      if (y > height / 3 && y < 2 * height / 3 && (x / 64) % 3 != 0) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        row[x] = (state & 7) ? 0xF0F0F0 : state & 0xFFFFFF;
      } else {
        row[x] = zk::PixelOfRgb(x * 255 / width, 0x80, (x / 200 + y / 150) % 2 ? 0xE0 : 0x30);
      }
    }
  }
  return p;
}

// Twenty kept distances with their labels, spread over the area.
std::vector<zk::ui::SketchItem> KeptItems(const PixelRect& area) {
  std::vector<zk::ui::SketchItem> items;
  const int width = area.right - area.left, height = area.bottom - area.top;
  for (int i = 0; i < 20; ++i) {
    const int x = width * (i % 5) / 5 + 40, y = height * (i / 5) / 4 + 40;
    zk::ui::SketchItem item;
    item.id = i + 1;
    item.segments = {{{x, y}, {x + 200, y + 60}, 1, 0x0000FF}, {{x, y - 6}, {x, y + 6}, 1, 0x0000FF}};
    item.plates = {{{x + 210, y + 50, x + 320, y + 70}, std::to_string(i + 1) + "  209.0 [Pixel]"}};
    items.push_back(std::move(item));
  }
  return items;
}

struct Figures {
  std::vector<double> ms;
  double median() {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }
  double least() { return *std::min_element(ms.begin(), ms.end()); }
};

double Ms(zk::bench::Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(zk::bench::Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  zk::win32::Win32Backend backend;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = temp;
  const std::string programPath = zk::win32::Narrow(folder + L"zelkora-bench-program.png");
  const std::wstring floorPath = folder + L"zelkora-bench-floor.png";

  const PixelRect areas[] = {{0, 0, 1920, 1080}, {-2560, 0, 1920, 1440}};
  std::printf("picture save, %d rounds alternating, ms: median (least)\n", rounds);
  for (const PixelRect& area : areas) {
    const zk::Picture screen = ScreenLike(area);
    const std::vector<zk::ui::SketchItem> items = KeptItems(area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    Figures program, floor;
    std::size_t programBytes = 0;
    for (int r = 0; r < rounds; ++r) {
      auto start = zk::bench::Clock::now();
      {
        const std::optional<zk::Picture> drawn =
            backend.drawPicture(screen.view(), area, 0x808080, items, {area.left, area.top});
        const zk::EncodedImage png = backend.encodePng(drawn->tiles()[0]);
        if (png.fault != zk::ImageFault::None ||
            backend.replaceFile(programPath, png.bytes) != zk::FileFault::None) {
          std::fprintf(stderr, "the program's save failed\n");
          return 1;
        }
        programBytes = png.bytes.size();
      }
      program.ms.push_back(Ms(start));

      start = zk::bench::Clock::now();
      if (FloorWritePng(screen.tiles()[0].pixels, width, height, floorPath.c_str()) != 0) {
        std::fprintf(stderr, "the floor's save failed\n");
        return 1;
      }
      floor.ms.push_back(Ms(start));
    }
    WIN32_FILE_ATTRIBUTE_DATA floorFile{};
    GetFileAttributesExW(floorPath.c_str(), GetFileExInfoStandard, &floorFile);
    const double p = program.median(), f = floor.median();
    std::printf("%d x %d: program %.1f (%.1f), floor %.1f (%.1f), ratio %.2f; PNG %zu bytes, floor's %lu\n",
                width, height, p, program.least(), f, floor.least(), p / f, programBytes,
                static_cast<unsigned long>(floorFile.nFileSizeLow));
  }
  DeleteFileW(floorPath.c_str());
  DeleteFileW(zk::win32::Widen(programPath).c_str());
  return 0;
}
