#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/copy_format.h"
#include "measure/history.h"
#include "measure_fixture.h"

namespace zk {
namespace {

const CopyFields kDistance = CopyFieldsOf("300 [Pixel]", "2点間", {{100, 200}, {400, -20}});
const CopyFields kRectangle = CopyFieldsOf("200 × 150 [Pixel]", "矩形", {{10, 20}, {210, 170}});
const CopyFields kAngle = CopyFieldsOf("18.43495 [度]", "角度", {{100, 200}, {400, 100}});
const CopyFields kNoPoints = CopyFieldsOf("24.18745 [mm]", "X座標", {});

TEST(ApplyCopyFormat, FillsEveryFieldAndKeepsWhatItCannotFillAsWritten) {
  struct Case {
    const char* format;
    const CopyFields& fields;
    const char* text;
  };
  const Case cases[] = {
      {"", kDistance, "300 [Pixel]"},
      {"", kRectangle, "200 × 150 [Pixel]"},
      {"{value}", kDistance, "300"},
      {"{value}px", kDistance, "300px"},
      {"{value} {unit}", kNoPoints, "24.18745 mm"},
      {"{unit}", CopyFieldsOf("200 [DIP]", "2点間", {}), "DIP"},
      {"{value}{unit}", kAngle, "18.43495度"},
      {"{kind}: {value}", kDistance, "2点間: 300"},
      {"({x0},{y0})-({x1},{y1})", kDistance, "(100,200)-(400,-20)"},
      {"{value}", kRectangle, "200 × 150"},
      {"{w} × {h}", kRectangle, "200 × 150"},
      {"width: {w}px; height: {h}px;", kRectangle, "width: 200px; height: 150px;"},
      {"幅{w}、高さ{h}（{unit}）", kRectangle, "幅200、高さ150（Pixel）"},
      {"距離は{value}{unit}です", kDistance, "距離は300Pixelです"},
      // Braces doubled are braces; a lone one is text.
      {"{{value}}", kDistance, "{value}"},
      {"{{{value}}}", kDistance, "{300}"},
      {"{ {value} }", kDistance, "{ 300 }"},
      {"{value", kDistance, "{value"},
      {"value}", kDistance, "value}"},
      {"{a{value}", kDistance, "{a300"},
      // Fields it does not know or cannot fill stay as written.
      {"{w}px", kDistance, "{w}px"},
      {"{value} {height}", kDistance, "300 {height}"},
      {"{Value}", kDistance, "{Value}"},
      {"{}", kDistance, "{}"},
      {"{x0}/{y1}", kNoPoints, "{x0}/{y1}"},
      {"{kind}", CopyFieldsOf("300 [Pixel]", "", {}), "{kind}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(ApplyCopyFormat(c.format, c.fields), c.text);
  }
}

TEST(FieldsKeptAsWritten, NameTheUnknownFieldsAndThoseTheTemplateCannotFill) {
  struct Case {
    const char* format;
    bool rectangle;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"", false, {}},
      {"{value}{unit} {kind} {x0}{y0}{x1}{y1}", false, {}},
      {"{w} × {h}", false, {"{w}", "{h}"}},
      {"{w} × {h}", true, {}},
      {"{size} {Value} {size}", true, {"{size}", "{Value}"}},
      {"{{w}} {", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FieldsKeptAsWritten(c.format, c.rectangle), c.kept);
  }
}

TEST(PointsOfHistoryText, ReadsThePointsUpToTheNote) {
  EXPECT_EQ(PointsOfHistoryText("(1800, 100) (-2100, 0) ※1点目の画面のDPIで換算"),
            (std::vector<PixelPoint>{{1800, 100}, {-2100, 0}}));
  EXPECT_EQ(PointsOfHistoryText("(1, 2) (3, 4) (5, 6)").size(), 3u);
  EXPECT_TRUE(PointsOfHistoryText("").empty());
  EXPECT_TRUE(PointsOfHistoryText("(1,2)").empty());
}

// The template reaches the clipboard alone: the list, the history and its
// file keep the entry's text.
TEST(CopyFormat, GoesToTheClipboardWhenAResultIsShownOrChosenAndNowhereElse) {
  MeasureFixture f;
  f.app.settings.unitIndex = 4;
  f.app.options.copyFormat = "{value}px ({kind}, {x0}-{x1})";
  f.placePair({1500, 1500}, {6000, 1500});

  f.app.frmMnu.mnuDistanceX.click();

  EXPECT_EQ(f.backend.clipboard, "300px (X座標, 100-400)");
  EXPECT_EQ(f.results().text(), "300 [Pixel]");
  EXPECT_EQ(f.app.history.entries().back().value, "300 [Pixel]");
  EXPECT_NE(HistoryCsv(f.app.history.entries()).find(",300 [Pixel],"), std::string::npos);

  f.results().setListIndex(1);
  EXPECT_EQ(f.backend.clipboard, "75.58577px (X座標, 100-400)") << "a row chosen later";
  EXPECT_EQ(f.results().text(), "75.58577 [mm]");

  f.app.options.copyFormat = "{value}";
  f.app.frmMnu.mnuAngle.click();
  EXPECT_EQ(f.backend.clipboard, "180") << "an angle's value is its number";
}

// A box takes its own template; each leaves the other's results alone.
TEST(CopyFormat, ARectangleTakesCopyFormatRectAndEveryOtherResultCopyFormat) {
  struct Case {
    const char* single;
    const char* rectangle;
    const char* distanceCopied;
    const char* boxCopied;
  };
  const Case cases[] = {
      {"", "", "300 [Pixel]", "300 × 150 [Pixel]"},
      {"{value}px", "", "300px", "300 × 150 [Pixel]"},
      {"", "width: {w}px; height: {h}px;", "300 [Pixel]", "width: 300px; height: 150px;"},
      {"{value} {w}", "{w}/{h} {kind} ({x1}, {y1})", "300 {w}", "300/150 矩形 (400, 250)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.single) + " / " + c.rectangle);
    MeasureFixture f;
    f.app.settings.unitIndex = 4;
    f.app.options.copyFormat = c.single;
    f.app.options.copyFormatRect = c.rectangle;
    f.placePair({1500, 1500}, {6000, 3750});
    f.app.frmMnu.mnuDistanceX.click();
    EXPECT_EQ(f.backend.clipboard, c.distanceCopied);
    f.app.frmMnu.mnuDistanceRect.click();
    EXPECT_EQ(f.backend.clipboard, c.boxCopied);
    EXPECT_EQ(f.results().text(), "300 × 150 [Pixel]");
    EXPECT_EQ(f.app.history.entries().back().value, "300 × 150 [Pixel]");
  }
}

// One line a row, each as the clipboard got it; rows read from an earlier
// run's file fill their fields from their texts.
TEST(CopyFormat, MakesTheHistorysCopyOneLineARow) {
  MeasureFixture f;
  f.app.options.copyFormat = "{kind}\t{value}\t{unit}\t{x1}";
  f.app.options.copyFormatRect = "{w}x{h}";
  f.app.history.append(
      {"2024-12-31 23:59:59", "Y座標", "12 [Pixel]", "(5, -7) (5, 5) ※1点目の画面のDPIで換算"});
  f.placePair({1500, 1500}, {6000, 1500});
  f.app.frmMnu.mnuDistance2p.click();
  f.app.frmMnu.mnuDistanceRect.click();
  f.app.frmMnu.mnuHistory.click();
  FrmHistory& w = f.app.frmHistory;

  w.cmdCopy.click();
  EXPECT_EQ(f.backend.clipboard, "Y座標\t12\tPixel\t5\r\n2点間\t75.58577\tmm\t400\r\n75.58577x0\r\n");
  w.lvwHistory.setSelectedRows({1});
  w.cmdCopy.click();
  EXPECT_EQ(f.backend.clipboard, "2点間\t75.58577\tmm\t400\r\n");

  f.app.options.copyFormat.clear();
  f.app.options.copyFormatRect.clear();
  w.cmdCopy.click();
  EXPECT_TRUE(f.backend.clipboard->starts_with("時刻\t種類\t値\t点\r\n")) << "without a template, the table";
}

}  // namespace
}  // namespace zk
