#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/headless/headless_backend.h"
#include "settings/options_file.h"
#include "unit/temp_dir.h"
#include "unit/utf16_bytes.h"

namespace zk {
namespace {

std::string Describe(const Options& o) {
  return "loupe " + std::to_string(o.loupeShown) + " zoom " + std::to_string(o.loupeZoom) + " snap " +
         std::to_string(o.snapToEdges) + " T " + std::to_string(o.snapTolerance) + " R " +
         std::to_string(o.snapRadius);
}

Options With(bool loupeShown, int zoom, bool snap, int tolerance, int radius) {
  Options o;
  o.loupeShown = loupeShown;
  o.loupeZoom = zoom;
  o.snapToEdges = snap;
  o.snapTolerance = tolerance;
  o.snapRadius = radius;
  return o;
}

TEST(Options, StartAtTheDefaults) {
  const Options o;
  EXPECT_FALSE(o.loupeShown);
  EXPECT_EQ(o.loupeZoom, 8);
  EXPECT_FALSE(o.snapToEdges);
  EXPECT_EQ(o.snapTolerance, 32);
  EXPECT_EQ(o.snapRadius, 8);
}

TEST(ParseOptionsFile, ReadsKeyValueLinesInAnyOfTheCommonForms) {
  struct Case {
    const char* what;
    std::string bytes;
    Options expected;
  };
  const Case cases[] = {
      {"nothing", "", Options{}},
      {"every key, CR LF",
       "LoupeShown=1\r\nLoupeZoom=16\r\nSnapToEdges=1\r\nSnapTolerance=40\r\nSnapRadius=12\r\n",
       With(true, 16, true, 40, 12)},
      {"a byte-order mark", "\xEF\xBB\xBFLoupeZoom=4\r\n", With(false, 4, false, 32, 8)},
      {"line feeds only", "LoupeZoom=32\nSnapRadius=3\n", With(false, 32, false, 32, 3)},
      {"carriage returns only", "LoupeZoom=32\rSnapRadius=3\r", With(false, 32, false, 32, 3)},
      {"no line end at the end", "SnapRadius=5", With(false, 8, false, 32, 5)},
      {"spaces and tabs around key and value", "  SnapRadius \t=\t 5  \r\n", With(false, 8, false, 32, 5)},
      {"any letter case in the key", "snaptoedges=1\r\nLOUPEZOOM=2\r\n", With(false, 2, true, 32, 8)},
      {"true and false", "LoupeShown=TRUE\r\nSnapToEdges=false\r\n", With(true, 8, false, 32, 8)},
      {"a plus sign and leading zeros", "SnapRadius=+08\r\nSnapTolerance=000\r\n",
       With(false, 8, false, 0, 8)},
      {"the limits of the ranges", "SnapTolerance=255\r\nSnapRadius=64\r\n", With(false, 8, false, 255, 64)},
      {"the lower limits", "SnapTolerance=0\r\nSnapRadius=1\r\n", With(false, 8, false, 0, 1)},
      {"comments, sections, blank lines and lines without '='",
       "; Zelkora\r\n[Zelkora]\r\n\r\n# LoupeZoom=2\r\nLoupeZoom\r\n;SnapRadius=3\r\nSnapRadius=4\r\n",
       With(false, 8, false, 32, 4)},
      {"unknown keys", "HotKey=Ctrl+Shift+M\r\nLoupeZoom=16\r\nFuture=1=2\r\n",
       With(false, 16, false, 32, 8)},
      {"the later of two lines", "SnapRadius=3\r\nSnapRadius=5\r\n", With(false, 8, false, 32, 5)},
      {"a blank line in CR LF CR LF", "SnapRadius=3\r\n\r\nLoupeZoom=4", With(false, 4, false, 32, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Describe(ParseOptionsFile(c.bytes)), Describe(c.expected));
  }
}

TEST(ParseOptionsFile, GivesTheDefaultForAValueOutOfRangeOrNotOfItsKind) {
  struct Case {
    const char* line;
    Options expected;
  };
  const Case cases[] = {
      {"LoupeZoom=3", Options{}},
      {"LoupeZoom=64", Options{}},
      {"LoupeZoom=1", Options{}},
      {"LoupeZoom=0x10", Options{}},
      {"LoupeZoom=8px", Options{}},
      {"LoupeZoom=", Options{}},
      {"LoupeZoom=1e1", Options{}},
      {"LoupeZoom=++16", Options{}},
      {"LoupeZoom=+-16", Options{}},
      {"LoupeZoom=1 6", Options{}},
      {"LoupeZoom==16", Options{}},
      {"SnapTolerance=256", Options{}},
      {"SnapTolerance=-1", Options{}},
      {"SnapTolerance=99999999999999999999", Options{}},
      {"SnapRadius=0", Options{}},
      {"SnapRadius=65", Options{}},
      {"SnapRadius=-8", Options{}},
      {"LoupeShown=2", Options{}},
      {"LoupeShown=yes", Options{}},
      {"SnapToEdges=-1", Options{}},
      {"SnapToEdges=\xE3\x81\x82", Options{}},
      {"Snap Radius=5", Options{}},
      {"\xFF\xFE=1", Options{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Describe(ParseOptionsFile(c.line)), Describe(c.expected));
  }
  EXPECT_EQ(Describe(ParseOptionsFile("SnapRadius=5\r\nSnapRadius=500\r\n")), Describe(Options{}))
      << "the later line counts, and its value is out of range";
  EXPECT_EQ(Describe(ParseOptionsFile(std::string("SnapRadius=5\0\r\nLoupeZoom=4\r\n", 27))),
            Describe(With(false, 4, false, 32, 8)))
      << "a NUL byte is no part of a number";
}

TEST(OptionsFileBytes, WritesEveryKeyOnALineOfItsOwnInAFixedOrder) {
  EXPECT_EQ(OptionsFileBytes(Options{}),
            "LoupeShown=0\r\nLoupeZoom=8\r\nSnapToEdges=0\r\nSnapTolerance=32\r\nSnapRadius=8\r\n"
            "HotKey=Ctrl+Alt+M\r\nLiveReadout=0\r\nDragToMeasure=0\r\nGapTrace=0\r\nScreens=primary\r\n"
            "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n");
  EXPECT_EQ(OptionsFileBytes(With(true, 32, true, 0, 64)),
            "LoupeShown=1\r\nLoupeZoom=32\r\nSnapToEdges=1\r\nSnapTolerance=0\r\nSnapRadius=64\r\n"
            "HotKey=Ctrl+Alt+M\r\nLiveReadout=0\r\nDragToMeasure=0\r\nGapTrace=0\r\nScreens=primary\r\n"
            "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n");
}

// The overlay's hot key: absent is Ctrl+Alt+M, empty is none, and a value
// that names no combination gives the default but is written back as the
// user left it.
TEST(ParseOptionsFile, ReadsTheHotKeyAndWritesBackAValueItDoesNotUnderstand) {
  struct Case {
    const char* bytes;
    std::optional<HotKey> hotKey;
    const char* lineWritten;
  };
  const HotKey ctrlAltM{kHotKeyCtrl | kHotKeyAlt, 'M'};
  const Case cases[] = {
      {"", ctrlAltM, "HotKey=Ctrl+Alt+M\r\n"},
      {"HotKey=Ctrl+Shift+F9\r\n", HotKey{kHotKeyCtrl | kHotKeyShift, 0x78}, "HotKey=Ctrl+Shift+F9\r\n"},
      {"hotkey = alt+q", HotKey{kHotKeyAlt, 'Q'}, "HotKey=Alt+Q\r\n"},
      {"HotKey=", std::nullopt, "HotKey=\r\n"},
      {"HotKey=  \t\r\n", std::nullopt, "HotKey=\r\n"},
      {"HotKey=M", ctrlAltM, "HotKey=M\r\n"},
      {"HotKey=Ctrl+Alt+\xC3\x9C", ctrlAltM, "HotKey=Ctrl+Alt+\xC3\x9C\r\n"},
      {"HotKey=Strg+Alt+M\r\nHotKey=Ctrl+F2", HotKey{kHotKeyCtrl, 0x71}, "HotKey=Ctrl+F2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Options o = ParseOptionsFile(c.bytes);
    EXPECT_EQ(o.hotKey, c.hotKey);
    const std::string bytes = OptionsFileBytes(o);
    EXPECT_NE(bytes.find(std::string("SnapRadius=8\r\n") + c.lineWritten), std::string::npos) << bytes;
    EXPECT_EQ(ParseOptionsFile(bytes), o) << "read back the same";
  }
}

TEST(OptionsFileBytes, AreReadBackToTheSameOptions) {
  const Options cases[] = {Options{}, With(true, 2, false, 255, 1), With(false, 16, true, 7, 33)};
  for (const Options& o : cases) {
    SCOPED_TRACE(Describe(o));
    EXPECT_EQ(ParseOptionsFile(OptionsFileBytes(o)), o);
  }
}

// The file the user keeps after a run that changed settings: only the lines
// of the settings changed are touched, keys without a line are appended.
TEST(EditOptionsFile, ChangesOnlyTheLinesOfTheSettingsChangedAndAppendsTheMissingOnes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(Options&)> change;
    std::string expected;
  };
  const auto radius20 = [](Options& o) { o.snapRadius = 20; };
  const auto snapOn = [](Options& o) { o.snapToEdges = true; };
  const Case cases[] = {
      {"nothing changed", "; mine\r\nSnapRadius=100\r\n", [](Options&) {}, "; mine\r\nSnapRadius=100\r\n"},
      {"comments, blanks, sections and unknown keys stay; the key's spelling and blanks too",
       "; mine\r\n\r\n[Zelkora]\r\nLoupeZoom=16\r\nFuture=1=2\r\n  snapradius\t= 12  \r\n# end", radius20,
       "; mine\r\n\r\n[Zelkora]\r\nLoupeZoom=16\r\nFuture=1=2\r\n  snapradius\t= 20  \r\n# end"},
      {"the later of two lines is the one that counts", "SnapRadius=3\r\nSnapRadius=5\r\n", radius20,
       "SnapRadius=3\r\nSnapRadius=20\r\n"},
      {"a commented line is none of the key's", "; SnapRadius=3\r\n", radius20,
       "; SnapRadius=3\r\nSnapRadius=20\r\n"},
      {"a value out of range stays while its setting is unchanged", "SnapRadius=100\r\nLoupeShown=0\r\n",
       [](Options& o) { o.loupeShown = true; }, "SnapRadius=100\r\nLoupeShown=1\r\n"},
      {"and is replaced once it is changed", "SnapRadius=100\r\n", radius20, "SnapRadius=20\r\n"},
      {"a value not of its kind", "SnapRadius=twelve\r\n", radius20, "SnapRadius=20\r\n"},
      {"line feeds only", "LoupeZoom=16\n", snapOn, "LoupeZoom=16\nSnapToEdges=1\n"},
      {"carriage returns only", "LoupeZoom=16\r", snapOn, "LoupeZoom=16\rSnapToEdges=1\r"},
      {"no line end at the end", "LoupeZoom=16", snapOn, "LoupeZoom=16\r\nSnapToEdges=1\r\n"},
      {"an empty file", "", snapOn, "SnapToEdges=1\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBFSnapRadius=3\r\n", radius20, "\xEF\xBB\xBFSnapRadius=20\r\n"},
      {"a byte-order mark alone", "\xEF\xBB\xBF", snapOn, "\xEF\xBB\xBFSnapToEdges=1\r\n"},
      {"an empty value", "HotKey=\r\n",
       [](Options& o) {
         o.hotKey = HotKey{kHotKeyCtrl, 0x71};
       },
       "HotKey=Ctrl+F2\r\n"},
      {"a hot key it does not understand stays", "HotKey=Strg+Alt+M\r\n", snapOn,
       "HotKey=Strg+Alt+M\r\nSnapToEdges=1\r\n"},
      {"several: lines in place, the others appended in the keys' order", "SnapRadius=3\nLoupeShown=0\n",
       [](Options& o) {
         o.snapRadius = 20;
         o.loupeShown = true;
         o.loupeZoom = 4;
         o.snapToEdges = true;
       },
       "SnapRadius=20\nLoupeShown=1\nLoupeZoom=4\nSnapToEdges=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Options before = ParseOptionsFile(c.bytes);
    Options after = before;
    c.change(after);
    EXPECT_EQ(OptionsDiffer(before, after), c.bytes != c.expected);
    const std::string edited = EditOptionsFile(c.bytes, before, after).value_or("(not edited)");
    EXPECT_EQ(edited, c.expected);
    EXPECT_EQ(ParseOptionsFile(edited), after) << "reads back as the settings after the run";
  }
}

// "; 設定" in each encoding, for the lines a user writes above the settings.
constexpr const char* kCommentUtf8 = "; \xE8\xA8\xAD\xE5\xAE\x9A";
constexpr const char* kCommentCodePage932 = "; \x90\xDD\x92\xE8";

TEST(ParseOptionsFile, ReadsTheSameSettingsInEveryEncodingNotepadSaves) {
  struct Case {
    const char* what;
    std::string bytes;
    OptionsFileEncoding encoding;
  };
  const std::string lines = "\r\nSnapRadius=12\r\nHotKey=Ctrl+Shift+F9\r\n";
  const Case cases[] = {
      {"UTF-8", kCommentUtf8 + lines, OptionsFileEncoding::Utf8},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + (kCommentUtf8 + lines), OptionsFileEncoding::Utf8},
      {"code page 932", kCommentCodePage932 + lines, OptionsFileEncoding::CodePage932},
      {"UTF-16 little endian", Utf16FileBytes(u"; 設定\r\nSnapRadius=12\r\nHotKey=Ctrl+Shift+F9\r\n"),
       OptionsFileEncoding::Utf16Le},
      {"UTF-16 big endian", Utf16FileBytes(u"; 設定\r\nSnapRadius=12\r\nHotKey=Ctrl+Shift+F9\r\n", true),
       OptionsFileEncoding::Utf16Be},
      {"UTF-16, line feeds only", Utf16FileBytes(u"; 設定\nSnapRadius=12\nHotKey=Ctrl+Shift+F9"),
       OptionsFileEncoding::Utf16Le},
      {"UTF-16, carriage returns only",
       Utf16FileBytes(u"; 設定\rSnapRadius=12\rHotKey=Ctrl+Shift+F9\r", true), OptionsFileEncoding::Utf16Be},
      {"UTF-16 with a character beyond the first plane",
       Utf16FileBytes(u"; 😀\r\n  snapradius = 12 \r\nhotkey=ctrl+shift+f9"), OptionsFileEncoding::Utf16Le},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OptionsFileEncodingOf(c.bytes), c.encoding);
    const Options o = ParseOptionsFile(c.bytes);
    EXPECT_EQ(o.snapRadius, 12);
    EXPECT_EQ(o.hotKey, (HotKey{kHotKeyCtrl | kHotKeyShift, 0x78}));
  }
}

// A run that set the snap radius to 20 and turned snapping on.
TEST(EditOptionsFile, WritesInTheFilesOwnEncodingAndLineEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF-16 little endian, CR LF", Utf16FileBytes(u"; 設定\r\nSnapRadius=12\r\n"),
       Utf16FileBytes(u"; 設定\r\nSnapRadius=20\r\nSnapToEdges=1\r\n")},
      {"UTF-16 big endian, CR only", Utf16FileBytes(u"; 設定\rSnapRadius=12\r", true),
       Utf16FileBytes(u"; 設定\rSnapRadius=20\rSnapToEdges=1\r", true)},
      {"UTF-16, LF only, blanks and a pair of surrogates kept", Utf16FileBytes(u"; 😀\n snapradius\t= 12 \n"),
       Utf16FileBytes(u"; 😀\n snapradius\t= 20 \nSnapToEdges=1\n")},
      {"UTF-16 without a line end at the end", Utf16FileBytes(u"SnapRadius=12"),
       Utf16FileBytes(u"SnapRadius=20\r\nSnapToEdges=1\r\n")},
      {"UTF-16, its mark alone", Utf16FileBytes(u""), Utf16FileBytes(u"SnapToEdges=1\r\nSnapRadius=20\r\n")},
      {"code page 932, LF only", std::string(kCommentCodePage932) + "\nSnapRadius=12\n",
       std::string(kCommentCodePage932) + "\nSnapRadius=20\nSnapToEdges=1\n"},
      {"code page 932 with a trail byte '\\' in a key's line",
       "; \x95\x5C\r\n\x95\x5C=1\r\nSnapRadius=12\r\n",
       "; \x95\x5C\r\n\x95\x5C=1\r\nSnapRadius=20\r\nSnapToEdges=1\r\n"},
      {"UTF-8", std::string(kCommentUtf8) + "\rSnapRadius=12\r",
       std::string(kCommentUtf8) + "\rSnapRadius=20\rSnapToEdges=1\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Options before = ParseOptionsFile(c.bytes);
    Options after = before;
    after.snapRadius = 20;
    after.snapToEdges = true;
    const std::optional<std::string> edited = EditOptionsFile(c.bytes, before, after);
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, c.expected);
    EXPECT_EQ(ParseOptionsFile(*edited), after);
    EXPECT_EQ(EditOptionsFile(c.bytes, before, before), c.bytes) << "nothing changed, every byte stays";
  }
}

// Bytes an edit could only damage: the program reads what it can from
// them and never writes them.
TEST(EditOptionsFile, LeavesAFileInNoneOfTheEncodingsAsItIs) {
  struct Case {
    const char* what;
    std::string bytes;
    int radiusRead;
  };
  const std::string utf16 = Utf16FileBytes(u"SnapRadius=12\r\n");
  const Case cases[] = {
      {"UTF-16 without its mark", utf16.substr(2), 8},
      {"UTF-16 of an odd length", utf16 + "\x0D", 12},
      {"UTF-16 with a lone surrogate", Utf16FileBytes(u"; \xD800\r\nSnapRadius=12\r\n"), 12},
      {"UTF-16 with a NUL", Utf16FileBytes(std::u16string(u"SnapRadius=12\r\n") + u'\0'), 12},
      {"UTF-8 after its mark cut short", "\xEF\xBB\xBF; \xE8\xA8\r\nSnapRadius=12\r\n", 12},
      {"neither UTF-8 nor code page 932", "; \x82\x20\r\nSnapRadius=12\r\n", 12},
      {"a NUL", std::string("SnapRadius=12\r\n\0", 16), 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OptionsFileEncodingOf(c.bytes), std::nullopt);
    const Options before = ParseOptionsFile(c.bytes);
    EXPECT_EQ(before.snapRadius, c.radiusRead) << "read as well as it goes";
    Options after = before;
    after.snapToEdges = true;
    EXPECT_EQ(EditOptionsFile(c.bytes, before, after), std::nullopt);
  }
}

TEST(OptionKeys, HaveDistinctNamesWhateverTheLetterCase) {
  const auto keys = OptionKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      std::string a(keys[i].name), b(keys[j].name);
      for (char& ch : a) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      for (char& ch : b) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_NE(a, b);
    }
}

struct OptionsFileOnDisk : ::testing::Test {
  TempDir dir;
  HeadlessBackend backend;
  std::string folder = Utf8String(dir.path) + "/";
  std::filesystem::path file = dir.path / "Options.ini";

  std::string stored() const {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void store(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
};

TEST_F(OptionsFileOnDisk, AMissingOrUnreadableFileGivesTheDefaults) {
  EXPECT_EQ(ReadOptionsFile(backend, folder), Options{});
  store("LoupeZoom=16\r\n");
  backend.unreadableFiles.insert(folder + "Options.ini");
  EXPECT_EQ(ReadOptionsFile(backend, folder), Options{});
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(OptionsFileOnDisk, IsReadFromTheFolderAndWrittenInPlaceOfTheOldOne) {
  store("SnapToEdges=1\r\nSnapRadius=3\r\n");
  EXPECT_EQ(ReadOptionsFile(backend, folder), With(false, 8, true, 32, 3));
  ASSERT_TRUE(WriteOptionsFile(backend, folder, With(true, 4, false, 32, 8)));
  EXPECT_EQ(stored(),
            "LoupeShown=1\r\nLoupeZoom=4\r\nSnapToEdges=0\r\nSnapTolerance=32\r\nSnapRadius=8\r\n"
            "HotKey=Ctrl+Alt+M\r\nLiveReadout=0\r\nDragToMeasure=0\r\nGapTrace=0\r\nScreens=primary\r\n"
            "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n");
  EXPECT_EQ(ReadOptionsFile(backend, folder), With(true, 4, false, 32, 8));
}

TEST_F(OptionsFileOnDisk, AFailedWriteSaysSoAndLeavesTheOldFile) {
  store("SnapRadius=3\r\n");
  backend.failFileWrites = true;
  EXPECT_FALSE(WriteOptionsFile(backend, folder, With(true, 4, true, 32, 8)));
  EXPECT_EQ(stored(), "SnapRadius=3\r\n");
  EXPECT_TRUE(backend.messages.empty());
}

}  // namespace
}  // namespace zk
