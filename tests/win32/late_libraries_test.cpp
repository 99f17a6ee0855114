// The DLLs that only some features need, loaded when the feature is first
// used: the feature works after the late load, and a DLL that cannot be
// loaded is that feature's own failure.
// clang-format off
#include <winsock2.h>  // before <windows.h>, which brings the old winsock otherwise
#include "platform/win32/windows_headers.h"
// clang-format on

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "import_slot.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// While it lives, the program's loads of one DLL fail as on a system
// without it; it tells whether the program asked.
class RefusedLibrary {
 public:
  explicit RefusedLibrary(const wchar_t* name)
      : hook_("kernel32.dll", "LoadLibraryExW", &Refuse),
        previous_(std::exchange(refused_, this)),
        name_(name) {}
  ~RefusedLibrary() { refused_ = previous_; }
  RefusedLibrary(const RefusedLibrary&) = delete;
  RefusedLibrary& operator=(const RefusedLibrary&) = delete;

  bool active() const { return hook_.active(); }
  int asked() const { return asked_; }

 private:
  static HMODULE WINAPI Refuse(LPCWSTR file, HANDLE reserved, DWORD flags) {
    RefusedLibrary* self = refused_;
    if (self && file && _wcsicmp(file, self->name_) == 0) {
      ++self->asked_;
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    return self->hook_.original()(file, reserved, flags);
  }

  ImportHook<decltype(&LoadLibraryExW)> hook_;
  RefusedLibrary* previous_;
  const wchar_t* name_;
  int asked_ = 0;
  static inline RefusedLibrary* refused_ = nullptr;
};

// While it lives, the program's first lookup of one function fails as on a
// system without it, and every later one finds the stand-in.
class FirstLookupFails {
 public:
  FirstLookupFails(const char* function, FARPROC standIn)
      : hook_("kernel32.dll", "GetProcAddress", &Look),
        previous_(std::exchange(current_, this)),
        function_(function),
        standIn_(standIn) {}
  ~FirstLookupFails() { current_ = previous_; }
  FirstLookupFails(const FirstLookupFails&) = delete;
  FirstLookupFails& operator=(const FirstLookupFails&) = delete;

  bool active() const { return hook_.active(); }

 private:
  static FARPROC WINAPI Look(HMODULE module, LPCSTR name) {
    FirstLookupFails* self = current_;
    if (IS_INTRESOURCE(name) || std::strcmp(name, self->function_) != 0)
      return self->hook_.original()(module, name);
    if (self->lookups_++ == 0) {
      SetLastError(ERROR_PROC_NOT_FOUND);
      return nullptr;
    }
    return self->standIn_;
  }

  ImportHook<decltype(&GetProcAddress)> hook_;
  FirstLookupFails* previous_;
  const char* function_;
  FARPROC standIn_;
  int lookups_ = 0;
  static inline FirstLookupFails* current_ = nullptr;
};

// A DPI no test screen has, so that an answer of the stand-ins shows.
constexpr UINT kStandInDpi = 168;

HRESULT WINAPI StandInGetDpiForMonitor(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = kStandInDpi;
  return S_OK;
}

UINT WINAPI StandInGetDpiForWindow(HWND) { return kStandInDpi; }

HRESULT WINAPI StandInDwmIsCompositionEnabled(BOOL* on) {
  *on = TRUE;
  return S_OK;
}

template <class Function>
FARPROC AsProc(Function f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}

// Serves one page on 127.0.0.1 to whoever connects, and counts them.
class PageServer {
 public:
  explicit PageServer(std::string page) : page_(std::move(page)) {
    WSADATA data{};
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~PageServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    if (started_) WSACleanup();
  }
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  bool ready() const { return port_ != 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/notice.html"; }
  int connections() const { return connections_; }

 private:
  void serve() {
    while (!stop_) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(listener_, &readable);
      timeval wait{0, 50 * 1000};
      if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
      const SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) continue;
      ++connections_;
      answer(client);
      closesocket(client);
    }
  }
  void answer(SOCKET client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int n = recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    const std::string response =
        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=Shift_JIS\r\n"
        "Content-Length: " +
        std::to_string(page_.size()) + "\r\nConnection: close\r\n\r\n" + page_;
    send(client, response.data(), static_cast<int>(response.size()), 0);
  }

  std::string page_;
  bool started_ = false;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
};

// お知らせ in code page 932.
const std::string kPage = "<html>\x82\xA8\x92\x6D\x82\xE7\x82\xB9</html>";

struct LateLibraries : Win32Desktop {
  std::optional<HttpResponse> fetch(const PageServer& server) {
    HttpRequest request;
    request.url = server.url();
    return backend.httpGet(request);
  }
};

TEST_F(LateLibraries, AFetchLoadsWinHttpItselfAndGetsThePage) {
  PageServer server(kPage);
  ASSERT_TRUE(server.ready());
  const std::optional<HttpResponse> page = fetch(server);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body, kPage);
  EXPECT_EQ(page->text, "<html>お知らせ</html>");
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(LateLibraries, AFetchWithoutWinHttpIsNoPageAndReachesNoServer) {
  PageServer server(kPage);
  ASSERT_TRUE(server.ready());
  {
    RefusedLibrary refused(L"winhttp.dll");
    ASSERT_TRUE(refused.active());
    EXPECT_FALSE(fetch(server));
    EXPECT_EQ(refused.asked(), 1);
  }
  EXPECT_EQ(server.connections(), 0);
  // The next fetch tries the DLL again.
  EXPECT_TRUE(fetch(server));
  EXPECT_EQ(server.connections(), 1);
}

// A dialog of this thread, had one come up: it is cancelled at once.
bool dialogSeen = false;
void CALLBACK CancelAnyDialog(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM) {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 15);
        if (std::wstring(cls) != L"#32770") return TRUE;
        dialogSeen = true;
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return FALSE;
      },
      0);
}

TEST_F(LateLibraries, ASaveDialogWithoutComdlg32ChoosesNothingAndShowsNoDialog) {
  const SaveFileRequest request{"CSVで保存", "History.csv", "", "CSV ファイル (*.csv)", "*.csv", "csv"};
  RefusedLibrary refused(L"comdlg32.dll");
  ASSERT_TRUE(refused.active());
  dialogSeen = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &CancelAnyDialog);
  EXPECT_FALSE(backend.chooseSaveFile(nullptr, request));
  KillTimer(nullptr, timer);
  EXPECT_EQ(refused.asked(), 1);
  EXPECT_FALSE(dialogSeen);
}

TEST_F(LateLibraries, APngWithoutWindowsCodecsIsNoEncoderAndTheNextOneLoadsIt) {
  const Picture picture = Picture::Filled(16, 8, 0x123456);
  {
    RefusedLibrary refused(L"windowscodecs.dll");
    ASSERT_TRUE(refused.active());
    EXPECT_EQ(backend.encodePng(picture.tiles()[0]).fault, ImageFault::NoEncoder);
    EXPECT_EQ(refused.asked(), 1);
  }
  const EncodedImage png = backend.encodePng(picture.tiles()[0]);
  EXPECT_EQ(png.fault, ImageFault::None);
  EXPECT_EQ(png.bytes.compare(0, 4, "\x89PNG"), 0);
}

// Without SetupAPI no EDID is read: the monitors are told of as the
// display devices name them.
TEST_F(LateLibraries, MonitorsDescribedWithoutSetupApiHaveTheSystemsKeyAndName) {
  MonitorList without = backend.monitors();
  {
    RefusedLibrary refused(L"setupapi.dll");
    ASSERT_TRUE(refused.active());
    backend.describeMonitors(without);
    EXPECT_EQ(refused.asked(), 1);
  }
  ASSERT_FALSE(without.empty());
  EXPECT_FALSE(without[0].key.empty());
  EXPECT_FALSE(without[0].name.empty());
  // Wine keeps no EDID: with the DLL, the same.
  backend.screenChanged();
  MonitorList with = backend.monitors();
  backend.describeMonitors(with);
  EXPECT_EQ(with, without);
}

// shcore, dwmapi and user32 are there on every system the program runs on,
// but a lookup may still fail (a DLL that cannot be loaded for a moment):
// the feature then falls back for that call only.
TEST_F(LateLibraries, AFunctionWhoseLookupFailedIsLookedUpAgainAtTheNextCall) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(window);
  struct Case {
    const char* function;
    FARPROC standIn;
    std::function<int()> ask;
    int fallback;  // the answer without the function
    int standInAnswer;
  };
  const int screenDpi = static_cast<int>(DpiOfFactor(backend.twipsPerPixelX()));
  const Case cases[] = {
      {"GetDpiForMonitor", AsProc(&StandInGetDpiForMonitor),
       [&] { return backend.enumerateMonitors().front().dpi; }, screenDpi, static_cast<int>(kStandInDpi)},
      {"GetDpiForWindow", AsProc(&StandInGetDpiForWindow),
       [&] { return static_cast<int>(WindowDpi(window, 77)); }, 77, static_cast<int>(kStandInDpi)},
      {"DwmIsCompositionEnabled", AsProc(&StandInDwmIsCompositionEnabled),
       [] { return ScreenIsComposed() ? 1 : 0; }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    FirstLookupFails lookup(c.function, c.standIn);
    ASSERT_TRUE(lookup.active());
    const int first = c.ask();
    const int second = c.ask();
    EXPECT_EQ(std::vector<int>({first, second}), std::vector<int>({c.fallback, c.standInAnswer}));
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace zk::win32
