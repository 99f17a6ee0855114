#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/temporary_file_name.h"
#include "platform/win32/errors.h"
#include "platform/win32/system.h"
#include "platform/win32/system_library.h"
#include "platform/win32/text.h"
// clang-format off
#include <shlobj.h>  // after <windows.h>, which system.h brings
// clang-format on

namespace zk::win32 {

namespace {

// Closes a file handle on every path out.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (valid()) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // Closing reports errors that a buffered write may only show now.
  bool close() {
    const bool ok = CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

constexpr DWORD kChunk = 1u << 20;

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kChunk));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// What a new version takes over from the file it replaces; the other
// attributes belong to the file system, or to ReplaceFileW to carry.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A taken name (another run's token by chance) is passed over for the next.
constexpr int kTemporaryNameAttempts = 8;

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring NameOf(const std::wstring& path) { return path.substr(FolderOf(path).size()); }

// A new file beside the target, under a name no other write uses; the
// handle is invalid when none could be made.
HANDLE CreateTemporaryFile(const std::wstring& target, DWORD attributes, std::wstring& temp) {
  const std::string name = Narrow(NameOf(target));
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temp = FolderOf(target) + Widen(TemporaryFileName(name, NextTemporaryToken()));
    const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  temp.clear();
  return INVALID_HANDLE_VALUE;
}

// Another program holding the file open without sharing its deletion
// stops a replace; asked first, so that a refused write leaves nothing
// behind (Wine's ReplaceFileW, refused, leaves an empty file of its own).
bool MayBeReplaced(const std::wstring& target) {
  FileHandle probe(CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr));
  return probe.valid();
}

enum class Outcome { InPlace, Refused, OnlyTheNewVersionLeft };

Outcome ReplaceWithReplaceFile(const std::wstring& temp, const std::wstring& target) {
  if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr)) return Outcome::InPlace;
  // The one failure after which the old file is gone: the new one goes
  // in as if there had been none.
  if (GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT) return Outcome::Refused;
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return Outcome::InPlace;
  ReportFailure("MoveFileExW");
  return Outcome::OnlyTheNewVersionLeft;
}

Outcome PutNewVersionInPlace(const std::wstring& temp, const std::wstring& target, bool targetExists,
                             PutInPlace way) {
  if (targetExists && way == PutInPlace::Replace) return ReplaceWithReplaceFile(temp, target);
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (targetExists ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExW(temp.c_str(), target.c_str(), flags) ? Outcome::InPlace : Outcome::Refused;
}

// Temporary files of the target that writes cut short left behind. One
// that cannot go now (held open by another program) waits for a later
// write.
void RemoveLeftovers(const std::wstring& target) {
  const std::wstring folder = FolderOf(target);
  const std::string name = Narrow(NameOf(target));
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW((target + L".*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !IsTemporaryFileNameOf(Narrow(found.cFileName), name))
      continue;
    const std::wstring leftover = folder + found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
      SetFileAttributesW(leftover.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
    DeleteFileW(leftover.c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

std::string PicturesFolder() {
  wchar_t path[MAX_PATH] = {};
  // shell32 is imported already, for the tray icon.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return Narrow(path);
}

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) {
      ReportFailure("GetModuleFileNameW");
      return std::string();
    }
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return std::string();
  // A drive root keeps its separator ("C:\").
  const bool root = slash == 2 && path[1] == L':';
  path.resize(root ? slash + 1 : slash);
  return Narrow(path);
}

bool FileExists(const std::string& path) {
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide || wide->empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileFault FaultOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return FileFault::Failed;  // a call that failed without saying why
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileFault::Missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return FileFault::Locked;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return FileFault::NoAccess;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileFault::Full;
    default:
      return FileFault::Failed;
  }
}

namespace {

FileFault LastFault() { return FaultOf(GetLastError()); }

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  FileRead read = ReadWholeFile(path, maxBytes);
  if (read.fault != FileFault::None) return std::nullopt;
  return std::move(read.bytes);
}

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide || wide->empty()) return {FileFault::Missing, {}};
  // An editor or a virus scanner may hold the file open, even for writing.
  FileHandle file(CreateFileW(wide->c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return {LastFault(), {}};
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return {LastFault(), {}};
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) return {FileFault::TooLarge, {}};
  // Room for one byte more than the bound, so that a file grown since
  // shows as too big rather than cut short.
  const size_t room = std::min(maxBytes, SIZE_MAX - 1) + 1;
  std::string bytes(static_cast<size_t>(size.QuadPart) + 1, '\0');
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= room) break;
      bytes.resize(std::min(room, bytes.size() * 2));
    }
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kChunk));
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) return {LastFault(), {}};
    if (read == 0) break;
    done += read;
  }
  if (done > maxBytes) return {FileFault::TooLarge, {}};
  bytes.resize(done);
  return {FileFault::None, std::move(bytes)};
}

PutInPlace DefaultPutInPlace() {
  static const bool wine = Ntdll().function<void (*)()>("wine_get_version") != nullptr;
  return wine ? PutInPlace::Move : PutInPlace::Replace;
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes) {
  return ReplaceWholeFile(path, bytes, DefaultPutInPlace()) == FileFault::None;
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, PutInPlace way) {
  return ReplaceWholeFile(path, bytes, way) == FileFault::None;
}

FileFault ReplaceWholeFile(const std::string& path, const std::string& bytes, PutInPlace way) {
  const std::optional<std::wstring> target = WideFromUtf8(path);
  if (!target || target->empty()) return FileFault::Missing;
  const DWORD old = GetFileAttributesW(target->c_str());
  const bool exists = old != INVALID_FILE_ATTRIBUTES;
  // A read-only file is the user's to change.
  if (exists && (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return FileFault::NoAccess;
  if (exists && !MayBeReplaced(*target)) return LastFault();

  // The temporary file has the old one's attributes from the start: where
  // ReplaceFileW does not carry them (Wine) and for the move.
  const DWORD kept = exists ? old & kKeptAttributes : 0;
  std::wstring temp;
  FileHandle file(CreateTemporaryFile(*target, kept ? kept : FILE_ATTRIBUTE_NORMAL, temp));
  if (!file.valid()) return LastFault();
  bool written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  FileFault fault = written ? FileFault::None : LastFault();
  if (!file.close() && written) {
    written = false;
    fault = LastFault();
  }
  const Outcome outcome = written ? PutNewVersionInPlace(temp, *target, exists, way) : Outcome::Refused;
  if (written && outcome != Outcome::InPlace) fault = LastFault();
  if (outcome == Outcome::Refused) DeleteFileW(temp.c_str());
  if (outcome != Outcome::InPlace) return fault == FileFault::None ? FileFault::Failed : fault;
  RemoveLeftovers(*target);
  return FileFault::None;
}

namespace {

// Up to `count` bytes from `offset`.
bool ReadAt(HANDLE file, std::uint64_t offset, std::size_t count, std::string& out) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return false;
  out.assign(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    DWORD read = 0;
    if (!ReadFile(file, out.data() + done, static_cast<DWORD>(count - done), &read, nullptr)) return false;
    if (read == 0) break;
    done += read;
  }
  out.resize(done);
  return true;
}

bool ReadEnds(HANDLE file, FileEnds& ends) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return false;
  ends.size = static_cast<std::uint64_t>(size.QuadPart);
  const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, kFileEndBytes));
  if (!ReadAt(file, 0, head, ends.head)) return false;
  if (ends.size <= kFileEndBytes) {
    ends.tail = ends.head;
    return true;
  }
  return ReadAt(file, ends.size - kFileEndBytes, kFileEndBytes, ends.tail);
}

// A failed append takes back what of it reached the file.
void CutBack(HANDLE file, std::uint64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) ReportFailure("SetEndOfFile");
}

}  // namespace

FileFault AppendToFile(const std::string& path, const std::function<std::string(const FileEnds&)>& compose) {
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide || wide->empty()) return FileFault::Missing;
  // A read-only file is the user's to change; asked first, since an
  // administrator's open (Wine's as root) may pass over the attribute.
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return FileFault::NoAccess;
  FileHandle file(CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return LastFault();
  const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
  FileEnds ends;
  FileFault fault = FileFault::None;
  if (!ReadEnds(file.get(), ends)) {
    fault = LastFault();
  } else {
    const std::string bytes = compose(ends);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(ends.size);
    if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !WriteAll(file.get(), bytes) ||
        !FlushFileBuffers(file.get())) {
      fault = LastFault();
      CutBack(file.get(), ends.size);
    }
  }
  if (!file.close() && fault == FileFault::None) fault = LastFault();
  if (fault != FileFault::None && made) DeleteFileW(wide->c_str());
  return fault;
}

FileFault RenameFile(const std::string& from, const std::string& to) {
  const std::optional<std::wstring> source = WideFromUtf8(from);
  const std::optional<std::wstring> target = WideFromUtf8(to);
  if (!source || !target || source->empty() || target->empty()) return FileFault::Missing;
  if (MoveFileExW(source->c_str(), target->c_str(), MOVEFILE_WRITE_THROUGH)) return FileFault::None;
  return LastFault();
}

}  // namespace zk::win32
