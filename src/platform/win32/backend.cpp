#include <cmath>

#include "platform/codepage932.h"
#include "platform/win32/errors.h"
#include "platform/win32/fonts.h"
#include "platform/win32/http.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<win32::Win32Backend>(); }

}  // namespace zk

namespace zk::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"Zelkora.Form";
constexpr wchar_t kOwnerClass[] = L"Zelkora.Owner";
constexpr int kProgramIconId = 1;

}  // namespace

COLORREF ResolveColour(ui::Colour colour) {
  if (colour & 0x80000000u) return GetSysColor(static_cast<int>(colour & 0xFFu));
  return colour & 0x00FFFFFFu;
}

bool ShownOnForm(const ui::Control& c) {
  for (const ui::Control* p = &c; p; p = p->container())
    if (!p->visible()) return false;
  return true;
}

bool UsableOnForm(const ui::Control& c) {
  for (const ui::Control* p = &c; p; p = p->container())
    if (!p->enabled()) return false;
  return true;
}

POINT OriginTwips(const ui::Control& c) {
  POINT origin{0, 0};
  for (const ui::Control* p = &c; p; p = p->container()) {
    origin.x += p->left();
    origin.y += p->top();
  }
  return origin;
}

bool StillShown(const ui::Form& form, const FormWindow* w, HWND hwnd) {
  return form.loaded() && form.peer.get() == w && w->hwnd == hwnd && IsWindow(hwnd);
}

Win32Backend::Win32Backend() {
  EnableDpiAwareness();
  instance_ = GetModuleHandleW(nullptr);

  programIcon_ = LoadIconW(instance_, MAKEINTRESOURCEW(kProgramIconId));
  if (!programIcon_) programIcon_ = LoadIconW(nullptr, IDI_APPLICATION);
  // The caption and the notification area take the small image of the same icon.
  smallIcon_ =
      static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (!smallIcon_) smallIcon_ = programIcon_;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &Win32Backend::FormProc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = programIcon_;
  wc.hIconSm = smallIcon_;
  wc.lpszClassName = kFormClass;
  formClass_ = RegisterClassExW(&wc);
  if (!formClass_) ReportFailure("RegisterClassExW");
  // The owner and the panels are windows of the program's own, which need
  // nothing of comctl32.
  wc.lpfnWndProc = &Win32Backend::OwnerProc;
  wc.lpszClassName = kOwnerClass;
  ownerClass_ = RegisterClassExW(&wc);
  if (!ownerClass_) ReportFailure("RegisterClassExW(owner)");
  wc.lpfnWndProc = &PanelProc;
  wc.hIcon = wc.hIconSm = nullptr;
  wc.lpszClassName = kPanelClass;
  panelClass_ = RegisterClassExW(&wc);
  if (!panelClass_) ReportFailure("RegisterClassExW(panel)");

  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  if (!taskbarCreated_) ReportFailure("RegisterWindowMessageW(TaskbarCreated)");

  ownerWindow_ =
      CreateWindowExW(0, kOwnerClass, L"Zelkora", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_, this);
  if (!ownerWindow_) ReportFailure("CreateWindowExW(owner)");

  const SystemDpi dpi = primaryScreenDpi();
  tppX_ = 1440.0 / dpi.x;
  tppY_ = 1440.0 / dpi.y;
  knownMonitors_ = enumerateMonitors();
}

Win32Backend::~Win32Backend() {
  if (ownerWindow_) DestroyWindow(ownerWindow_);
  if (formClass_) UnregisterClassW(kFormClass, instance_);
  if (ownerClass_) UnregisterClassW(kOwnerClass, instance_);
  if (panelClass_) UnregisterClassW(kPanelClass, instance_);
}

HBRUSH Win32Backend::brushFor(COLORREF colour) {
  auto it = brushes_.find(colour);
  if (it != brushes_.end()) return it->second.get();
  GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  if (!brush) {
    ReportFailure("CreateSolidBrush");
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  }
  return brushes_.emplace(colour, std::move(brush)).first->second.get();
}

HFONT Win32Backend::uiFont() {
  if (!font_) {
    // Finding the face enumerates the system's fonts, which nothing before
    // the tray icon needs.
    ownFont_ = CreateUiFont(DpiOfFactor(tppY_));
    font_ = ownFont_ ? ownFont_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return font_;
}

HFONT Win32Backend::uiFontAtDpi(int dpi) {
  if (dpi == static_cast<int>(DpiOfFactor(tppY_))) return uiFont();
  return fontAtDpi(ui::Font{}, dpi);
}

HFONT Win32Backend::fontFor(const ui::Font& font, double scale) {
  if (font.name.empty() && scale == 1) return uiFont();
  return fontAtDpi(font, static_cast<int>(std::lround(DpiOfFactor(tppY_) * scale)));
}

HFONT Win32Backend::fontAtDpi(const ui::Font& font, int dpi) {
  const auto key =
      std::make_tuple(font.name, font.sizePoints, font.bold, font.italic, font.japaneseCharset, dpi);
  auto it = namedFonts_.find(key);
  if (it != namedFonts_.end()) return it->second ? it->second.get() : uiFont();
  GdiObject<HFONT> made = font.name.empty() ? CreateUiFont(dpi)
                                            : CreateNamedFont(Widen(font.name), font.sizePoints, font.bold,
                                                              font.italic, font.japaneseCharset, dpi);
  HFONT handle = made ? made.get() : uiFont();
  namedFonts_.emplace(key, std::move(made));
  return handle;
}

std::optional<HttpResponse> Win32Backend::httpGet(const HttpRequest& request) {
  flushAllLineDamage();
  return HttpGet(winhttp_, request, [this] {
    yield();
    return !programEnding();
  });
}

FormWindow* Win32Backend::windowOf(const ui::Form& form) const {
  return static_cast<FormWindow*>(form.peer.get());
}

FormWindow* Win32Backend::formWindowAt(HWND hwnd) const {
  if (!hwnd || GetClassLongPtrW(hwnd, GCW_ATOM) != formClass_) return nullptr;
  return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

std::uintptr_t Win32Backend::nativeHandle(const ui::Form& form) const {
  const FormWindow* w = windowOf(form);
  return w ? reinterpret_cast<std::uintptr_t>(w->hwnd) : 0;
}

LRESULT CALLBACK Win32Backend::OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (backend && (msg == WM_DISPLAYCHANGE || msg == WM_SETTINGCHANGE)) backend->screenChanged();
  if (backend && msg == WM_TIMER && wParam == kDisplaySettledTimer) {
    backend->displaySettled();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

ScreenMetrics Win32Backend::screen() const {
  if (!screenSize_) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // A failed question is asked again next time.
    if (width <= 0 || height <= 0) return {width, height, tppX_, tppY_};
    screenSize_.emplace(width, height);
  }
  return {screenSize_->first, screenSize_->second, tppX_, tppY_};
}

void Win32Backend::screenChanged() {
  screenSize_.reset();
  monitorCache_.reset();
  descriptionCache_.reset();
  displayMayHaveChanged();
  // Bitmaps compatible with the old display may not suit the new one.
  for (FormWindow* w : live_) ReleasePaintBuffers(*w);
}

PixelPoint Win32Backend::dragDistance() const {
  return {GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)};
}

PixelPoint Win32Backend::cursorPos() const {
  POINT p{};
  if (!GetCursorPos(&p)) ReportFailure("GetCursorPos");
  return {p.x, p.y};
}

int Win32Backend::messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) {
  flushAllLineDamage();
  return ShowMessageBox(text, icon, buttons);
}

void Win32Backend::beep() {
  if (!MessageBeep(MB_OK)) ReportFailure("MessageBeep");
}

bool Win32Backend::clipboardClear() { return ClipboardClear(ownerWindow_); }

bool Win32Backend::clipboardSetText(const std::string& utf8) { return ClipboardSetText(ownerWindow_, utf8); }

std::string Win32Backend::programFolder() const { return ProgramFolder(); }

bool Win32Backend::fileExists(const std::string& path) const { return FileExists(path); }

std::optional<std::string> Win32Backend::readFileBytes(const std::string& path, std::size_t maxBytes) {
  return ReadFileBytes(path, maxBytes);
}

bool Win32Backend::replaceFileBytes(const std::string& path, const std::string& bytes) {
  return ReplaceFileBytes(path, bytes);
}

FileRead Win32Backend::readFile(const std::string& path, std::size_t maxBytes) {
  return ReadWholeFile(path, maxBytes);
}

FileFault Win32Backend::replaceFile(const std::string& path, const std::string& bytes) {
  return ReplaceWholeFile(path, bytes, DefaultPutInPlace());
}

FileFault Win32Backend::appendFile(const std::string& path,
                                   const std::function<std::string(const FileEnds&)>& compose) {
  return AppendToFile(path, compose);
}

FileFault Win32Backend::renameFile(const std::string& from, const std::string& to) {
  return RenameFile(from, to);
}

std::optional<std::string> Win32Backend::utf8FromCodePage932(const std::string& bytes) const {
  return Utf8FromCodePage932(bytes);
}

std::optional<std::string> Win32Backend::codePage932FromUtf8(const std::string& utf8) const {
  return CodePage932FromUtf8(utf8);
}

bool Win32Backend::anotherCopyRunning() { return singleInstance_.anotherCopyRunning(); }

}  // namespace zk::win32
