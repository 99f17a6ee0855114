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

int g_bitmapsMade = 0;
using CreateCompatibleBitmapFn = HBITMAP(WINAPI*)(HDC, int, int);
CreateCompatibleBitmapFn g_createCompatibleBitmap = nullptr;

HBITMAP WINAPI CountedCreateCompatibleBitmap(HDC dc, int cx, int cy) {
  ++g_bitmapsMade;
  return g_createCompatibleBitmap(dc, cx, cy);
}

TEST_F(DrawnWindow, RepaintingAMovedMarkerMakesNoNewBitmap) {
  g_bitmapsMade = 0;
  ImportHook<CreateCompatibleBitmapFn> hook("gdi32.dll", "CreateCompatibleBitmap",
                                            &CountedCreateCompatibleBitmap);
  ASSERT_TRUE(hook.active()) << "CreateCompatibleBitmap is no import of this program";
  g_createCompatibleBitmap = hook.original();
  for (float x : {1500.0f, 3000.0f, 4500.0f}) {
    PlaceMarker(form, x, 2250);
    settle();
  }
  EXPECT_EQ(g_bitmapsMade, 0) << "the window was painted before; its buffer serves again";
  ASSERT_EQ(WindowPixels(hwnd, client), DrawnPixels(hwnd, client));
}
}  // namespace
}  // namespace zk::win32
