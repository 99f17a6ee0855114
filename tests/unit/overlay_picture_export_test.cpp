/*
 * Checks the overlay's picture export from the choice of area through to the bytes saved or
 * copied. The first tests call the area and file name functions directly; the rest drive an
 * overlay session over a headless backend that records drawings, dialogs, messages, beeps and the
 * clipboard. A test first prepares the backend's screen picture and monitors, then opens the
 * overlay, then puts items on the sketch or clicks markers, and last sends a key or a menu choice.
 * Expected pixels come from a pattern computed from the coordinates, so they can be checked
 * without an image file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "overlay/kept_measurements/picture_area.h"
#include "overlay/kept_measurements/picture_export.h"
#include "overlay/menu_rules.h"
#include "overlay_fixture.h"
#include "program/markers.h"
#include "temp_dir.h"

namespace zk {
namespace {

// A bit of the shift argument that key and mouse handlers take; Shift is 1 and Alt is 4 in the
// same mask.
constexpr int kCtrl = 2;
// The fill expected where the picture's box lies on no monitor. Its three channels are equal, so
// it reads the same in either channel order.
constexpr ScreenPixel kGrey = 0x808080;

// The margin is 40 pixels on each side, and rectangles are half-open: right and bottom are the
// first pixels outside. The item {10, 1060, 50, 1079} grows to {-30, 1020, 90, 1119} and is cut to
// {0, 1020, 90, 1080} by the primary.
TEST(PictureArea, FramesWhatIsDrawnWithinTheScreensTheOverlayCovers) {
  const PixelRect primary{0, 0, 1920, 1080};
  // A taller monitor left of the primary, and one right of it past a gap.
  const PixelRect left{-2560, -360, 0, 1080};
  // The gap spans x 1920 to 2019. An item at 1950 to 1990 grows to 1910 to 2030 and overlaps both
  // screens, so its box stands. One at 1960 to 1980 grows to 1920 to 2020, which only touches
  // their edges; that counts as no overlap and gives the box of all the covered screens.
  const PixelRect right{2020, 0, 3300, 720};
  struct Case {
    const char* name;
    std::vector<PixelRect> covered;
    std::vector<PixelRect> drawn;
    PixelRect area;
  } cases[] = {
      {"nothing drawn: the whole screen", {primary}, {}, primary},
      {"nothing drawn on three screens: their box", {primary, left, right}, {}, {-2560, -360, 3300, 1080}},
      {"one item, the margin round it", {primary}, {{100, 200, 300, 260}}, {60, 160, 340, 300}},
      {"items apart: one box round them all",
       {primary},
       {{100, 100, 110, 110}, {500, 600, 520, 700}},
       {60, 60, 560, 740}},
      {"at a corner: cut at the screen's edges", {primary}, {{10, 1060, 50, 1079}}, {0, 1020, 90, 1080}},
      {"across the seam of two screens", {left, primary}, {{-30, 500, 30, 510}}, {-70, 460, 70, 550}},
      {"on the shorter of two: not below it",
       {left, primary},
       {{1000, 1050, 1100, 1070}},
       {960, 1010, 1140, 1080}},
      {"near the top of the shorter: the taller's pixels above it count",
       {left, primary},
       {{-20, 10, 20, 30}},
       {-60, -30, 60, 70}},
      {"over a gap: the gap is inside",
       {primary, right},
       {{1900, 100, 1910, 110}, {2030, 100, 2040, 110}},
       {1860, 60, 2080, 150}},
      {"only in the gap, its margin reaching both",
       {primary, right},
       {{1950, 300, 1990, 310}},
       {1910, 260, 2030, 350}},
      {"only in the gap, its margin reaching neither: the whole covered area",
       {primary, right},
       {{1960, 300, 1980, 310}},
       {0, 0, 3300, 1080}},
      {"drawn on no covered screen: the whole covered area", {primary}, {{5000, 5000, 5010, 5010}}, primary},
      {"empty bounds are nothing drawn", {primary}, {{}}, primary},
      {"no screen covered: nothing", {}, {{0, 0, 10, 10}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureArea(c.covered, c.drawn), c.area);
  }
}

// The moment is given as year, month, day, hour, minute, second. The first case has a single digit
// in month, hour, minute and second, so a missing zero would shorten the name.
TEST(PictureFileName, IsTheProgramsNameAndTheMomentWithLeadingZeros) {
  EXPECT_EQ(PictureFileName({2025, 1, 31, 9, 5, 0}), "Zelkora-20250131-090500.png");
  EXPECT_EQ(PictureFileName({2026, 12, 9, 23, 59, 58}), "Zelkora-20261209-235958.png");
}

// A screen whose every pixel differs from its neighbours, so a pixel read
// from anywhere but its own place shows.
ScreenPixel PatternAt(int x, int y) {
  // Red and green hold the low bytes of x and y, and blue holds the high parts: (1919, 700) gives
  // 0x7F, 0xBC and 7 * 16 + 2 = 0x72. No two points share a value while both coordinates stay from
  // 0 to 4095, which covers the areas used here.
  return PixelOfRgb(x & 0xFF, y & 0xFF, ((x >> 8) * 16 + (y >> 8)) & 0xFF);
}

// The areas become the picture's own tiles, so a gap between two monitors belongs to none of them.
// Right and bottom are excluded from the loops, as in the rectangles themselves.
Picture PatternOver(const std::vector<PixelRect>& areas) {
  Picture p = Picture::Filled(areas, 0);
  for (const PixelRect& a : areas)
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) p.set(x, y, PatternAt(x, y));
  return p;
}

// A kept distance as the overlay's sketch holds one: its line and a plate.
ui::SketchItem KeptDistance(int id, PixelPoint a, PixelPoint b, PixelRect plate) {
  ui::SketchItem item;
  item.id = id;
  item.segments = {{a, b, 1, 0x0000FF}};
  item.plates = {{plate, "301.0 [Pixel]", 0xFFFFFF, 0x202020, 3, 1.0}};
  return item;
}

// The screen picture and the Pictures folder are set in the constructor because the overlay takes
// its picture when it opens; a test that wants another screen replaces it before open(). The
// Pictures folder is only a path and is not created, so the temporary folder starts out empty.
struct PictureSession : OverlaySession {
  TempDir dir;

  PictureSession() {
    backend.screenPicture = PatternOver({{0, 0, 1920, 1080}});
    backend.picturesFolderPath = Utf8String(dir.path / "Pictures");
  }
  std::string pathIn(const std::string& name) const { return Utf8String(dir.path / name); }
  // Needs at least one picture drawn already, since it reads the back of the list.
  const HeadlessBackend::PictureDrawing& lastDrawing() const { return backend.picturesDrawn.back(); }
  void key(int keyCode, int shift) { app.frmScale.onKeyDown(keyCode, shift); }
  // The choice is queued before the menu is shown, because showing the menu is what takes the next
  // queued choice.
  void chooseFromMenu(const std::string& item) {
    backend.popupChoices.push_back(item);
    ShowOverlayMenu(app);
  }
};

// Binary mode keeps the PNG bytes from newline translation, which would break the comparison with
// the encoded image. A file that cannot be opened reads as an empty string.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at the folder's direct entries only. Their order is unspecified, so comparisons with a
// list suit folders of at most one entry.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(Utf8String(entry.path().filename()));
  return names;
}

// The left edge is 400 - 1 - 40 = 359 from the line, the top 290 - 40 = 250 and the right 820 + 40
// = 860 from the plate, and the bottom 620 + 1 + 40 = 661 from the marker. Both kinds of item
// therefore have to count for the area to match.
TEST(PictureExport, DrawsTheKeptMeasurementsAndTheMarkersShownOverTheirBoxAndMargin) {
  PictureSession s;
  s.open();
  const ui::SketchItem kept = KeptDistance(1, {400, 300}, {700, 300}, {720, 290, 820, 310});
  s.app.frmScale.skKept.setItems({kept});
  s.click(500, 600);  // marker 0
  s.key(kKeyCopyPicture, kCtrl);

  ASSERT_EQ(s.backend.picturesDrawn.size(), 1u);
  const HeadlessBackend::PictureDrawing& d = s.lastDrawing();
  // The box of the items' bounds (a pixel beyond each stroke's end; the
  // marker's bars reach 20 pixels, 300 twips, each way of its point) and
  // the margin round it.
  EXPECT_EQ(d.area, (PixelRect{359, 250, 860, 661}));
  EXPECT_EQ(d.outside, kGrey);
  EXPECT_EQ(d.itemsOrigin, (PixelPoint{0, 0}));
  ASSERT_EQ(d.items.size(), 2u);
  EXPECT_EQ(d.items[0], kept);
  // The colour is read from the marker's own line, so the check holds whichever colour the marker
  // has at that moment.
  const ui::Colour markerColour = s.app.frmScale.lx[0].borderColor();
  EXPECT_EQ(d.items[1].segments, (std::vector<ui::SketchSegment>{{{480, 600}, {520, 600}, 1, markerColour},
                                                                 {{500, 580}, {500, 620}, 1, markerColour}}));
  EXPECT_TRUE(d.items[1].plates.empty());
  // The marker's item needs an id of its own, as it shares one list with the kept items.
  EXPECT_NE(d.items[1].id, kept.id);
}

// The clipboard starts with text so that its removal can be seen. The area's left is 100 - 1 - 40
// = 59 and its right is 260 + 40 = 300.
TEST(PictureExport, CopyPutsTheUntintedScreenWithTheDrawingOnTheClipboardInPlaceOfItsText) {
  PictureSession s;
  s.backend.clipboard = "301.0 [Pixel]";
  s.open();
  s.app.frmScale.skKept.setItems({KeptDistance(1, {100, 100}, {200, 100}, {210, 90, 260, 110})});
  s.chooseFromMenu("mnuCopyPicture");

  ASSERT_TRUE(s.backend.clipboardImage);
  EXPECT_FALSE(s.backend.clipboard);
  const HeadlessBackend::ClipboardImage& image = *s.backend.clipboardImage;
  const PixelRect area{59, 50, 300, 150};
  ASSERT_EQ(image.bounds, area);
  const int width = area.right - area.left;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // Only the plate is expected to differ from the screen. The headless drawing fills plates
      // but paints no strokes, so the pixels along the line at y 100 still show the pattern.
      const bool onPlate = x >= 210 && x < 260 && y >= 90 && y < 110;
      const ScreenPixel expected = onPlate ? PixelOfColour(0x202020) : PatternAt(x, y);
      // Rows are 241 pixels wide and stored top to bottom, so (59, 51) is at index 241. The
      // assertion ends the test at the first wrong pixel instead of reporting up to 24100 of them.
      ASSERT_EQ(image.pixels[static_cast<std::size_t>((y - area.top) * width + x - area.left)], expected)
          << x << "," << y;
    }
  }
  // The PNG beside it is the same image.
  EXPECT_EQ(image.png, HeadlessBackend::HeadlessPng({image.bounds, image.pixels.data()}));
}

// With no bounds to frame, the area falls back to the covered screen, and the picture is still
// drawn, with an empty item list.
TEST(PictureExport, WithNothingKeptAndNoMarkerTheWholeCoveredScreenIsThePicture) {
  PictureSession s;
  s.open();
  s.key(kKeyCopyPicture, kCtrl);
  ASSERT_TRUE(s.backend.clipboardImage);
  EXPECT_EQ(s.backend.clipboardImage->bounds, (PixelRect{0, 0, 1920, 1080}));
  EXPECT_TRUE(s.lastDrawing().items.empty());
}

TEST(PictureExport, WhereTheBoxLeavesEveryMonitorThePixelsAreGrey) {
  PictureSession s;
  // The primary, and a shorter monitor right of it past a 100-pixel gap.
  s.backend.monitorList = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
                           {{2020, 0, 3300, 720}, {2020, 0, 3300, 720}, 96, false}};
  s.backend.screenPicture = PatternOver({{0, 0, 1920, 1080}, {2020, 0, 3300, 720}});
  // The screen choice and the monitor list have to be set before open(), which settles the screens
  // the overlay covers.
  s.app.options.screens = ScreenChoice::All;
  s.open();
  s.app.frmScale.skKept.setItems({KeptDistance(1, {1900, 700}, {2100, 700}, {2110, 690, 2150, 710})});
  s.key(kKeyCopyPicture, kCtrl);

  ASSERT_TRUE(s.backend.clipboardImage);
  const HeadlessBackend::ClipboardImage& image = *s.backend.clipboardImage;
  ASSERT_EQ(image.bounds, (PixelRect{1859, 650, 2190, 750}));
  // Turns screen coordinates into an index from the picture's corner (1859, 650), with rows of 331
  // pixels.
  const auto at = [&](int x, int y) {
    return image.pixels[static_cast<std::size_t>((y - 650) * (2190 - 1859) + x - 1859)];
  };
  // The points sit on both sides of each edge: 1919 is the primary's last column and 2020 the
  // right monitor's first, while 719 is that monitor's last row. An edge off by one pixel would
  // fail here.
  EXPECT_EQ(at(1919, 700), PatternAt(1919, 700));
  EXPECT_EQ(at(1920, 700), kGrey);  // the gap
  EXPECT_EQ(at(2019, 700), kGrey);
  EXPECT_EQ(at(2020, 700), PatternAt(2020, 700));
  EXPECT_EQ(at(2100, 719), PatternAt(2100, 719));
  EXPECT_EQ(at(2100, 720), kGrey);  // below the shorter monitor
}

// The folder of the last saved picture is remembered for the next dialog, while the name is built
// afresh from the clock: changing the second to 7 turns 090500 into 090507.
TEST(PictureExport, SaveOffersAPngNamedForTheMomentInThePicturesFolderAndWritesIt) {
  PictureSession s;
  s.open();
  s.app.frmScale.skKept.setItems({KeptDistance(1, {100, 100}, {200, 100}, {210, 90, 260, 110})});
  const std::string first = s.pathIn("first.png");
  s.backend.saveFileAnswers.push_back(first);
  s.chooseFromMenu("mnuSavePicture");

  ASSERT_EQ(s.backend.saveFileRequests.size(), 1u);
  const SaveFileRequest& request = s.backend.saveFileRequests[0];
  EXPECT_EQ(request.title, "画像で保存");
  EXPECT_EQ(request.fileName, "Zelkora-20250131-090500.png");
  EXPECT_EQ(request.folder, s.backend.picturesFolderPath);
  EXPECT_EQ(request.pattern, "*.png");
  EXPECT_EQ(request.defaultExtension, "png");
  EXPECT_NE(request.filterName.find("*.png"), std::string::npos);
  // The file holds what was encoded: the drawn picture.
  s.key(kKeyCopyPicture, kCtrl);
  ASSERT_TRUE(s.backend.clipboardImage);
  EXPECT_EQ(Contents(Utf8Path(first)), s.backend.clipboardImage->png);
  EXPECT_TRUE(s.backend.messages.empty());

  // The next dialog opens where the last picture went, at its own moment.
  s.backend.now.second = 7;
  s.key(kKeySavePicture, kCtrl);
  ASSERT_EQ(s.backend.saveFileRequests.size(), 2u);
  EXPECT_EQ(s.backend.saveFileRequests[1].folder, Utf8String(s.dir.path));
  EXPECT_EQ(s.backend.saveFileRequests[1].fileName, "Zelkora-20250131-090507.png");
}

// No answer is queued, which the headless dialog treats as a cancel. A cancel must not alter the
// remembered folder.
TEST(PictureExport, ACancelledDialogWritesNothing) {
  PictureSession s;
  s.open();
  s.key(kKeySavePicture, kCtrl);
  EXPECT_EQ(s.backend.saveFileRequests.size(), 1u);
  EXPECT_TRUE(NamesIn(s.dir.path).empty());
  EXPECT_TRUE(s.backend.messages.empty());
  // Nothing was chosen: the Pictures folder again.
  s.key(kKeySavePicture, kCtrl);
  EXPECT_EQ(s.backend.saveFileRequests[1].folder, s.backend.picturesFolderPath);
}

// Each case breaks the write in a different way, and the message must give the matching reason:
// permission, free space or a folder in the way. A limit of 100 is too small for the encoded
// picture, and nullopt sets no limit.
TEST(PictureExport, ASaveThatFailsLeavesNoFileAndSaysWhy) {
  struct Case {
    const char* name;
    bool readOnlyFolder;
    std::optional<std::size_t> diskSpace;
    bool nameIsAFolder;
    const char* why;
  } cases[] = {
      {"no access", true, std::nullopt, false, "権限"},
      {"no room", false, 100, false, "空き容量"},
      {"a folder of that name", false, std::nullopt, true, "フォルダー"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureSession s;
    s.open();
    s.backend.failFileWrites = c.readOnlyFolder;
    s.backend.diskSpace = c.diskSpace;
    const std::string path = s.pathIn("picture.png");
    if (c.nameIsAFolder) std::filesystem::create_directory(Utf8Path(path));
    s.backend.saveFileAnswers.push_back(path);
    s.key(kKeySavePicture, kCtrl);

    ASSERT_EQ(s.backend.messages.size(), 1u);
    const std::string& said = s.backend.messages[0].text;
    // rfind with position 0 matches only at the start, so this asks whether the message begins
    // with that sentence.
    EXPECT_EQ(said.rfind("画像を保存できませんでした。", 0), 0u) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    // Nothing beside what was there: no partial file, no temporary one.
    EXPECT_EQ(NamesIn(s.dir.path),
              c.nameIsAFolder ? std::vector<std::string>{"picture.png"} : std::vector<std::string>{});
    // The folder in the way must survive the failed save. In the other cases the path must not
    // exist, which also reads as false.
    EXPECT_EQ(std::filesystem::is_directory(Utf8Path(path)), c.nameIsAFolder);
  }
}

// The encoder is tried before the user is asked for a name: an answer is queued, yet no dialog
// request is recorded. The copy must likewise fail before it clears the clipboard, or the old text
// would be lost.
TEST(PictureExport, WithoutTheImagingComponentBothCommandsSaySoAndChangeNothing) {
  PictureSession s;
  s.backend.failPngEncoder = true;
  s.backend.clipboard = "301.0 [Pixel]";
  s.open();
  s.backend.saveFileAnswers.push_back(s.pathIn("picture.png"));
  s.chooseFromMenu("mnuSavePicture");
  s.chooseFromMenu("mnuCopyPicture");

  ASSERT_EQ(s.backend.messages.size(), 2u);
  EXPECT_EQ(s.backend.messages[0].text, kPictureNoEncoder);
  EXPECT_EQ(s.backend.messages[1].text, kPictureNoEncoder);
  EXPECT_TRUE(s.backend.saveFileRequests.empty());
  EXPECT_TRUE(NamesIn(s.dir.path).empty());
  EXPECT_EQ(s.backend.clipboard, "301.0 [Pixel]");
  EXPECT_FALSE(s.backend.clipboardImage);
  // The rest of the overlay works on: key C still copies a colour.
  s.backend.cursor = {3, 4};
  // The same key without Ctrl needs no encoder. The pattern at (3, 4) is red 3, green 4, blue 0,
  // hence #030400.
  s.key(kKeyCopyPicture, 0);
  EXPECT_EQ(s.backend.clipboard, "#030400");
}

// The Ctrl presses come first, so an image is already on the clipboard when the plain key replaces
// it with the colour text. The save dialog count stays at 1 through the plain presses.
TEST(PictureExport, TheKeysNeedCtrlAndLeaveSnappingAndTheColourToThePlainKeys) {
  PictureSession s;
  s.open();
  s.backend.cursor = {3, 4};
  const bool snapping = s.app.options.snapToEdges;
  s.key(kKeySavePicture, kCtrl);
  s.key(kKeyCopyPicture, kCtrl);
  EXPECT_EQ(s.backend.saveFileRequests.size(), 1u);
  EXPECT_TRUE(s.backend.clipboardImage);
  EXPECT_EQ(s.app.options.snapToEdges, snapping);

  s.key(kKeySavePicture, 0);
  s.key(kKeyCopyPicture, 0);
  EXPECT_EQ(s.backend.saveFileRequests.size(), 1u);
  EXPECT_NE(s.app.options.snapToEdges, snapping);
  EXPECT_EQ(s.backend.clipboard, "#030400");
  EXPECT_FALSE(s.backend.clipboardImage);
}

TEST(PictureExport, TheMenuOffersBothWhileTheOverlayHasAPictureOfTheScreen) {
  for (const bool pictured : {true, false}) {
    SCOPED_TRACE(pictured ? "a picture" : "the system gave none");
    PictureSession s;
    // The picture is removed before open(), so the overlay starts without one.
    if (!pictured) s.backend.screenPicture.reset();
    s.open();
    RebuildOverlayMenu(s.app);
    EXPECT_EQ(s.app.frmMnu.mnuSavePicture.enabled(), pictured);
    EXPECT_EQ(s.app.frmMnu.mnuCopyPicture.enabled(), pictured);
    // The keys cannot act either: a beep, and nothing asked of the system.
    const int beeps = s.backend.beeps;
    s.key(kKeyCopyPicture, kCtrl);
    EXPECT_EQ(s.backend.beeps, beeps + (pictured ? 0 : 1));
    EXPECT_EQ(s.backend.picturesDrawn.size(), pictured ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zk
