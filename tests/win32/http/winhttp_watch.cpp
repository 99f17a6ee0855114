#include "winhttp_watch.h"

#include "../import_slot.h"

// clang-format off
#include "platform/win32/windows_headers.h"
#include <winhttp.h>
#include <tlhelp32.h>
// clang-format on

#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace zk::test {

namespace {

struct State {
  std::mutex lock;
  std::set<HINTERNET> open;
  std::set<HINTERNET> closed;
  std::map<HINTERNET, int> inside;  // calls running on each handle
  bool returned = false;
  WinHttpWatchCounts counts;
  WINHTTP_STATUS_CALLBACK clientCallback = nullptr;
};

State& S() {
  static State* state = new State;  // outlives every WinHTTP thread
  return *state;
}

// One watched call on a handle, from its start to its end.
class Call {
 public:
  explicit Call(HINTERNET h) : h_(h) {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.counts.calls;
    if (s.returned) ++s.counts.callsAfterMark;
    if (s.closed.count(h)) ++s.counts.closedHandleUses;
    ++s.inside[h];
  }
  ~Call() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (--s.inside[h_] == 0) s.inside.erase(h_);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  HINTERNET h_;
};

void Opened(HINTERNET h) {
  if (!h) return;
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.closed.erase(h);  // a value WinHTTP hands out again
  s.open.insert(h);
}

decltype(&WinHttpOpen) realOpen;
decltype(&WinHttpConnect) realConnect;
decltype(&WinHttpOpenRequest) realOpenRequest;
decltype(&WinHttpSendRequest) realSendRequest;
decltype(&WinHttpReceiveResponse) realReceiveResponse;
decltype(&WinHttpQueryHeaders) realQueryHeaders;
decltype(&WinHttpReadData) realReadData;
decltype(&WinHttpQueryDataAvailable) realQueryDataAvailable;
decltype(&WinHttpSetOption) realSetOption;
decltype(&WinHttpQueryOption) realQueryOption;
decltype(&WinHttpSetTimeouts) realSetTimeouts;
decltype(&WinHttpSetStatusCallback) realSetStatusCallback;
decltype(&WinHttpCloseHandle) realCloseHandle;

void CALLBACK WatchCallback(HINTERNET h, DWORD_PTR context, DWORD status, LPVOID info, DWORD length) {
  State& s = S();
  WINHTTP_STATUS_CALLBACK client;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
      ++s.counts.closingNotices;
      if (s.returned) ++s.counts.closingAfterMark;
    }
    client = s.clientCallback;
  }
  if (client) client(h, context, status, info, length);
}

HINTERNET WINAPI WatchedOpen(LPCWSTR agent, DWORD access, LPCWSTR proxy, LPCWSTR bypass, DWORD flags) {
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.counts.calls;
    if (s.returned) ++s.counts.callsAfterMark;
  }
  HINTERNET h = realOpen(agent, access, proxy, bypass, flags);
  if (h) {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.counts.sessionAccess < 0) s.counts.sessionAccess = static_cast<long>(access);
  }
  Opened(h);
  return h;
}

HINTERNET WINAPI WatchedConnect(HINTERNET session, LPCWSTR server, INTERNET_PORT port, DWORD reserved) {
  HINTERNET h;
  {
    Call call(session);
    h = realConnect(session, server, port, reserved);
  }
  Opened(h);
  return h;
}

HINTERNET WINAPI WatchedOpenRequest(HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR version,
                                    LPCWSTR referrer, LPCWSTR* types, DWORD flags) {
  HINTERNET h;
  {
    Call call(connection);
    h = realOpenRequest(connection, verb, object, version, referrer, types, flags);
  }
  Opened(h);
  return h;
}

BOOL WINAPI WatchedSendRequest(HINTERNET h, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                               DWORD optionalLength, DWORD totalLength, DWORD_PTR context) {
  Call call(h);
  return realSendRequest(h, headers, headersLength, optional, optionalLength, totalLength, context);
}

BOOL WINAPI WatchedReceiveResponse(HINTERNET h, LPVOID reserved) {
  Call call(h);
  return realReceiveResponse(h, reserved);
}

BOOL WINAPI WatchedQueryHeaders(HINTERNET h, DWORD level, LPCWSTR name, LPVOID buffer, LPDWORD length,
                                LPDWORD index) {
  Call call(h);
  return realQueryHeaders(h, level, name, buffer, length, index);
}

BOOL WINAPI WatchedReadData(HINTERNET h, LPVOID buffer, DWORD size, LPDWORD read) {
  Call call(h);
  return realReadData(h, buffer, size, read);
}

BOOL WINAPI WatchedQueryDataAvailable(HINTERNET h, LPDWORD available) {
  Call call(h);
  return realQueryDataAvailable(h, available);
}

BOOL WINAPI WatchedSetOption(HINTERNET h, DWORD option, LPVOID buffer, DWORD length) {
  Call call(h);
  return realSetOption(h, option, buffer, length);
}

BOOL WINAPI WatchedQueryOption(HINTERNET h, DWORD option, LPVOID buffer, LPDWORD length) {
  Call call(h);
  return realQueryOption(h, option, buffer, length);
}

BOOL WINAPI WatchedSetTimeouts(HINTERNET h, int resolve, int connect, int send, int receive) {
  Call call(h);
  return realSetTimeouts(h, resolve, connect, send, receive);
}

WINHTTP_STATUS_CALLBACK WINAPI WatchedSetStatusCallback(HINTERNET h, WINHTTP_STATUS_CALLBACK callback,
                                                        DWORD flags, DWORD_PTR reserved) {
  Call call(h);
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (callback) s.clientCallback = callback;
  }
  return realSetStatusCallback(h, callback ? &WatchCallback : nullptr, flags, reserved);
}

BOOL WINAPI WatchedCloseHandle(HINTERNET h) {
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.counts.calls;
    if (s.returned) ++s.counts.callsAfterMark;
    // Closed twice, or closed while another thread is inside a call on it.
    if (s.closed.count(h) || s.inside.count(h)) ++s.counts.closedHandleUses;
    s.closed.insert(h);
    s.open.erase(h);
  }
  return realCloseHandle(h);
}

struct Hook {
  const char* name;
  void* wrapper;
  void** real;
};

const Hook kHooks[] = {
    {"WinHttpOpen", reinterpret_cast<void*>(&WatchedOpen), reinterpret_cast<void**>(&realOpen)},
    {"WinHttpConnect", reinterpret_cast<void*>(&WatchedConnect), reinterpret_cast<void**>(&realConnect)},
    {"WinHttpOpenRequest", reinterpret_cast<void*>(&WatchedOpenRequest),
     reinterpret_cast<void**>(&realOpenRequest)},
    {"WinHttpSendRequest", reinterpret_cast<void*>(&WatchedSendRequest),
     reinterpret_cast<void**>(&realSendRequest)},
    {"WinHttpReceiveResponse", reinterpret_cast<void*>(&WatchedReceiveResponse),
     reinterpret_cast<void**>(&realReceiveResponse)},
    {"WinHttpQueryHeaders", reinterpret_cast<void*>(&WatchedQueryHeaders),
     reinterpret_cast<void**>(&realQueryHeaders)},
    {"WinHttpReadData", reinterpret_cast<void*>(&WatchedReadData), reinterpret_cast<void**>(&realReadData)},
    {"WinHttpQueryDataAvailable", reinterpret_cast<void*>(&WatchedQueryDataAvailable),
     reinterpret_cast<void**>(&realQueryDataAvailable)},
    {"WinHttpSetOption", reinterpret_cast<void*>(&WatchedSetOption),
     reinterpret_cast<void**>(&realSetOption)},
    {"WinHttpQueryOption", reinterpret_cast<void*>(&WatchedQueryOption),
     reinterpret_cast<void**>(&realQueryOption)},
    {"WinHttpSetTimeouts", reinterpret_cast<void*>(&WatchedSetTimeouts),
     reinterpret_cast<void**>(&realSetTimeouts)},
    {"WinHttpSetStatusCallback", reinterpret_cast<void*>(&WatchedSetStatusCallback),
     reinterpret_cast<void**>(&realSetStatusCallback)},
    {"WinHttpCloseHandle", reinterpret_cast<void*>(&WatchedCloseHandle),
     reinterpret_cast<void**>(&realCloseHandle)},
};

using GetProcAddressFn = FARPROC(WINAPI*)(HMODULE, LPCSTR);
GetProcAddressFn realGetProcAddress = nullptr;
int lookups = 0;

// The client finds WinHTTP's functions when it loads the DLL for its first
// fetch: the watched ones are handed the wrappers instead.
FARPROC WINAPI WatchedGetProcAddress(HMODULE module, LPCSTR name) {
  const FARPROC found = realGetProcAddress(module, name);
  if (!found || IS_INTRESOURCE(name) || module != GetModuleHandleW(L"winhttp.dll")) return found;
  for (const Hook& hook : kHooks) {
    if (std::strcmp(name, hook.name) != 0) continue;
    *hook.real = reinterpret_cast<void*>(found);
    ++lookups;
    return reinterpret_cast<FARPROC>(hook.wrapper);
  }
  return found;
}

}  // namespace

bool InstallWinHttpWatch() {
  void** slot = zk::win32::ImportSlot("kernel32.dll", "GetProcAddress");
  if (!slot) return false;
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old)) return false;
  realGetProcAddress = reinterpret_cast<GetProcAddressFn>(*slot);
  *slot = reinterpret_cast<void*>(&WatchedGetProcAddress);
  VirtualProtect(slot, sizeof(void*), old, &old);
  return true;
}

void MarkWinHttpReturned() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.returned = true;
}

WinHttpWatchCounts WinHttpWatchSnapshot() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  WinHttpWatchCounts counts = s.counts;
  counts.handlesLeftOpen = static_cast<int>(s.open.size());
  counts.functionsWatched = lookups;
  return counts;
}

ThreadCount CountProcessThreads() {
  ThreadCount count;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return {-1, -1};
  using QueryThread = LONG(WINAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto query = reinterpret_cast<QueryThread>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationThread")));
  constexpr int kThreadQuerySetWin32StartAddress = 9;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != self) continue;
    ++count.all;
    // The system's pool starts its workers in ntdll; every other thread
    // starts where its creator said.
    void* start = nullptr;
    HMODULE module = nullptr;
    if (HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)) {
      if (query && query(thread, kThreadQuerySetWin32StartAddress, &start, sizeof(start), nullptr) == 0)
        GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(start), &module);
      CloseHandle(thread);
    }
    if (module && module == ntdll) ++count.systemPool;
  }
  CloseHandle(snapshot);
  return count;
}

}  // namespace zk::test
