#include "platform/win32/fonts.h"

#include <cwchar>

#include "platform/win32/errors.h"

namespace zk::win32 {

namespace {

constexpr int kPointSize = 9;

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

}  // namespace

GdiObject<HFONT> CreateUiFont(int dpiY) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(kPointSize, dpiY, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfCharSet = DEFAULT_CHARSET;
  bool named = false;
  if (const ScreenDc screen; screen) {
    for (const wchar_t* face : {L"Meiryo UI", L"MS UI Gothic", L"Yu Gothic UI", L"MS PGothic"}) {
      if (!FontInstalled(screen.get(), face)) continue;
      std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
      named = true;
      break;
    }
  }
  // Without those, let the font mapper pick any face that has Japanese.
  if (!named) lf.lfCharSet = SHIFTJIS_CHARSET;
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
