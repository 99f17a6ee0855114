// clang-format off
#include "platform/win32/png_encoder.h"
#include <initguid.h>  // the GUIDs of wincodec.h defined here, with no import library
#include <wincodec.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/errors.h"

namespace zk::win32 {

namespace {

// Releases a COM interface when it goes.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  Interface* get() const { return p_; }
  Interface* operator->() const { return p_; }
  Interface** put() { return &p_; }
  void** putVoid() { return reinterpret_cast<void**>(&p_); }

 private:
  Interface* p_ = nullptr;
};

// A stream the encoder writes into: the file's bytes, grown as they come.
// It lives on the caller's stack, so its count of references only guards
// against a release too many.
class MemoryStream final : public IStream {
 public:
  std::string bytes;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISequentialStream) ||
        IsEqualIID(iid, IID_IStream)) {
      *out = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return references_ > 1 ? --references_ : 1; }

  HRESULT STDMETHODCALLTYPE Read(void* into, ULONG count, ULONG* read) override {
    const std::size_t n = at_ < bytes.size() ? std::min<std::size_t>(count, bytes.size() - at_) : 0;
    if (n) std::memcpy(into, bytes.data() + at_, n);
    at_ += n;
    if (read) *read = static_cast<ULONG>(n);
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void* from, ULONG count, ULONG* written) override {
    if (at_ + count > bytes.size()) bytes.resize(at_ + count);
    std::memcpy(bytes.data() + at_, from, count);
    at_ += count;
    if (written) *written = count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
    long long base = 0;
    if (origin == STREAM_SEEK_CUR) base = static_cast<long long>(at_);
    if (origin == STREAM_SEEK_END) base = static_cast<long long>(bytes.size());
    if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
    if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    at_ = static_cast<std::size_t>(base + move.QuadPart);
    if (now) now->QuadPart = at_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = bytes.size();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::size_t at_ = 0;
  ULONG references_ = 1;
};

// Rows handed over at a time when they must be repacked first.
constexpr int kRowsPerStrip = 64;

// The pixels in the format the frame took: 32-bit as they are, or packed
// to 24 bits a strip at a time where the encoder wants those.
bool WriteRows(IWICBitmapFrameEncode& frame, const PictureTile& image, bool packed) {
  const int width = image.bounds.right - image.bounds.left, height = image.bounds.bottom - image.bounds.top;
  const UINT stride32 = static_cast<UINT>(width) * 4;
  if (!packed) {
    return SUCCEEDED(frame.WritePixels(static_cast<UINT>(height), stride32,
                                       stride32 * static_cast<UINT>(height),
                                       reinterpret_cast<BYTE*>(const_cast<ScreenPixel*>(image.pixels))));
  }
  const UINT stride24 = (static_cast<UINT>(width) * 3 + 3) & ~3u;
  std::vector<BYTE> strip(static_cast<std::size_t>(stride24) * kRowsPerStrip);
  for (int top = 0; top < height; top += kRowsPerStrip) {
    const int rows = std::min(kRowsPerStrip, height - top);
    for (int r = 0; r < rows; ++r) {
      const ScreenPixel* from = image.row(image.bounds.top + top + r);
      BYTE* to = strip.data() + static_cast<std::size_t>(r) * stride24;
      for (int x = 0; x < width; ++x, to += 3) {
        to[0] = static_cast<BYTE>(from[x]);
        to[1] = static_cast<BYTE>(from[x] >> 8);
        to[2] = static_cast<BYTE>(from[x] >> 16);
      }
    }
    if (FAILED(frame.WritePixels(static_cast<UINT>(rows), stride24, stride24 * static_cast<UINT>(rows),
                                 strip.data())))
      return false;
  }
  return true;
}

}  // namespace

EncodedImage EncodePng(SystemLibrary& windowsCodecs, const PictureTile& image) {
  const int width = image.bounds.right - image.bounds.left, height = image.bounds.bottom - image.bounds.top;
  if (width <= 0 || height <= 0 || !image.pixels) return {ImageFault::Failed, {}};
  using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
  const auto getClassObject = windowsCodecs.function<GetClassObject>("DllGetClassObject");
  if (!getClassObject) return {ImageFault::NoEncoder, {}};
  // Before the encoder, which holds it until the encoder itself goes.
  MemoryStream stream;
  ComPtr<IClassFactory> factory;
  ComPtr<IWICBitmapEncoder> encoder;
  if (FAILED(getClassObject(CLSID_WICPngEncoder, IID_IClassFactory, factory.putVoid())) ||
      FAILED(factory->CreateInstance(nullptr, IID_IWICBitmapEncoder, encoder.putVoid()))) {
    ReportFailure("DllGetClassObject(CLSID_WICPngEncoder)");
    return {ImageFault::NoEncoder, {}};
  }
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  if (FAILED(encoder->Initialize(&stream, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), options.put())) ||
      FAILED(frame->Initialize(options.get())) ||
      FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
    ReportFailure("IWICBitmapEncoder");
    return {ImageFault::Failed, {}};
  }
  // The encoder answers with the nearest format it writes; 24-bit BGR is
  // one every PNG encoder has.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  if (FAILED(frame->SetPixelFormat(&format))) return {ImageFault::Failed, {}};
  bool packed = false;
  if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) {
    format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
      return {ImageFault::Failed, {}};
    packed = true;
  }
  if (!WriteRows(*frame.get(), image, packed) || FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    ReportFailure("IWICBitmapFrameEncode::WritePixels");
    return {ImageFault::Failed, {}};
  }
  return {ImageFault::None, std::move(stream.bytes)};
}

}  // namespace zk::win32
