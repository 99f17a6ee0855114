/*
 * Checks what ParseEdid makes of a monitor's EDID bytes and its resolution: the image size, maker,
 * product code, serial number and name. The helpers fill in an EdidBlock, its bytes() builds the
 * raw block with a valid checksum, and the tests hand that to the parser. A test that patches the
 * bytes afterwards has to correct byte 127 as well, unless a wrong checksum is what it is after.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/edid.h"
#include "unit/edid_bytes.h"

namespace zk {
namespace {

EdidBlock Projector() {
  EdidBlock b;
  b.maker = "EPS";
  b.productCode = 0x0A29;
  b.serialNumber = 0x01010101;
  b.serialText = "";
  b.name = "EPSON PJ";
  b.timingWidthMm = b.timingHeightMm = 0;
  b.basicWidthCm = b.basicHeightCm = 0;
  return b;
}

// The basic size stays at 160 x 90 cm whatever the timing says, so a case can show when the parser
// falls back to it. The one extension makes bytes() 256 bytes long instead of 128.
EdidBlock Tv(int timingWidthMm, int timingHeightMm) {
  EdidBlock b;
  b.maker = "SAM";
  b.productCode = 0x0F9C;
  b.serialNumber = 0;
  b.serialText = "";
  b.name = "SAMSUNG";
  b.timingWidthMm = timingWidthMm;
  b.timingHeightMm = timingHeightMm;
  b.basicWidthCm = 160;
  b.basicHeightCm = 90;
  b.extensions = 1;
  return b;
}

// Changes a copy, so a block passed in, such as dummyFirst, keeps its own sizes. Passing {} starts
// from the default monitor.
EdidBlock With(EdidBlock b, int timingWidthMm, int timingHeightMm, int basicWidthCm, int basicHeightCm) {
  b.timingWidthMm = timingWidthMm;
  b.timingHeightMm = timingHeightMm;
  b.basicWidthCm = basicWidthCm;
  b.basicHeightCm = basicHeightCm;
  return b;
}

// A size is believed by its pixels per inch, pixels * 25.4 / mm, from 20 up to 1000. A timing of
// 16 x 9 mm at 1920 pixels would give 3048, so the basic 160 cm is taken, which gives 30.48. If
// neither size passes, both sides are 0.
TEST(Edid, TheImageSizeIsTheFirstTimingsElseTheBasicOneAndNoneThatIsNotBelievable) {
  EdidBlock dummyFirst;
  dummyFirst.pixelClock10kHz = 0;  // a first descriptor that is no timing
  struct Case {
    const char* what;
    EdidBlock block;
    int widthPx, heightPx;
    int widthMm, heightMm;
  } cases[] = {
      {"a monitor", EdidBlock{}, 1920, 1200, 518, 324},
      {"the same for a size not known", EdidBlock{}, 0, 0, 518, 324},
      {"the same turned on its side", EdidBlock{}, 1200, 1920, 324, 518},
      {"a projector reporting 0", Projector(), 1920, 1080, 0, 0},
      // 160 x 90 cm is 30 pixels per inch at 1920 x 1080, a large TV's.
      {"a TV of 160 x 90 cm", Tv(1600, 900), 1920, 1080, 1600, 900},
      {"the TV's timing without a size", Tv(0, 0), 3840, 2160, 1600, 900},
      {"the TV at 1024 x 576, 16 pixels per inch", Tv(1600, 900), 1024, 576, 0, 0},
      {"the timing's aspect ratio, not a size", Tv(16, 9), 1920, 1080, 1600, 900},
      {"no timing size", With({}, 0, 0, 52, 32), 1920, 1200, 520, 320},
      {"a timing size in cm", With({}, 52, 32, 52, 32), 3840, 2400, 520, 320},
      {"a first descriptor that is no timing", With(dummyFirst, 0, 0, 52, 32), 1920, 1200, 520, 320},
      {"an aspect ratio for the basic size", With({}, 0, 0, 79, 0), 1920, 1080, 0, 0},
      {"one side of the timing's 0", With({}, 518, 0, 0, 0), 1920, 1200, 0, 0},
      // 1000 pixels per inch: 2540 px on 64.516 mm.
      {"a phone's panel, just believable", With({}, 65, 37, 0, 0), 2540, 1440, 65, 37},
      {"more than 1000 pixels per inch", With({}, 64, 37, 0, 0), 2540, 1440, 0, 0},
      {"exactly 20 pixels per inch", With({}, 127, 127, 0, 0), 100, 100, 127, 127},
      {"fewer than 20 pixels per inch", With({}, 128, 127, 0, 0), 100, 100, 0, 0},
      {"the largest timing size", With({}, 4095, 4095, 0, 0), 7680, 7680, 4095, 4095},
  };
  // The size follows the orientation of the resolution: at 1200 x 1920 the block's 518 x 324 comes
  // back as 324 x 518. At 0 x 0 there is no density to judge by, and the size is returned as
  // reported.
  for (const Case& c : cases) {
    const std::optional<Edid> edid = ParseEdid(c.block.bytes(), c.widthPx, c.heightPx);
    ASSERT_TRUE(edid) << c.what;
    EXPECT_EQ(edid->widthMm, c.widthMm) << c.what;
    EXPECT_EQ(edid->heightMm, c.heightMm) << c.what;
  }
}

TEST(Edid, TheMakerProductSerialNumberAndNameAreRead) {
  struct Case {
    const char* what;
    EdidBlock block;
    Edid read;
  } cases[] = {
      {"a monitor", EdidBlock{}, {"DEL", 0xA0C4, 0x4C4B3031, "7MT0186B1PKL", "DELL U2415"}},
      {"a projector", Projector(), {"EPS", 0x0A29, 0x01010101, "", "EPSON PJ"}},
      {"a TV", Tv(0, 0), {"SAM", 0x0F9C, 0, "", "SAMSUNG"}},
  };
  for (const Case& c : cases) {
    std::optional<Edid> edid = ParseEdid(c.block.bytes(), 0, 0);
    ASSERT_TRUE(edid) << c.what;
    // The expected records leave the sizes out, so they are cleared here before whole records are
    // compared.
    edid->widthMm = edid->heightMm = 0;
    EXPECT_EQ(*edid, c.read) << c.what;
  }

  // The thirteen bytes whole, blanks and what is not printable left out.
  EdidBlock odd;
  // The literal is split because a hex escape takes every hex digit after it: "\x01B" would be one
  // character, not two.
  odd.name =
      "  A\x01"
      "B\xE9  ";
  odd.serialText = "1234567890123";
  const std::optional<Edid> edid = ParseEdid(odd.bytes(), 0, 0);
  ASSERT_TRUE(edid);
  EXPECT_EQ(edid->name, "AB");
  EXPECT_EQ(edid->serialText, "1234567890123");

  // Letters 0 and 27 to 31 are none.
  std::string bytes = EdidBlock{}.bytes();
  // Three letters of 5 bits share these two bytes: 0x10 0xAC holds 4, 5, 12 for D, E, L, and 0x00
  // 0x1F holds 0, 0, 31.
  bytes[8] = 0, bytes[9] = 0x1F;
  // A block's 128 bytes add up to 0 modulo 256. The line above took 0x9D off the sum, so the last
  // byte gets it back.
  bytes[127] = static_cast<char>(bytes[127] + 0x10 + 0xAC - 0x1F);  // "DEL" is 0x10 0xAC
  ASSERT_TRUE(ParseEdid(bytes, 0, 0)) << "the checksum was not mended";
  EXPECT_EQ(ParseEdid(bytes, 0, 0)->maker, "");
}

TEST(Edid, ABlockTooShortWithoutTheHeaderOrWithAWrongChecksumIsNone) {
  const std::string good = EdidBlock{}.bytes();
  std::string noHeader = good;
  // The first byte goes from 0 to 0xFF, and the last one drops by as much, so only the header can
  // be the reason for refusal.
  noHeader[0] = '\xFF', noHeader[127] = static_cast<char>(noHeader[127] - 0xFF);
  std::string badSum = good;
  badSum[60] = static_cast<char>(badSum[60] + 1);
  std::string badLastByte = good;
  badLastByte[127] = static_cast<char>(badLastByte[127] ^ 1);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"one byte short", good.substr(0, 127)},
      {"the header alone", good.substr(0, 8)},
      {"another header, checksum mended", noHeader},
      {"a changed byte", badSum},
      {"a changed checksum", badLastByte},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseEdid(c.bytes, 1920, 1200)) << c.what;

  // Extension blocks are not read: missing, cut short or more, the first
  // block stands.
  EdidBlock tv = Tv(1600, 900);
  const std::string whole = tv.bytes();
  ASSERT_EQ(whole.size(), 256u);
  // The first test asserts that this same block parses at this resolution, so the two sides are
  // not equal merely by both being empty.
  for (const std::string& bytes : {whole, whole.substr(0, 128), whole.substr(0, 200), whole + whole})
    EXPECT_EQ(ParseEdid(bytes, 1920, 1080), ParseEdid(whole, 1920, 1080)) << bytes.size();
}

}  // namespace
}  // namespace zk
