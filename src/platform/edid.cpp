#include "platform/edid.h"

#include <array>
#include <utility>

namespace zk {

namespace {

constexpr std::size_t kBlockSize = 128;
constexpr std::array<unsigned char, 8> kHeader = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
// The four 18-byte descriptors of the block.
constexpr std::size_t kDescriptors[] = {54, 72, 90, 108};
constexpr unsigned char kSerialTag = 0xFF;
constexpr unsigned char kNameTag = 0xFC;
constexpr int kFewestPixelsPerInch = 20;
constexpr int kMostPixelsPerInch = 1000;

class Block {
 public:
  explicit Block(std::string_view bytes) : bytes_(bytes) {}
  unsigned operator[](std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

 private:
  std::string_view bytes_;
};

std::string MakerOf(const Block& b) {
  const unsigned packed = (b[8] << 8) | b[9];
  std::string maker;
  for (const int shift : {10, 5, 0}) {
    const unsigned letter = (packed >> shift) & 0x1F;
    if (letter < 1 || letter > 26) return {};
    maker += static_cast<char>('A' + letter - 1);
  }
  return maker;
}

// A display descriptor's 13 bytes of text: ended by a line feed, padded
// with blanks; what is not printable ASCII is left out.
std::string DescriptorText(const Block& b, std::size_t at) {
  std::string text;
  for (std::size_t i = at + 5; i < at + 18; ++i) {
    const unsigned c = b[i];
    if (c == 0x0A || c == 0x00) break;
    if (c >= 0x20 && c < 0x7F) text += static_cast<char>(c);
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsTiming(const Block& b, std::size_t at) { return b[at] != 0 || b[at + 1] != 0; }

struct Size {
  int width = 0;
  int height = 0;
};

// Turned to lie like the picture: a monitor turned on its side reports the
// size of its panel standing.
Size Oriented(Size mm, int widthPx, int heightPx) {
  const bool wideMm = mm.width > mm.height, tallMm = mm.width < mm.height;
  const bool widePx = widthPx > heightPx, tallPx = widthPx < heightPx;
  if ((wideMm && tallPx) || (tallMm && widePx)) std::swap(mm.width, mm.height);
  return mm;
}

bool Believable(int mm, int px) {
  if (mm <= 0) return false;
  if (px <= 0) return true;
  // px / (mm / 25.4) within the bounds, in integers: 254 px against 10 mm.
  const long long scaled = 254LL * px;
  return scaled >= 10LL * kFewestPixelsPerInch * mm && scaled <= 10LL * kMostPixelsPerInch * mm;
}

bool Believable(Size mm, int widthPx, int heightPx) {
  return Believable(mm.width, widthPx) && Believable(mm.height, heightPx);
}

}  // namespace

std::optional<Edid> ParseEdid(std::string_view bytes, int widthPx, int heightPx) {
  if (bytes.size() < kBlockSize) return std::nullopt;
  const Block b(bytes);
  for (std::size_t i = 0; i < kHeader.size(); ++i)
    if (b[i] != kHeader[i]) return std::nullopt;
  unsigned sum = 0;
  for (std::size_t i = 0; i < kBlockSize; ++i) sum += b[i];
  if (sum % 256 != 0) return std::nullopt;

  Edid edid;
  edid.maker = MakerOf(b);
  edid.productCode = static_cast<std::uint16_t>(b[10] | (b[11] << 8));
  edid.serialNumber = b[12] | (b[13] << 8) | (b[14] << 16) | (static_cast<std::uint32_t>(b[15]) << 24);

  std::optional<Size> timingSize;
  for (const std::size_t at : kDescriptors) {
    if (IsTiming(b, at)) {
      if (!timingSize)
        timingSize = Size{static_cast<int>(b[at + 12] | ((b[at + 14] & 0xF0) << 4)),
                          static_cast<int>(b[at + 13] | ((b[at + 14] & 0x0F) << 8))};
      continue;
    }
    if (b[at + 2] != 0) continue;
    const unsigned tag = b[at + 3];
    if (tag == kSerialTag && edid.serialText.empty()) edid.serialText = DescriptorText(b, at);
    if (tag == kNameTag && edid.name.empty()) edid.name = DescriptorText(b, at);
  }

  // A basic size with one side 0 is an aspect ratio, not a size.
  const Size basic{static_cast<int>(b[21]) * 10, static_cast<int>(b[22]) * 10};
  for (const std::optional<Size>& reported : {timingSize, std::optional<Size>(basic)}) {
    if (!reported) continue;
    const Size mm = Oriented(*reported, widthPx, heightPx);
    if (!Believable(mm, widthPx, heightPx)) continue;
    edid.widthMm = mm.width;
    edid.heightMm = mm.height;
    break;
  }
  return edid;
}

}  // namespace zk
