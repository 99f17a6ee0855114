/*
 * Checks when a text shape is redrawn, and the text measure the headless backend uses in place of
 * a real font. The form is loaded by the fixture, so each change to the plate reaches the backend,
 * which records the text and the plate's rectangle in pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "platform/ui/text_shape.h"

namespace zk {
namespace {

class PlateForm : public ui::Form {
 public:
  explicit PlateForm(ui::Desktop& d) : ui::Form(d, "frmPlate"), plate(*this, "txtPlate") { finishDesign(); }
  ui::TextShape plate;
};

struct TextShapeModel : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  PlateForm form{desktop};

  TextShapeModel() { form.load(); }
};

TEST_F(TextShapeModel, IsDrawnOnceForEachChangeWithItsPlateInPixelsAndNoPlateWhileHidden) {
  form.plate.move(1500, 300, 900, 450);
  form.plate.setText("1440 [Twip]");
  form.plate.setText("1440 [Twip]");
  form.plate.move(1500, 300, 900, 450);
  form.plate.setVisible(false);
  const auto& draws = backend.drawsOf(form.plate);
  ASSERT_EQ(draws.size(), 3u) << "the same text and place are no change";
  // At 15 twips a pixel the move gives left 100, top 20, width 60 and height 30, hence right 160
  // and bottom 50. Hiding later empties the rectangle but keeps the text.
  EXPECT_EQ(draws[0], (HeadlessBackend::TextShapeDraw{"", {100, 20, 160, 50}}));
  EXPECT_EQ(draws[1], (HeadlessBackend::TextShapeDraw{"1440 [Twip]", {100, 20, 160, 50}}));
  EXPECT_EQ(draws[2], (HeadlessBackend::TextShapeDraw{"1440 [Twip]", {}}));
}

TEST_F(TextShapeModel, TheHeadlessExtentCountsCharactersAndLinesAtTheScreensDpi) {
  struct Case {
    const char* text;
    double twipsPerPixel;
    ui::TextExtent extent;
  };
  const Case cases[] = {
      {"0 [mm]", 15, {42, 15}},
      {"ΔX 1 [mm]", 15, {63, 15}},  // Δ is two bytes and one character
      {"12 [Pixel]\nΔY 3 [Pixel]", 15, {84, 30}},
      {"12 [Pixel]\nΔY 3 [Pixel]", 10, {126, 45}},
      {"", 15, {0, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.twipsPerPixel));
    backend.screenMetrics.twipsPerPixelX = backend.screenMetrics.twipsPerPixelY = c.twipsPerPixel;
    EXPECT_EQ(backend.textExtent(c.text), c.extent);
  }
}

}  // namespace
}  // namespace zk
