#include <functional>
#include <string>

#include "platform/win32/text.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class OwnerForm : public ui::Form {
 public:
  explicit OwnerForm(ui::Desktop& d) : ui::Form(d, "frmHistory") {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(1500, 1500, 6000, 3000);
    finishDesign();
  }
};

constexpr wchar_t kTitle[] = L"CSV\u3067\u4FDD\u5B58";  // CSVで保存

// What the user does once the dialog is up; run by a thread timer, which
// the dialog's own message loop dispatches.
std::function<void(HWND dialog)> gUser;
HWND gDialog = nullptr;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM) {
  wchar_t cls[16] = {}, title[64] = {};
  GetClassNameW(hwnd, cls, 15);
  GetWindowTextW(hwnd, title, 63);
  if (std::wstring(cls) == L"#32770" && std::wstring(title) == kTitle && IsWindowVisible(hwnd)) {
    gDialog = hwnd;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
  gDialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialog, 0);
  if (!gDialog || !gUser) return;
  KillTimer(nullptr, timer);
  auto user = std::move(gUser);
  gUser = nullptr;
  user(gDialog);
}

// The file name field (<dlgs.h>): the combo box cmb13 of the dialogs since
// Windows 2000, or the older edit field edt1.
constexpr int kFileNameCombo = 0x047C;
constexpr int kFileNameEdit = 0x0480;

HWND FileNameField(HWND dialog) {
  if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) return combo;
  return GetDlgItem(dialog, kFileNameEdit);
}

struct SaveDialog : Win32Desktop {
  OwnerForm owner{desktop};
  std::wstring folder;
  void SetUp() override {
    owner.load();
    owner.show();
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    folder = std::wstring(temp) + L"zelkora-save-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  }
  ~SaveDialog() override {
    gUser = nullptr;
    owner.unload();
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileW((folder + L"\\" + found.cFileName).c_str());
      } while (FindNextFileW(h, &found));
      FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
  }
  SaveFileRequest request() const {
    return {"CSVで保存", "History.csv", Narrow(folder), "CSV ファイル (*.csv)", "*.csv", "csv"};
  }
  std::optional<std::string> choose(std::function<void(HWND)> user) {
    gUser = std::move(user);
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &Drive);
    EXPECT_NE(timer, 0u);
    std::optional<std::string> chosen = backend.chooseSaveFile(&owner, request());
    KillTimer(nullptr, timer);
    return chosen;
  }
};

TEST_F(SaveDialog, TheNameTypedIsTheFileChosenAndTheExtensionIsAdded) {
  const std::wstring typed = folder + L"\\\u5C65\u6B74";  // 履歴, without .csv
  bool ownerDisabled = false;
  const std::optional<std::string> chosen = choose([&](HWND dialog) {
    ownerDisabled = !IsWindowEnabled(HandleOf(owner));
    HWND field = FileNameField(dialog);
    ASSERT_TRUE(field);
    SetWindowTextW(field, typed.c_str());
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, Narrow(typed + L".csv"));
  EXPECT_TRUE(ownerDisabled) << "modal to its owner";
  EXPECT_TRUE(IsWindowEnabled(HandleOf(owner)));

  // The chosen path takes the file as the program writes it.
  ASSERT_TRUE(backend.replaceFileBytes(*chosen, "\xEF\xBB\xBF時刻,種類,値,点\r\n"));
  EXPECT_EQ(backend.readFileBytes(*chosen, 1024), std::optional<std::string>("\xEF\xBB\xBF時刻,種類,値,点\r\n"));
}

TEST_F(SaveDialog, OffersTheSuggestedNameAndCancellingChoosesNothing) {
  std::wstring offered;
  const std::optional<std::string> chosen = choose([&](HWND dialog) {
    wchar_t name[MAX_PATH] = {};
    GetWindowTextW(FileNameField(dialog), name, MAX_PATH);
    offered = name;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  });
  EXPECT_EQ(offered, L"History.csv");
  EXPECT_FALSE(chosen);
}

}  // namespace
}  // namespace zk::win32
