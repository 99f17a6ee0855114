// The DLLs that only some features need, loaded when the feature is first
// used: the feature works after the late load, and a DLL that cannot be
// loaded is that feature's own failure.
// clang-format off
#include <winsock2.h>  // before <windows.h>, which brings the old winsock otherwise
#include "platform/win32/windows_headers.h"
// clang-format on

#include <atomic>
#include <string>
#include <thread>
#include <utility>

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

}  // namespace
}  // namespace zk::win32
