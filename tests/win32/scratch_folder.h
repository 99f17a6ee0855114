#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zk::win32 {

// A folder of the test's own under the user's temporary folder, named after
// the process so parallel runs keep apart, emptied on demand and gone at the
// end. Read-only files are made writable first: they would stay otherwise.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::wstring& name)
      : path_(std::filesystem::temp_directory_path() /
              (name + L" " + std::to_wstring(GetCurrentProcessId()))) {
    empty();
  }
  ~ScratchFolder() {
    clearAttributes();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void empty() {
    clearAttributes();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }

 private:
  void clearAttributes() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  std::filesystem::path path_;
};

}  // namespace zk::win32
