#include <gtest/gtest.h>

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

TEST(HeadlessScreenPicture, ServesACopyOfThePictureTheTestSetAndRecordsWhoSteppedAside) {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  MagnifierForm form{desktop};
  ui::Form* const aside[] = {&form};
  EXPECT_FALSE(backend.takeScreenPicture(aside)) << "no screen set";
  backend.screenPicture = Picture::Filled(3, 2, 0xABCDEF);
  backend.screenPicture->set(2, 1, 0x000001);
  std::optional<Picture> taken = backend.takeScreenPicture({});
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->width(), 3);
  EXPECT_EQ(taken->view().at(0, 0), 0xABCDEFu);
  EXPECT_EQ(taken->view().at(2, 1), 0x000001u);
  EXPECT_NE(taken->pixels(), backend.screenPicture->pixels());
  ASSERT_EQ(backend.picturesTaken.size(), 2u);
  EXPECT_EQ(backend.picturesTaken[0], std::vector<std::string>{"frmMagnifier"});
  EXPECT_TRUE(backend.picturesTaken[1].empty());
}

}  // namespace
}  // namespace zk
