#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "canvas.h"
#include "import_slot.h"
#include "platform/ui/controls.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// --- DeleteObject, watched through the program's own import slot ---

using DeleteObjectFn = BOOL(WINAPI*)(HGDIOBJ);

struct DeletionLog {
  HDC watched = nullptr;
  int deleted = 0;
  int deletedWhileSelected = 0;
};
DeletionLog* g_log = nullptr;
DeleteObjectFn g_realDeleteObject = nullptr;

BOOL WINAPI WatchedDeleteObject(HGDIOBJ object) {
  if (g_log && g_log->watched) {
    DWORD type = GetObjectType(object);
    if (type == OBJ_EXTPEN) type = OBJ_PEN;
    if (type == OBJ_PEN || type == OBJ_BRUSH || type == OBJ_FONT || type == OBJ_BITMAP) {
      ++g_log->deleted;
      if (GetCurrentObject(g_log->watched, type) == object) ++g_log->deletedWhileSelected;
    }
  }
  return g_realDeleteObject(object);
}

// Every DeleteObject of this program passes the log while the object lives.
class WatchDeletions {
 public:
  explicit WatchDeletions(DeletionLog& log) : slot_(ImportSlot("gdi32.dll", "DeleteObject")) {
    if (!slot_) return;
    g_realDeleteObject = reinterpret_cast<DeleteObjectFn>(*slot_);
    g_log = &log;
    replace(reinterpret_cast<void*>(&WatchedDeleteObject));
  }
  ~WatchDeletions() {
    if (!slot_) return;
    replace(reinterpret_cast<void*>(g_realDeleteObject));
    g_log = nullptr;
  }
  WatchDeletions(const WatchDeletions&) = delete;
  WatchDeletions& operator=(const WatchDeletions&) = delete;
  bool active() const { return slot_ != nullptr; }

 private:
  void replace(void* function) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
    *slot_ = function;
    VirtualProtect(slot_, sizeof(void*), old, &old);
  }
  void** slot_;
};

// --- a form drawn into a memory bitmap ---

class DrawnForm : public ui::Form {
 public:
  explicit DrawnForm(ui::Desktop& d)
      : ui::Form(d, "frmDrawn"),
        frame(*this, "shpFrame"),
        thin(*this, "shpThin"),
        wide(*this, "linWide"),
        hair(*this, "linHair"),
        lx(*this, "lx"),
        ly(*this, "ly"),
        caption(*this, "lblCaption") {
    borderStyle = ui::BorderStyle::None;
    move(0, 0, 6000, 4500);
    setBackColor(0xFFFFFF);
    frame.move(150, 150, 3000, 1500);
    frame.setBorderWidth(3);
    frame.setBorderColor(0x0000FF);
    thin.move(300, 1800, 900, 600);
    thin.setFilled(true);
    thin.setFillColor(0x00FF00);
    wide.setBorderWidth(5);
    wide.setX1(300);
    wide.setY1(3000);
    wide.setX2(2700);
    wide.setY2(4200);
    hair.setX1(3000);
    hair.setY1(3000);
    hair.setX2(5700);
    hair.setY2(3600);
    caption.move(3300, 300, 1500, 300);
    caption.setCaption("×");
    finishDesign();
  }
  ui::Shape frame;
  ui::Shape thin;
  ui::Line wide;
  ui::Line hair;
  ui::Line lx;  // the marker's level bar
  ui::Line ly;  // and its upright one
  ui::Label caption;
};

void PlaceMarker(DrawnForm& f, float x, float y) {
  f.lx.setX1(x - 450);
  f.lx.setX2(x + 450);
  f.lx.setY1(y);
  f.lx.setY2(y);
  f.ly.setY1(y - 450);
  f.ly.setY2(y + 450);
  f.ly.setX1(x);
  f.ly.setX2(x);
}

struct DrawnWindow : Win32Desktop {
  DrawnForm form{desktop};
  HWND hwnd = nullptr;
  RECT client{};

  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
    // Shown without activation: Wine without a window manager spends two
    // seconds unmapping a window that was activated.
    ShowWindow(hwnd, SW_SHOWNA);
    settle();
    GetClientRect(hwnd, &client);
  }
  ~DrawnWindow() override { form.unload(); }
};

TEST_F(DrawnWindow, PensAndBrushesAreDeselectedBeforeTheyAreDeleted) {
  Canvas canvas(client.right, client.bottom);
  ASSERT_TRUE(canvas.ready());
  const HGDIOBJ pen = GetCurrentObject(canvas.dc(), OBJ_PEN);
  const HGDIOBJ brush = GetCurrentObject(canvas.dc(), OBJ_BRUSH);
  const HGDIOBJ font = GetCurrentObject(canvas.dc(), OBJ_FONT);
  DeletionLog log;
  log.watched = canvas.dc();
  {
    WatchDeletions watch(log);
    ASSERT_TRUE(watch.active()) << "DeleteObject is no import of this program";
    canvas.print(hwnd);
  }
  EXPECT_GE(log.deleted, 3) << "the bordered shape's pen and the lines' pens";
  EXPECT_EQ(log.deletedWhileSelected, 0);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), font);
}

TEST_F(DrawnWindow, AMovedMarkerLeavesNoPixelOfItsOldPlace) {
  struct Case {
    int width;
    float toX, toY;
  };
  const auto tx = static_cast<float>(backend.twipsPerPixelX());
  const auto ty = static_cast<float>(backend.twipsPerPixelY());
  for (const Case& c : {Case{3, 4500, 1500}, Case{5, 2250 + 2 * tx, 2250 + ty}, Case{6, 2250, 2250 + 3 * ty},
                        Case{6, 4800, 3900}}) {
    SCOPED_TRACE(c.width);
    PlaceMarker(form, 2250, 2250);
    form.lx.setBorderWidth(c.width);
    form.ly.setBorderWidth(c.width);
    settle();
    Canvas shown(client.right, client.bottom);
    ASSERT_TRUE(shown.ready());
    shown.print(hwnd);
    ValidateRect(hwnd, nullptr);
    const std::vector<DWORD> before = shown.pixels();

    PlaceMarker(form, c.toX, c.toY);
    MSG msg;
    while (PeekMessageW(&msg, hwnd, kFlushLineDamage, kFlushLineDamage, PM_REMOVE)) DispatchMessageW(&msg);
    HRGN damaged = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetUpdateRgn(hwnd, damaged, FALSE), NULLREGION);
    shown.print(hwnd, damaged);
    DeleteObject(damaged);
    ValidateRect(hwnd, nullptr);

    Canvas fresh(client.right, client.bottom);
    fresh.print(hwnd);
    const std::vector<DWORD> now = fresh.pixels();
    ASSERT_NE(before, now) << "the marker moved";
    const std::vector<DWORD> repainted = shown.pixels();
    size_t smeared = 0;
    for (size_t i = 0; i < now.size(); ++i)
      if (repainted[i] != now[i]) ++smeared;
    EXPECT_EQ(smeared, 0u) << "pixels the repaint left as they were";
  }
}

// --- the window's own paint ---

// What the last paints left on the window itself.
std::vector<DWORD> WindowPixels(HWND hwnd, const RECT& client) {
  Canvas shown(client.right, client.bottom);
  HDC dc = GetDC(hwnd);
  BitBlt(shown.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
  return shown.pixels();
}

std::vector<DWORD> DrawnPixels(HWND hwnd, const RECT& client) {
  Canvas fresh(client.right, client.bottom);
  fresh.print(hwnd);
  return fresh.pixels();
}

TEST_F(DrawnWindow, EachPaintLeavesOnTheWindowWhatTheFormDrawsNow) {
  // Away from the screen's origin, where client and screen pixels differ.
  form.move(1500, 1200, 6000, 4500);
  settle();
  ASSERT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client)) << "the first paint";
  struct Case {
    int width;
    float toX, toY;
  };
  // Each move paints over what the one before left in the window and in
  // whatever the paints draw through.
  for (const Case& c : {Case{1, 2250, 2250}, Case{3, 4500, 1500}, Case{6, 4800, 3900}, Case{6, 4830, 3915},
                        Case{2, 600, 600}}) {
    SCOPED_TRACE(c.width);
    form.lx.setBorderWidth(c.width);
    form.ly.setBorderWidth(c.width);
    PlaceMarker(form, c.toX, c.toY);
    settle();
    EXPECT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client));
  }
}

// A form whose controls count from another pixel than its corner (the
// overlay over a monitor left of the primary): everything it draws, its
// repaints and the mouse's twips count from that pixel.
TEST_F(DrawnWindow, AFormWithAnOriginDrawsRepaintsAndHearsTheMouseFromThatPixel) {
  const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();
  form.lx.setBorderColor(0x0000FF);
  form.ly.setBorderColor(0x0000FF);
  PlaceMarker(form, 2250, 2250);
  form.setOrigin({40, 20});
  settle();
  const int x = TwipsToPixels(2250, tx) - 40, y = TwipsToPixels(2250, ty) - 20;
  const std::vector<DWORD> drawn = DrawnPixels(hwnd, client);
  const auto at = [&](int px, int py) {
    return drawn[static_cast<size_t>(py) * client.right + px] & 0xFFFFFF;
  };
  EXPECT_EQ(at(x, y), 0xFF0000u) << "the marker's centre, 40 and 20 pixels up and left";
  EXPECT_EQ(at(x + 40, y + 20), 0xFFFFFFu) << "nothing where it would lie without the origin";
  EXPECT_EQ(WindowPixels(hwnd, client), drawn);
  for (const float to : {3000.0f, 3600.0f, 1200.0f}) {
    PlaceMarker(form, to, to);
    settle();
    EXPECT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client)) << "the repaint of " << to;
  }

  float mouseX = 0, mouseY = 0;
  form.onMouseMove = [&](const ui::MouseEvent& e) {
    mouseX = e.x;
    mouseY = e.y;
  };
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  EXPECT_EQ(mouseX, static_cast<float>(PixelsToTwips(50, tx)));
  EXPECT_EQ(mouseY, static_cast<float>(PixelsToTwips(25, ty)));
}

// The bitmaps the program makes to paint through, counted with their size:
// DIB sections, and compatible bitmaps where it makes any.
struct BitmapLog {
  int made = 0;
  long long mostPixels = 0;
  void note(long long width, long long height) {
    ++made;
    mostPixels = std::max(mostPixels, width * std::abs(height));
  }
};
BitmapLog g_bitmaps;
using CreateDIBSectionFn = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
using CreateCompatibleBitmapFn = HBITMAP(WINAPI*)(HDC, int, int);
CreateDIBSectionFn g_createDIBSection = nullptr;
CreateCompatibleBitmapFn g_createCompatibleBitmap = nullptr;

HBITMAP WINAPI CountedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                       HANDLE section, DWORD offset) {
  g_bitmaps.note(info->bmiHeader.biWidth, info->bmiHeader.biHeight);
  return g_createDIBSection(dc, info, usage, bits, section, offset);
}
HBITMAP WINAPI CountedCreateCompatibleBitmap(HDC dc, int cx, int cy) {
  g_bitmaps.note(cx, cy);
  return g_createCompatibleBitmap(dc, cx, cy);
}

class CountBitmaps {
 public:
  CountBitmaps()
      : dib_("gdi32.dll", "CreateDIBSection", &CountedCreateDIBSection),
        compatible_("gdi32.dll", "CreateCompatibleBitmap", &CountedCreateCompatibleBitmap) {
    g_bitmaps = {};
    g_createDIBSection = dib_.original();
    g_createCompatibleBitmap = compatible_.original();
  }
  bool active() const { return dib_.active(); }

 private:
  ImportHook<CreateDIBSectionFn> dib_;
  ImportHook<CreateCompatibleBitmapFn> compatible_;
};

TEST_F(DrawnWindow, RepaintingAMovedMarkerMakesNoNewBitmap) {
  CountBitmaps count;
  ASSERT_TRUE(count.active()) << "CreateDIBSection is no import of this program";
  for (float x : {1500.0f, 3000.0f, 4500.0f}) {
    PlaceMarker(form, x, 2250);
    settle();
  }
  EXPECT_EQ(g_bitmaps.made, 0) << "the window was painted before; its buffer serves again";
  ASSERT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client));
}

// --- a window the size of a screen ---

// A ruler's two lines across the whole window, a marker and a wide slanted
// line, on 1800 x 1000 pixels.
class ScreenForm : public ui::Form {
 public:
  ScreenForm(ui::Desktop& d, double tppX, double tppY)
      : ui::Form(d, "frmScreen"),
        level(*this, "LineX"),
        upright(*this, "LineY"),
        lx(*this, "lx"),
        ly(*this, "ly"),
        slant(*this, "linSlant"),
        box(*this, "shpBox"),
        tppX_(tppX),
        tppY_(tppY) {
    borderStyle = ui::BorderStyle::None;
    move(0, 0, x(1800), y(1000));
    setBackColor(0xC0FFFF);
    level.setBorderColor(0x00A000);
    upright.setBorderColor(0x00A000);
    slant.setBorderWidth(4);
    slant.setBorderColor(0xFF0000);
    box.move(x(1500), y(100), x(200), y(800));
    box.setBorderWidth(2);
    box.setBorderColor(0x0000FF);
    finishDesign();
  }
  float x(int px) const { return static_cast<float>(px * tppX_); }
  float y(int px) const { return static_cast<float>(px * tppY_); }
  void crossAt(int px, int py) {
    level.setX1(0);
    level.setX2(x(1800));
    level.setY1(y(py));
    level.setY2(y(py));
    upright.setY1(0);
    upright.setY2(y(1000));
    upright.setX1(x(px));
    upright.setX2(x(px));
  }
  ui::Line level, upright, lx, ly, slant;
  ui::Shape box;

 private:
  double tppX_, tppY_;
};

struct ScreenWindow : Win32Desktop {
  ScreenForm form{desktop, backend.twipsPerPixelX(), backend.twipsPerPixelY()};
  HWND hwnd = nullptr;
  RECT client{};

  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
    form.crossAt(600, 400);
    GetClientRect(hwnd, &client);
  }
  ~ScreenWindow() override { form.unload(); }
};

TEST_F(ScreenWindow, PaintsThroughBandsOfAtMost64RowsOfA1920PixelScreenAndLeavesWhatTheFormDraws) {
  ASSERT_EQ(client.right, 1800);
  ASSERT_EQ(client.bottom, 1000);
  // Only the window's paints are counted, not the test's own bitmaps.
  long long most = 0;
  int made = 0;
  const auto paint = [&] {
    CountBitmaps count;
    ASSERT_TRUE(count.active()) << "CreateDIBSection is no import of this program";
    settle();
    most = std::max(most, g_bitmaps.mostPixels);
    made += g_bitmaps.made;
  };
  ShowWindow(hwnd, SW_SHOWNA);
  paint();
  EXPECT_GE(made, 1);
  EXPECT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client)) << "the first paint";

  struct Case {
    const char* what;
    int crossX, crossY;
    int markerWidth;
    int slantFromX, slantFromY, slantToX, slantToY;
  };
  // Each step paints over what the one before left: the ruler moved by a
  // pixel, by many, to the window's edges; a wide marker on it; a slanted
  // line across many bands.
  const Case cases[] = {
      {"a pixel on", 601, 401, 1, 10, 10, 20, 20},
      {"far", 1200, 900, 1, 10, 10, 20, 20},
      {"at the edges", 0, 999, 6, 10, 10, 20, 20},
      {"at the other edges", 1799, 0, 6, 100, 950, 1700, 30},
      {"beside the shape", 1499, 500, 3, 1700, 30, 100, 950},
      {"back", 600, 400, 1, 900, 0, 910, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.crossAt(c.crossX, c.crossY);
    form.lx.setBorderWidth(c.markerWidth);
    form.ly.setBorderWidth(c.markerWidth);
    form.lx.setX1(form.x(c.crossX - 30));
    form.lx.setX2(form.x(c.crossX + 30));
    form.lx.setY1(form.y(c.crossY));
    form.lx.setY2(form.y(c.crossY));
    form.ly.setX1(form.x(c.crossX));
    form.ly.setX2(form.x(c.crossX));
    form.ly.setY1(form.y(c.crossY - 30));
    form.ly.setY2(form.y(c.crossY + 30));
    form.slant.setX1(form.x(c.slantFromX));
    form.slant.setY1(form.y(c.slantFromY));
    form.slant.setX2(form.x(c.slantToX));
    form.slant.setY2(form.y(c.slantToY));
    paint();
    EXPECT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client));
  }
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
  paint();
  EXPECT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client)) << "a whole repaint";
  EXPECT_LE(most, 1920 * 64) << "a buffer of the window's size is 1800 x 1000 pixels";
}

}  // namespace
}  // namespace zk::win32
