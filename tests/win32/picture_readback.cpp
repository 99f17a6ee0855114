// clang-format off
#include "picture_readback.h"
#include <initguid.h>
#include <wincodec.h>
// clang-format on

namespace zk::win32 {

namespace {

// Releases its COM pointer at the end of the scope; a step that was not reached leaves null, which
// is skipped. It is not to be copied, as each copy would release the same reference.
template <class Interface>
struct Held {
  Interface* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
  Interface* operator->() const { return p; }
};

}  // namespace

// Each step runs only if those before it succeeded, so none uses a pointer that was not filled,
// and error tells where the chain stopped.
DecodedImage DecodeWithWic(const std::string& png) {
  DecodedImage out;
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    // Released in reverse order at the block's end, which must come before CoUninitialize(). The
    // stream reads png's own bytes without copying them, so png has to outlast it.
    Held<IWICImagingFactory> factory;
    Held<IWICStream> stream;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory.p)))) {
      out.error = "no WIC factory";
    } else if (FAILED(factory->CreateStream(&stream.p)) ||
               FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())),
                                                   static_cast<DWORD>(png.size()))) ||
               FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                       &decoder.p)) ||
               FAILED(decoder->GetFrame(0, &frame.p)) || FAILED(frame->GetSize(&w, &h))) {
      out.error = "not a PNG WIC reads";
    } else if (FAILED(factory->CreateFormatConverter(&converter.p)) ||
               FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                            nullptr, 0, WICBitmapPaletteTypeCustom))) {
      out.error = "no converter";
    } else {
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
      out.pixels.resize(static_cast<size_t>(w) * h);
      if (FAILED(
              converter->CopyPixels(nullptr, w * 4, w * h * 4, reinterpret_cast<BYTE*>(out.pixels.data()))))
        out.error = "pixels not copied";
    }
  }
  // Only a successful CoInitializeEx() is balanced. It fails on a thread already set up in another
  // mode, whose COM must stay as it is.
  if (SUCCEEDED(init)) CoUninitialize();
  return out;
}

DecodedImage ReadDib(const std::string& dib) {
  DecodedImage out;
  BITMAPINFOHEADER header{};
  if (dib.size() < sizeof(header)) return {"no header", 0, 0, {}};
  std::memcpy(&header, dib.data(), sizeof(header));
  if (header.biBitCount != 24 || header.biCompression != BI_RGB || header.biHeight <= 0)
    return {"not a bottom-up 24-bit DIB", 0, 0, {}};
  out.width = header.biWidth;
  out.height = header.biHeight;
  // Rows are padded to a multiple of four bytes: 5 pixels are 15 bytes and take 16, while 144
  // pixels are 432 and stay so.
  const size_t stride = (static_cast<size_t>(out.width) * 3 + 3) & ~size_t{3};
  if (dib.size() < header.biSize + stride * out.height) return {"short", 0, 0, {}};
  const auto* rows = reinterpret_cast<const unsigned char*>(dib.data()) + header.biSize;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // The bottom row is stored first, so of 48 rows the top one is row 47 in memory. Each pixel
    // lies as blue, green, red.
    const unsigned char* row = rows + static_cast<size_t>(out.height - 1 - y) * stride;
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y) * out.width + x] =
          PixelOfRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  return out;
}

std::string ClipboardBytes(UINT format) {
  // The handle stays the clipboard's, so the bytes are copied and the handle is not freed.
  // GlobalSize() gives the size of the memory block, which may exceed what was asked for when it
  // was made.
  HANDLE data = GetClipboardData(format);
  if (!data) return {};
  const void* bytes = GlobalLock(data);
  if (!bytes) return {};
  std::string copy(static_cast<const char*>(bytes), GlobalSize(data));
  GlobalUnlock(data);
  return copy;
}

}  // namespace zk::win32
