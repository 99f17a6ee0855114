#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"

namespace zk {
namespace {

class MagnifierForm : public ui::Form {
 public:
  explicit MagnifierForm(ui::Desktop& d) : ui::Form(d, "frmMagnifier"), box(*this, "picBox") {
    finishDesign();
  }
  ui::PictureBox box;
};

struct PictureBoxModel : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  MagnifierForm form{desktop};
  std::shared_ptr<const Picture> picture = std::make_shared<const Picture>(Picture::Filled(4, 3, 0x123456));

  PictureBoxModel() { form.load(); }
  ui::PictureBoxView viewAt(int x, int y) {
    ui::PictureBoxView view;
    view.source = {x, y};
    view.cellSize = 8;
    return view;
  }
};

TEST_F(PictureBoxModel, DrawsOnceForEachChangeAndNotForTheSameView) {
  form.box.setPicture(picture);
  form.box.setView(viewAt(1, 2));
  form.box.setView(viewAt(1, 2));
  form.box.setPicture(picture);
  const auto& draws = backend.drawsOf(form.box);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].picture, picture.get());
  EXPECT_EQ(draws[1].view.source, (PixelPoint{1, 2}));
  ui::PictureBoxView withLine = viewAt(1, 2);
  withLine.lines.push_back({0, 0, 3, 0, 1, 0xFF00FF});
  form.box.setView(withLine);
  withLine.lines[0].colour = 0x0000FF;
  form.box.setView(withLine);
  ASSERT_EQ(draws.size(), 4u) << "a line's move or colour is a change";
  EXPECT_EQ(draws[3].view.lines[0].colour, 0x0000FFu);
}

TEST_F(PictureBoxModel, LetsGoOfItsPictureWhenToldAndStartsWithoutOneAtEveryLoad) {
  form.box.setPicture(picture);
  EXPECT_EQ(picture.use_count(), 2);
  form.box.setPicture(nullptr);
  EXPECT_EQ(picture.use_count(), 1);
  form.box.setPicture(picture);
  form.unload();
  form.load();
  EXPECT_EQ(form.box.picture(), nullptr);
}

// A picture of 4 x 3 pixels named by letters, row by row; '.' beyond it.
TEST(PictureBoxCells, CopyThePixelsOfTheCellsThatShowAndTheOutsideColourBeyondEachEdge) {
  const char* rows[] = {"abcd", "efgh", "ijkl"};
  Picture picture = Picture::Filled(4, 3, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) picture.set(x, y, static_cast<ScreenPixel>(rows[y][x]) | 0xAB000000u);
  struct Case {
    const char* what;
    PixelPoint source, cellOrigin;
    int cellSize, width, height;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"inside", {1, 1}, {0, 0}, 1, 3, 2, {"fgh", "jkl"}},
      {"left of and above", {0, 0}, {2, 1}, 1, 5, 2, {".....", "..abc"}},
      {"right of and below", {3, 2}, {0, 0}, 1, 3, 2, {"l..", "..."}},
      {"wider than the picture", {0, 1}, {1, 0}, 1, 6, 1, {".efgh."}},
      {"all beyond", {10, 10}, {0, 0}, 1, 2, 2, {"..", ".."}},
      {"cells of two cut at both edges", {1, 0}, {1, 0}, 2, 6, 2, {"abcd"}},
      {"a cell size below one counts as one", {2, 2}, {1, 0}, 0, 3, 1, {"jkl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::PictureBoxView view;
    view.source = c.source;
    view.cellOrigin = c.cellOrigin;
    view.cellSize = c.cellSize;
    const ui::PictureBoxCells cells = ui::CellsOf(view, c.width, c.height);
    ASSERT_EQ(cells.y.count(), static_cast<int>(c.shown.size()));
    ASSERT_EQ(cells.x.count(), static_cast<int>(c.shown[0].size()));
    std::vector<ScreenPixel> out(c.shown.size() * c.shown[0].size(), 0xFFFFFFFF);
    ui::CopyShownPixels(cells, picture.view(), '.', out.data());
    std::vector<std::string> shown;
    for (std::size_t row = 0; row < c.shown.size(); ++row) {
      std::string text;
      for (std::size_t column = 0; column < c.shown[0].size(); ++column) {
        const ScreenPixel p = out[row * c.shown[0].size() + column];
        text += p <= 0x7F ? static_cast<char>(p) : '?';  // the unused byte left in, or nothing written
      }
      shown.push_back(text);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(HeadlessScreenPicture, ServesACopyOfThePictureTheTestSetAndRecordsWhoWasAside) {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  MagnifierForm form{desktop};
  ASSERT_TRUE(backend.stepAside(form));
  const std::vector<PixelRect> screen{{0, 0, 3, 2}};
  EXPECT_FALSE(backend.takeScreenPicture(screen)) << "no screen set";
  backend.comeBack(form);
  backend.screenPicture = Picture::Filled(3, 2, 0xABCDEF);
  backend.screenPicture->set(2, 1, 0x000001);
  std::optional<Picture> taken = backend.takeScreenPicture(screen);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->view().bounds(), screen[0]);
  EXPECT_EQ(taken->view().at(0, 0), 0xABCDEFu);
  EXPECT_EQ(taken->view().at(2, 1), 0x000001u);
  EXPECT_NE(taken->tiles()[0].pixels, backend.screenPicture->tiles()[0].pixels);
  ASSERT_EQ(backend.picturesTaken.size(), 2u);
  EXPECT_EQ(backend.picturesTaken[0], std::vector<std::string>{"frmMagnifier"});
  EXPECT_TRUE(backend.picturesTaken[1].empty());
  backend.failSteppingAside = {"frmMagnifier"};
  EXPECT_FALSE(backend.stepAside(form));
  EXPECT_TRUE(backend.steppedAside.empty());
}

TEST(HeadlessScreenPicture, CutsATileForEachAreaAskedForBlackWhereTheScreenHasNoneAndRecordsTheAreas) {
  HeadlessBackend backend;
  // Two screens, 4 x 2 at (-4, 0) and 3 x 3 at (0, 0); each pixel holds its place.
  backend.screenPicture = Picture::Filled({{-4, 0, 0, 2}, {0, 0, 3, 3}}, 0);
  for (const PictureTile& tile : backend.screenPicture->tiles())
    for (int y = tile.bounds.top; y < tile.bounds.bottom; ++y)
      for (int x = tile.bounds.left; x < tile.bounds.right; ++x)
        backend.screenPicture->set(x, y, static_cast<ScreenPixel>((x + 8) * 16 + y + 1));
  const std::vector<PixelRect> areas{{-2, 0, 2, 3}, {1, 1, 3, 3}};
  const std::optional<Picture> taken = backend.takeScreenPicture(areas);
  ASSERT_TRUE(taken);
  ASSERT_EQ(taken->tiles().size(), 2u);
  EXPECT_EQ(taken->tiles()[0].bounds, areas[0]);
  EXPECT_EQ(taken->tiles()[1].bounds, areas[1]);
  const PictureView view = taken->view();
  struct Case {
    PixelPoint at;
    bool contained;
    ScreenPixel pixel;
  };
  const Case cases[] = {
      {{-2, 0}, true, (-2 + 8) * 16 + 1},  // from the left screen
      {{1, 2}, true, (1 + 8) * 16 + 3},    // from the right one
      {{-1, 2}, true, 0},                  // below the left screen: black
      {{-3, 0}, false, 0},                 // in no area asked for
      {{2, 0}, false, 0},
      {{2, 2}, true, (2 + 8) * 16 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    ASSERT_EQ(view.contains(c.at.x, c.at.y), c.contained);
    if (c.contained) {
      EXPECT_EQ(view.at(c.at.x, c.at.y), c.pixel);
    }
  }
  EXPECT_EQ(backend.picturedAreas, std::vector<std::vector<PixelRect>>{areas});
}

}  // namespace
}  // namespace zk
