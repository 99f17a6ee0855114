#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "overlay/placement_aids/snapping.h"

namespace zk {
namespace {

constexpr ScreenPixel kWhite = 0xFFFFFF;
constexpr ScreenPixel kBlack = 0x000000;
constexpr int kWidth = 400, kHeight = 300;

void Fill(Picture& p, int x0, int y0, int x1, int y1, ScreenPixel colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) p.set(x, y, colour);
}

std::string Describe(const GapEnd& end) {
  return std::to_string(end.at) + (end.screenEdge ? " (screen edge)" : "");
}

std::string Describe(const GapSpans& s) {
  return "left " + Describe(s.left) + ", right " + Describe(s.right) + ", top " + Describe(s.top) +
         ", bottom " + Describe(s.bottom);
}

struct Case {
  const char* what;
  std::function<void(Picture&)> paint;
  PixelPoint from;
  GapSpans ends;
};

// Every end is the first pixel that differs by more than 32 from the one
// before it on the way out, or the picture's last pixel that way.
TEST(TraceGap, EndsOnTheFirstPixelPastAStepOrOnThePicturesEdge) {
  const Case cases[] = {
      {"between two one-pixel lines each way",
       [](Picture& p) {
         Fill(p, 100, 0, 100, kHeight - 1, kBlack);
         Fill(p, 220, 0, 220, kHeight - 1, kBlack);
         Fill(p, 0, 50, kWidth - 1, 50, kBlack);
         Fill(p, 0, 140, kWidth - 1, 140, kBlack);
       },
       {150, 100},
       {{100, false}, {220, false}, {50, false}, {140, false}}},
      {"on a line's own pixel: its neighbours differ",
       [](Picture& p) { Fill(p, 100, 0, 100, kHeight - 1, kBlack); },
       {100, 100},
       {{99, false}, {101, false}, {0, true}, {kHeight - 1, true}}},
      {"inside a filled rectangle: the pixels just outside it",
       [](Picture& p) { Fill(p, 100, 80, 299, 179, kBlack); },
       {200, 120},
       {{99, false}, {300, false}, {79, false}, {180, false}}},
      {"a soft shadow of steps of 20 is crossed, the panel's sharp edge stops it",
       [](Picture& p) {
         int grey = 0xFF;
         for (int x = 194; x < 200; ++x) {
           grey -= 20;
           Fill(p, x, 0, x, kHeight - 1, PixelOfRgb(grey, grey, grey));
         }
         Fill(p, 200, 0, kWidth - 1, kHeight - 1, 0x404040);
       },
       {150, 150},
       {{0, true}, {200, false}, {0, true}, {kHeight - 1, true}}},
      {"a step of the tolerance itself is no edge, one more is",
       [](Picture& p) {
         Fill(p, 0, 0, 49, kHeight - 1, 0xDFDFDF);
         Fill(p, 300, 0, kWidth - 1, kHeight - 1, 0xDEDEDE);
       },
       {150, 150},
       {{0, true}, {300, false}, {0, true}, {kHeight - 1, true}}},
      {"from column 0 and row 0: those ends are the screen's edge",
       [](Picture& p) { Fill(p, 30, 0, 30, kHeight - 1, kBlack); },
       {0, 0},
       {{0, true}, {30, false}, {0, true}, {kHeight - 1, true}}},
      {"from the last column and row",
       [](Picture& p) { Fill(p, 0, 250, kWidth - 1, 250, kBlack); },
       {kWidth - 1, kHeight - 1},
       {{0, true}, {kWidth - 1, true}, {250, false}, {kHeight - 1, true}}},
      {"a line in the first column and one in the last are edges like any other",
       [](Picture& p) {
         Fill(p, 0, 0, 0, kHeight - 1, kBlack);
         Fill(p, kWidth - 1, 0, kWidth - 1, kHeight - 1, kBlack);
       },
       {200, 10},
       {{0, false}, {kWidth - 1, false}, {0, true}, {kHeight - 1, true}}},
      {"a uniform area runs to the screen's edge every way",
       [](Picture&) {},
       {123, 45},
       {{0, true}, {kWidth - 1, true}, {0, true}, {kHeight - 1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture picture = Picture::Filled(kWidth, kHeight, kWhite);
    c.paint(picture);
    int reads = 0;
    PictureView view = picture.view();
    view.countReadsIn(&reads);
    const std::optional<GapSpans> spans = TraceGap(view, c.from, 32);
    ASSERT_TRUE(spans);
    EXPECT_EQ(Describe(*spans), Describe(c.ends));
    EXPECT_LE(reads, 1 + (spans->right.at - spans->left.at) + (spans->bottom.at - spans->top.at))
        << "each pixel of the spans read at most once";
  }
}

TEST(TraceGap, TheToleranceDecidesWhatIsAnEdge) {
  Picture picture = Picture::Filled(kWidth, kHeight, kWhite);
  Fill(picture, 300, 0, kWidth - 1, kHeight - 1, 0xDFDFDF);
  EXPECT_EQ(TraceGap(picture.view(), {100, 100}, 32)->right, (GapEnd{kWidth - 1, true}));
  EXPECT_EQ(TraceGap(picture.view(), {100, 100}, 31)->right, (GapEnd{300, false}));
  EXPECT_EQ(TraceGap(picture.view(), {100, 100}, 0)->right, (GapEnd{300, false}));
}

// Screens of different sizes side by side, a gap of 10 pixels, another one:
// a seam of equal pixels is no edge, the end of a screen beside none is.
TEST(TraceGap, RunsAcrossASeamOfEqualPixelsAndEndsWhereNoScreenIs) {
  Picture picture = Picture::Filled({{-100, 0, 0, 50}, {0, 0, 100, 30}, {110, 0, 200, 50}}, kWhite);
  struct Trace {
    const char* what;
    PixelPoint from;
    GapSpans ends;
  };
  const Trace traces[] = {
      {"across the seam with the screen left of the primary",
       {50, 10},
       {{-100, true}, {99, true}, {0, true}, {29, true}}},
      {"below the primary's height", {-50, 40}, {{-100, true}, {-1, true}, {0, true}, {49, true}}},
      {"the screen after the gap", {150, 10}, {{110, true}, {199, true}, {0, true}, {49, true}}},
  };
  for (const Trace& t : traces) {
    SCOPED_TRACE(t.what);
    const std::optional<GapSpans> spans = TraceGap(picture.view(), t.from, 32);
    ASSERT_TRUE(spans);
    EXPECT_EQ(Describe(*spans), Describe(t.ends));
  }
  Fill(picture, 0, 0, 99, 29, 0x404040);
  EXPECT_EQ(TraceGap(picture.view(), {-50, 10}, 32)->right, (GapEnd{0, false}))
      << "the seam where pixels differ";
  EXPECT_FALSE(TraceGap(picture.view(), {105, 10}, 32)) << "in the gap";
}

TEST(TraceGap, APixelOffThePictureHasNoGap) {
  const Picture picture = Picture::Filled(kWidth, kHeight, kWhite);
  for (const PixelPoint p :
       {PixelPoint{-1, 10}, PixelPoint{10, -1}, PixelPoint{kWidth, 10}, PixelPoint{10, kHeight}}) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_FALSE(TraceGap(picture.view(), p, 32));
  }
  EXPECT_FALSE(TraceGap(PictureView{}, {0, 0}, 32));
}

}  // namespace
}  // namespace zk
