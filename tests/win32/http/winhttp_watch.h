#pragma once

// Watches the WinHTTP calls this program makes through the functions it
// finds in the DLL when it loads it for its first fetch:
// which handles are open, which were closed, and any call that uses a closed
// handle or closes one while another call is still inside it. WinHTTP's own
// threads call none of them this way, so what is counted is the client's
// doing alone.

namespace zk::test {

struct WinHttpWatchCounts {
  int calls = 0;             // every watched call
  int closedHandleUses = 0;  // a call on a handle already closed, or a close while a call is inside
  int callsAfterMark = 0;    // calls made after MarkWinHttpReturned
  int closingNotices = 0;    // WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING seen by the client's callback
  int closingAfterMark = 0;  // ... of them after MarkWinHttpReturned
  int handlesLeftOpen = 0;   // opened and never closed
  long sessionAccess = -1;   // the access type of the first session WinHTTP opened
  int functionsWatched = 0;  // WinHTTP's functions the client looked up and got wrapped
};

// From now on the program's lookups of WinHTTP's functions find the
// watching wrappers; false when its imports have no GetProcAddress to watch.
bool InstallWinHttpWatch();
// From now on every call counts as made after the fetch returned.
void MarkWinHttpReturned();
WinHttpWatchCounts WinHttpWatchSnapshot();

// Threads of this process now (Toolhelp32), and how many of them are
// workers of the system's thread pool: WinHTTP runs its asynchronous work
// there, and an idle worker stays a while after its last task (5 s under
// Wine) whoever gave it work.
struct ThreadCount {
  int all = 0;
  int systemPool = 0;
  int ownStarted() const { return all - systemPool; }
};
ThreadCount CountProcessThreads();

}  // namespace zk::test
