#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "platform/ui/sketch.h"

namespace zk {
namespace {

// An item of one level stroke from (x, y), `length` pixels long.
ui::SketchItem Stroke(int id, int x, int y, int length = 10) {
  ui::SketchItem item;
  item.id = id;
  item.segments.push_back({{x, y}, {x + length, y}});
  return item;
}

PixelRect BoundsOfStroke(int x, int y, int length = 10) { return ui::BoundsOf(Stroke(0, x, y, length)); }

TEST(SketchDamage, IsTheBoundsOfTheItemsThatCameWentOrChangedByTheirId) {
  const ui::SketchItem a = Stroke(1, 0, 0), b = Stroke(2, 100, 0), c = Stroke(3, 0, 100);
  ui::SketchItem recoloured = b;
  recoloured.segments[0].colour = 0x0000FF;
  struct Case {
    const char* what;
    std::vector<ui::SketchItem> before, after;
    std::vector<PixelRect> damage;
  };
  const Case cases[] = {
      {"nothing changes", {a, b}, {a, b}, {}},
      {"the same items in another order", {a, b, c}, {c, a, b}, {}},
      {"one comes", {a, b}, {a, b, c}, {BoundsOfStroke(0, 100)}},
      {"the first of two goes", {a, b}, {b}, {BoundsOfStroke(0, 0)}},
      {"all go", {a, b}, {}, {BoundsOfStroke(0, 0), BoundsOfStroke(100, 0)}},
      {"one moves: where it was and where it is",
       {a, b},
       {a, Stroke(2, 100, 50)},
       {BoundsOfStroke(100, 0), BoundsOfStroke(100, 50)}},
      {"one changes its colour in place: its bounds once", {a, b}, {a, recoloured}, {BoundsOfStroke(100, 0)}},
      {"an id given to another drawing",
       {a},
       {Stroke(1, 50, 50)},
       {BoundsOfStroke(0, 0), BoundsOfStroke(50, 50)}},
      {"items of one id pair in their order",
       {Stroke(7, 0, 0), Stroke(7, 0, 20)},
       {Stroke(7, 0, 0), Stroke(7, 0, 20), Stroke(7, 0, 40)},
       {BoundsOfStroke(0, 40)}},
      {"an item that draws nothing damages nothing", {a}, {a, ui::SketchItem{9, {}, {}, {}}}, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(ui::SketchDamage(k.before, k.after), k.damage) << k.what;
}

TEST(SketchBounds, HoldTheSquareCornersOfAWideSlantedStroke) {
  // At 45 degrees a square end's corner lies width / sqrt(2) beyond the end
  // along each axis, more than half the width.
  for (const int width : {2, 5, 8, 21}) {
    ui::SketchItem item;
    item.segments.push_back({{100, 100}, {200, 200}, width});
    const PixelRect r = ui::BoundsOf(item);
    const double reach = width / 1.41421356 + 0.5;  // the corner, and the pixel it lies in
    EXPECT_LE(r.left, 100 - reach) << width;
    EXPECT_LE(r.top, 100 - reach) << width;
    EXPECT_GE(r.right, 200 + reach) << width;
    EXPECT_GE(r.bottom, 200 + reach) << width;
  }
}

class SketchForm : public ui::Form {
 public:
  explicit SketchForm(ui::Desktop& d) : ui::Form(d, "frmSketch"), sketch(*this, "skDrawn") { finishDesign(); }
  ui::Sketch sketch;
};

struct HeadlessSketch : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  SketchForm form{desktop};
};

TEST_F(HeadlessSketch, RecordsWhatEachChangeRepaintsFromWhatTheWindowShows) {
  form.load();
  form.sketch.setItems({Stroke(1, 0, 0)});
  form.sketch.setItems({Stroke(1, 0, 0), Stroke(2, 100, 0)});
  form.sketch.setVisible(false);
  form.sketch.setItems({Stroke(2, 100, 0)});
  form.sketch.setVisible(true);
  const std::vector<std::vector<PixelRect>> expected = {
      {BoundsOfStroke(0, 0)},
      {BoundsOfStroke(100, 0)},                        // the second came
      {BoundsOfStroke(0, 0), BoundsOfStroke(100, 0)},  // hidden: both went
      {},                                              // a change while hidden shows nothing
      {BoundsOfStroke(100, 0)},                        // shown again: what it holds now
  };
  EXPECT_EQ(backend.damageOf(form.sketch), expected);
  // A window made again starts from the items of the form's design.
  form.unload();
  form.load();
  form.sketch.setItems({Stroke(3, 0, 100)});
  EXPECT_EQ(backend.damageOf(form.sketch).back(), (std::vector<PixelRect>{BoundsOfStroke(0, 100)}));
  form.unload();
}

}  // namespace
}  // namespace zk
