#include "platform/win32/fonts.h"

#include <cwchar>
#include <iterator>

#include "platform/win32/errors.h"

namespace zk::win32 {

namespace {

constexpr int kPointSize = 9;

// The faces of the user-interface font, the first installed one wins; each
// by the names the system may enumerate it under (a Japanese system gives
// the local name).
struct UiFace {
  const wchar_t* name;
  const wchar_t* localName;
};
constexpr UiFace kUiFaces[] = {{L"Meiryo UI", L"Meiryo UI"},
                               {L"MS UI Gothic", L"MS UI Gothic"},
                               {L"Yu Gothic UI", L"Yu Gothic UI"},
                               {L"MS PGothic", L"ＭＳ Ｐゴシック"}};
constexpr int kNoFace = static_cast<int>(std::size(kUiFaces));

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontInstalled(HDC dc, const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Keeps the most wanted of the faces seen; stops at the first of the list.
int CALLBACK NoteUiFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM bestSoFar) {
  int& best = *reinterpret_cast<int*>(bestSoFar);
  for (int i = 0; i < best; ++i)
    if (_wcsicmp(font->lfFaceName, kUiFaces[i].name) == 0 ||
        _wcsicmp(font->lfFaceName, kUiFaces[i].localName) == 0)
      best = i;
  return best == 0 ? 0 : 1;
}

// One walk through the Japanese faces, once for the process: each walk
// costs as much as the font list is long, whatever it looks for.
const wchar_t* UiFaceName() {
  static const int found = [] {
    int best = kNoFace;
    if (const ScreenDc screen; screen) {
      LOGFONTW query{};
      query.lfCharSet = SHIFTJIS_CHARSET;
      EnumFontFamiliesExW(screen.get(), &query, &NoteUiFace, reinterpret_cast<LPARAM>(&best), 0);
    }
    return best;
  }();
  return found < kNoFace ? kUiFaces[found].name : nullptr;
}

}  // namespace

GdiObject<HFONT> CreateUiFont(int dpiY) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(kPointSize, dpiY, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (const wchar_t* face = UiFaceName()) {
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  } else {
    // Without those, let the font mapper pick any face that has Japanese.
    lf.lfCharSet = SHIFTJIS_CHARSET;
  }
  GdiObject<HFONT> font(CreateFontIndirectW(&lf));
  if (!font) ReportFailure("CreateFontIndirectW");
  return font;
}

GdiObject<HFONT> CreateNamedFont(const std::wstring& face, double points, bool bold, bool italic,
                                 bool japaneseCharset, int dpiY) {
  LOGFONTW lf{};
  lf.lfHeight = -static_cast<LONG>(points * dpiY / 72.0 + 0.5);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic ? TRUE : FALSE;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfCharSet = japaneseCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
  if (const ScreenDc screen; screen && FontInstalled(screen.get(), face.c_str()))
    std::wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  GdiObject<HFONT> font(CreateFontIndirectW(&lf));
  if (!font) ReportFailure("CreateFontIndirectW");
  return font;
}

}  // namespace zk::win32
