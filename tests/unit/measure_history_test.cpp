#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "measure/history.h"
#include "platform/codepage932.h"

namespace zk {
namespace {

using namespace std::string_literals;

const HistoryEntry kDistance{"2025-01-31 09:05:00", "2点間", "24.18745 [mm]", "(100, 200) (1100, 200)"};
const HistoryEntry kAngle{"2025-01-31 09:06:10", "角度", "26.56505 [度]", "(200, 200) (333, 133)"};
const HistoryEntry kRadius{"2025-01-31 09:07:20", "半径", "20.83333 [mm]", "(67, 67) (133, 100) (200, 67)"};

HistoryEntry Numbered(int n) {
  return {"2025-01-31 09:05:00", "X座標", std::to_string(n) + " [Twip]", "(0, 0) (1, 0)"};
}

TEST(HistoryTexts, NameTheKindTheTimeAndThePointsInPixels) {
  const std::vector<std::string> kinds = {
      ResultKindText(ResultKind::Distance2p), ResultKindText(ResultKind::DistanceX),
      ResultKindText(ResultKind::DistanceY),  ResultKindText(ResultKind::Angle),
      ResultKindText(ResultKind::Radius),     ResultKindText(ResultKind::Rectangle)};
  EXPECT_EQ(kinds, (std::vector<std::string>{"2点間", "X座標", "Y座標", "角度", "半径", "矩形"}));
  EXPECT_EQ(HistoryTimeText({2025, 1, 31, 9, 5, 0}), "2025-01-31 09:05:00");
  EXPECT_EQ(HistoryTimeText({2024, 12, 1, 23, 59, 59}), "2024-12-01 23:59:59");
  EXPECT_EQ(HistoryPointsText({{100, 200}, {1100, 200}}), "(100, 200) (1100, 200)");
  EXPECT_EQ(HistoryPointsText({{-20, 0}, {5, 1079}, {1919, -3}}), "(-20, 0) (5, 1079) (1919, -3)");
  EXPECT_EQ(HistoryPointsText({}), "");
}

TEST(History, KeepsTheLastThousandResultsNewestLast) {
  History h;
  for (int i = 0; i < 1001; ++i) h.append(Numbered(i));
  ASSERT_EQ(h.entries().size(), 1000u);
  EXPECT_EQ(h.entries().front(), Numbered(1));
  EXPECT_EQ(h.entries().back(), Numbered(1000));

  std::vector<HistoryEntry> read;
  for (int i = 0; i < 1500; ++i) read.push_back(Numbered(i));
  h.assign(read);
  ASSERT_EQ(h.entries().size(), 1000u);
  EXPECT_EQ(h.entries().front(), Numbered(500));
  EXPECT_EQ(h.entries().back(), Numbered(1499));

  h.clear();
  EXPECT_TRUE(h.entries().empty());
}

TEST(HistoryCopyText, IsTabSeparatedLinesWithAHeaderOfTheSelectedRowsOrOfAll) {
  const HistoryEntries entries{kDistance, kAngle, kRadius};
  const std::string header = "時刻\t種類\t値\t点\r\n";
  const std::string distance = "2025-01-31 09:05:00\t2点間\t24.18745 [mm]\t(100, 200) (1100, 200)\r\n";
  const std::string angle = "2025-01-31 09:06:10\t角度\t26.56505 [度]\t(200, 200) (333, 133)\r\n";
  const std::string radius = "2025-01-31 09:07:20\t半径\t20.83333 [mm]\t(67, 67) (133, 100) (200, 67)\r\n";
  struct Case {
    std::vector<int> rows;
    std::string text;
  };
  const Case cases[] = {
      {{}, header + distance + angle + radius},
      {{1}, header + angle},
      {{2, 0}, header + distance + radius},
      {{0, 0, 7, -1}, header + distance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rows));
    EXPECT_EQ(HistoryCopyText(entries, c.rows), c.text);
  }
  EXPECT_EQ(HistoryCopyText({}, {}), header);
  // A field a spreadsheet would split is quoted as it pastes quoted fields.
  const HistoryEntry odd{"t\tu", "2点間", "say \"1\"", "a\r\nb"};
  EXPECT_EQ(HistoryCopyText({odd}, {}), header + "\"t\tu\"\t2点間\t\"say \"\"1\"\"\"\t\"a\r\nb\"\r\n");
}

TEST(HistoryCsv, IsUtf8WithAByteOrderMarkCrLfRowsAndFieldsQuotedOnlyWhereNeeded) {
  EXPECT_EQ(HistoryCsv({}), "\xEF\xBB\xBF時刻,種類,値,点\r\n");
  EXPECT_EQ(HistoryCsv({kDistance, kAngle}),
            "\xEF\xBB\xBF時刻,種類,値,点\r\n"
            "2025-01-31 09:05:00,2点間,24.18745 [mm],\"(100, 200) (1100, 200)\"\r\n"
            "2025-01-31 09:06:10,角度,26.56505 [度],\"(200, 200) (333, 133)\"\r\n");
  const HistoryEntry odd{"a,b", "Y座標", "say \"1\"", "line\r\nbreak\nand\rcr"};
  EXPECT_EQ(HistoryCsv({odd}),
            "\xEF\xBB\xBF時刻,種類,値,点\r\n"
            "\"a,b\",Y座標,\"say \"\"1\"\"\",\"line\r\nbreak\nand\rcr\"\r\n");
}

const std::string kFile =
    "\xEF\xBB\xBF時刻,種類,値,点\r\n"
    "2025-01-31 09:05:00,2点間,24.18745 [mm],\"(100, 200) (1100, 200)\"\r\n"
    "2025-01-31 09:06:10,角度,26.56505 [度],\"(200, 200) (333, 133)\"\r\n";

// Code page 932: "時刻,種類,値,点" and the rows "t,Y座標,1 [Pixel],p" and "t,角度,2 [度],q".
const std::string kCp932Header = "\x8E\x9E\x8D\x8F,\x8E\xED\x97\xDE,\x92\x6C,\x93\x5F\r\n";
const std::string kCp932Row = "t,Y\x8D\xC0\x95W,1 [Pixel],p\r\n";
const std::string kCp932Angle = "t,\x8Ap\x93x,2 [\x93x],q\r\n";

TEST(ReadHistoryCsv, ReadsWhatASpreadsheetMightHaveLeftAndCountsWhatIsNotSound) {
  const HistoryEntry plain{"t", "Y座標", "1 [Pixel]", "p"};
  const HistoryEntry angle{"t", "角度", "2 [度]", "q"};
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<HistoryEntry> entries;
    std::size_t unreadable;
  };
  const Case cases[] = {
      {"as written", kFile, {kDistance, kAngle}, 0},
      {"empty", "", {}, 0},
      {"header only", "\xEF\xBB\xBF時刻,種類,値,点\r\n", {}, 0},
      {"no mark, no header, LF rows", "t,Y座標,1 [Pixel],p\nt,Y座標,1 [Pixel],p\n", {plain, plain}, 0},
      {"CR rows and blank lines", "\r\nt,Y座標,1 [Pixel],p\r\rt,Y座標,1 [Pixel],p", {plain, plain}, 0},
      {"a spreadsheet's empty rows", ",,,\r\nt,Y座標,1 [Pixel],p\r\n,,,\r\n", {plain}, 0},
      {"last row without a line end", kFile + "t,Y座標,1 [Pixel],p", {kDistance, kAngle, plain}, 0},
      {"quotes, commas and line breaks",
       "\"a,b\",Y座標,\"say \"\"1\"\"\",\"line\r\nbreak\"\r\n\"t\",\"Y座標\",\"1 [Pixel]\",\"\"\r\n",
       {{"a,b", "Y座標", "say \"1\"", "line\r\nbreak"}, {"t", "Y座標", "1 [Pixel]", ""}},
       0},
      {"a quote inside an unquoted field stands", "t\"x,Y座標,1\",p\r\n", {{"t\"x", "Y座標", "1\"", "p"}}, 0},
      {"a header further down is skipped", "t,Y座標,1 [Pixel],p\r\n時刻,種類,値,点\r\n", {plain}, 0},
      {"a mark without a header", "\xEF\xBB\xBFt,Y座標,1 [Pixel],p\r\n", {plain}, 0},
      // A spreadsheet's plain save in Japanese.
      {"code page 932 with the header", kCp932Header + kCp932Row + kCp932Angle, {plain, angle}, 0},
      {"code page 932 without it", kCp932Angle + kCp932Row, {angle, plain}, 0},
      {"a code page 932 row among UTF-8 ones", kFile + kCp932Row, {kDistance, kAngle, plain}, 0},
      // A truncated last line.
      {"cut inside the last quoted field",
       kFile + "2025-01-31 09:07:20,半径,20.83333 [mm],\"(67, 67) (1",
       {kDistance, kAngle},
       1},
      {"cut inside the value", kFile + "2025-01-31 09:07:20,半径,20.83", {kDistance, kAngle}, 1},
      {"cut in a multi-byte character", kFile + "2025-01-31 09:07:20,\xE5\x8D", {kDistance, kAngle}, 1},
      // Rows that are not sound are left out and reading goes on.
      {"three fields", "t,Y座標,1 [Pixel]\r\n" + kFile.substr(3), {kDistance, kAngle}, 1},
      {"five fields", "t,Y座標,1 [Pixel],p,q\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"an unknown kind", "t,距離,1 [Pixel],p\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"no time", ",Y座標,1 [Pixel],p\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"no value", "t,Y座標,,p\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"text after a closing quote", "\"t\"x,Y座標,1 [Pixel],p\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"UTF-8 and code page 932 in one row", "t,Y座標,\x82\xA0,p\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"an overlong form", "t,Y座標,\xC0\xAF,p\r\nt,Y座標,1 [Pixel],p\r\n", {plain}, 1},
      {"a NUL", "t,Y座標,1\0,p\r\nt,Y座標,1 [Pixel],p\r\n"s, {plain}, 1},
      {"a byte code page 932 lacks",
       kCp932Header + "t,Y\x8D\xC0\x95W,1 \x85\x40,p\r\n" + kCp932Angle,
       {angle},
       1},
      {"a stray byte in a UTF-8 file", kFile + "t,Y座標,1 \xFF,p\r\n", {kDistance, kAngle}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HistoryCsvRead read = ReadHistoryCsv(c.bytes);
    EXPECT_EQ(read.entries, c.entries);
    EXPECT_EQ(read.unreadable, c.unreadable);
  }
}

// What a spreadsheet saves when it opens the program's file and saves it as
// plain CSV in Japanese.
TEST(ReadHistoryCsv, ReadsTheProgramsOwnFileSavedInCodePage932) {
  const HistoryEntries entries{
      kDistance,
      kAngle,
      kRadius,
      {"2025-01-31 09:08:00", "X座標", "1.5 [Inch]", "(0, 0) (144, 0)"},
      {"2025-01-31 09:08:01", "Y座標", "12 [Point]", "(0, 0) (0, 16)"},
      {"a,b", "2点間", "say \"1\"", "line\r\nbreak"},
  };
  const std::string written = HistoryCsv(entries);
  const std::optional<std::string> saved = CodePage932FromUtf8(written.substr(3));
  ASSERT_TRUE(saved);
  ASSERT_NE(*saved, written.substr(3)) << "the file holds Japanese text";
  const HistoryCsvRead read = ReadHistoryCsv(*saved);
  EXPECT_EQ(read.entries, std::vector<HistoryEntry>(entries.begin(), entries.end()));
  EXPECT_EQ(read.unreadable, 0u);
}

TEST(ReadHistoryCsv, KeepsTheLastThousandRows) {
  std::string file = "\xEF\xBB\xBF時刻,種類,値,点\r\n";
  for (int i = 0; i < 1200; ++i)
    file += "2025-01-31 09:05:00,X座標," + std::to_string(i) + " [Twip],\"(0, 0) (1, 0)\"\r\n";
  const std::vector<HistoryEntry> read = ReadHistoryCsv(file).entries;
  ASSERT_EQ(read.size(), 1000u);
  EXPECT_EQ(read.front(), Numbered(200));
  EXPECT_EQ(read.back(), Numbered(1199));
}

TEST(ReadHistoryCsv, ReadsAFileAboveFourMebibytesUpToThatSize) {
  const std::size_t limit = 4 * 1024 * 1024;
  const std::string before = "\xEF\xBB\xBF時刻,種類,値,点\r\n";
  const std::string second = "t,Y座標,1 [Pixel],p\r\n";
  const std::string cut = "t,半径,2 [mm],\"(1, 2) (3, 4) (5, 6)\"\r\n";
  const std::string after = "t,角度,3 [度],q\r\n";
  // A first row long enough that the third begins 10 bytes before the limit.
  const std::string padHead = "t,X座標,0 [Twip],";
  const std::size_t padLength = limit - 10 - before.size() - second.size() - padHead.size() - 2;
  const std::string file = before + padHead + std::string(padLength, 'x') + "\r\n" + second + cut + after;
  ASSERT_EQ(file.find(cut), limit - 10);

  const HistoryCsvRead read = ReadHistoryCsv(file);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].points.size(), padLength);
  EXPECT_EQ(read.entries[1], (HistoryEntry{"t", "Y座標", "1 [Pixel]", "p"}));
  EXPECT_EQ(read.unreadable, 2u) << "the row cut at the limit and what lies past it";
}

TEST(HistoryAppendBytes, AddsTheRowsInTheFilesOwnEncodingAndLineEndsAfterClosingWhatItLeftOpen) {
  const HistoryEntry row{"t", "Y座標", "1 [Pixel]", "p q"};
  const HistoryEntry emoji{"t", "角度", "2 [度] \xF0\x9F\x98\x80", "q"};
  const std::string cp932Row = "t,Y\x8D\xC0\x95W,1 [Pixel],p q";
  const std::string far(8000, 'x');  // more than the head and the tail hold
  auto whole = [](const std::string& file) {
    return FileEnds{file.size(), file.substr(0, kFileEndBytes),
                    file.substr(file.size() - std::min(file.size(), kFileEndBytes))};
  };
  struct Case {
    const char* name;
    FileEnds ends;
    HistoryEntries rows;
    std::string bytes;
  };
  const Case cases[] = {
      {"a new file", {}, {row}, HistoryCsv({row})},
      {"the program's own", whole(kFile), {row, row}, "t,Y座標,1 [Pixel],p q\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"LF rows", whole("t,Y座標,1 [Pixel],p\n"), {row}, "t,Y座標,1 [Pixel],p q\n"},
      {"CR rows", whole("t,Y座標,1 [Pixel],p\r"), {row}, "t,Y座標,1 [Pixel],p q\r"},
      {"code page 932", whole(kCp932Header + kCp932Angle), {row}, cp932Row + "\r\n"},
      {"code page 932 after a line of neither",
       whole("\xFF\xFE,x\r\n" + kCp932Angle),
       {row},
       cp932Row + "\r\n"},
      {"a row code page 932 lacks a character of stays UTF-8",
       whole(kCp932Header),
       {emoji, row},
       "t,角度,2 [度] \xF0\x9F\x98\x80,q\r\n" + cp932Row + "\r\n"},
      {"a last line left open", whole("t,Y座標,1 [Pixel],p"), {row}, "\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"a quote left open", whole(kFile + "t,角度,3 [度],\"(1, 2"), {row}, "\"\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"a line break inside the quote left open",
       whole("t,角度,3 [度],\"a\r\n"),
       {row},
       "\"\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"a quote left open right behind the mark",
       whole("\xEF\xBB\xBF\"a"),
       {row},
       "\"\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"a doubled quote in it is no close",
       whole("t,角度,3 [度],\"a\"\""),
       {row},
       "\"\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"a quote left open at the end of a large file",
       {20000, kFile, far + "\r\nt,角度,3 [度],\"(1, 2"},
       {row},
       "\"\r\nt,Y座標,1 [Pixel],p q\r\n"},
      {"a CR that ends a head cut short",
       {20000, "t,Y座標,1 [Pixel],p\r", "x\r\n"},
       {row},
       "t,Y座標,1 [Pixel],p q\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HistoryAppendBytes(c.ends, c.rows), c.bytes);
  }
}

// A box's row, as the file and a Japanese spreadsheet's plain save hold it.
TEST(RectangleHistoryRows, AreWrittenAndReadBackInUtf8AndInCodePage932) {
  const HistoryEntry box{"2025-01-31 09:08:30", "矩形", "200 × 150 [Pixel]", "(100, 100) (300, 250)"};
  const std::string utf8Row = "2025-01-31 09:08:30,矩形,200 × 150 [Pixel],\"(100, 100) (300, 250)\"\r\n";
  // "矩形" is 0x8BE9 0x8C60 and "×" 0x817E in code page 932.
  const std::string cp932Row =
      "2025-01-31 09:08:30,\x8B\xE9\x8C\x60,200 \x81\x7E 150 [Pixel],\"(100, 100) (300, 250)\"\r\n";

  EXPECT_EQ(HistoryCsv({box}), "\xEF\xBB\xBF時刻,種類,値,点\r\n" + utf8Row);
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"UTF-8", kFile + utf8Row}, Case{"code page 932", kCp932Header + cp932Row},
                        Case{"a code page 932 row in a UTF-8 file", kFile + cp932Row}}) {
    SCOPED_TRACE(c.name);
    const HistoryCsvRead read = ReadHistoryCsv(c.bytes);
    ASSERT_EQ(read.entries.size(), c.bytes.starts_with(kFile) ? 3u : 1u);
    EXPECT_EQ(read.entries.back(), box);
    EXPECT_EQ(read.unreadable, 0u);
  }
  const auto whole = [](const std::string& file) { return FileEnds{file.size(), file, file}; };
  EXPECT_EQ(HistoryAppendBytes(whole(kCp932Header + kCp932Angle), {box}), cp932Row)
      << "appended to a code page 932 file in its encoding";
}

TEST(HistoryCsv, ReadsBackAsTheSameEntries) {
  const HistoryEntries entries{
      kDistance,
      kRadius,
      {"a,b", "Y座標", "say \"1\"", "line\r\nbreak"},
      {"\"quoted\"", "X座標", "\"", "LF\nonly"},
      {"\xEF\xBB\xBFmark", "角度", "CR\ronly", ""},
      {"t", "2点間", " blank ", ","},
  };
  const HistoryCsvRead read = ReadHistoryCsv(HistoryCsv(entries));
  EXPECT_EQ(read.entries, std::vector<HistoryEntry>(entries.begin(), entries.end()));
  EXPECT_EQ(read.unreadable, 0u);
}

}  // namespace
}  // namespace zk
