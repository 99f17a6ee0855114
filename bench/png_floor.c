/* The floor of the picture's save, in plain C: WIC's factory through COM, a
   stream on the file, the PNG encoder, the whole bitmap handed over at once. */

#define COBJMACROS
#include "png_floor.h"

#include <initguid.h>
#include <wincodec.h>
#include <windows.h>

int FloorWritePng(const uint32_t* pixels, int width, int height, const wchar_t* path) {
  IWICImagingFactory* factory = NULL;
  IWICStream* stream = NULL;
  IWICBitmapEncoder* encoder = NULL;
  IWICBitmapFrameEncode* frame = NULL;
  IPropertyBag2* options = NULL;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  const UINT stride = (UINT)width * 4;
  HRESULT hr = CoCreateInstance(&CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER, &IID_IWICImagingFactory,
                                (void**)&factory);
  if (SUCCEEDED(hr)) hr = IWICImagingFactory_CreateStream(factory, &stream);
  if (SUCCEEDED(hr)) hr = IWICStream_InitializeFromFilename(stream, path, GENERIC_WRITE);
  if (SUCCEEDED(hr)) hr = IWICImagingFactory_CreateEncoder(factory, &GUID_ContainerFormatPng, NULL, &encoder);
  if (SUCCEEDED(hr)) hr = IWICBitmapEncoder_Initialize(encoder, (IStream*)stream, WICBitmapEncoderNoCache);
  if (SUCCEEDED(hr)) hr = IWICBitmapEncoder_CreateNewFrame(encoder, &frame, &options);
  if (SUCCEEDED(hr)) hr = IWICBitmapFrameEncode_Initialize(frame, options);
  if (SUCCEEDED(hr)) hr = IWICBitmapFrameEncode_SetSize(frame, (UINT)width, (UINT)height);
  if (SUCCEEDED(hr)) hr = IWICBitmapFrameEncode_SetPixelFormat(frame, &format);
  if (SUCCEEDED(hr) && !IsEqualGUID(&format, &GUID_WICPixelFormat32bppBGR)) hr = E_FAIL;
  if (SUCCEEDED(hr))
    hr = IWICBitmapFrameEncode_WritePixels(frame, (UINT)height, stride, stride * (UINT)height, (BYTE*)pixels);
  if (SUCCEEDED(hr)) hr = IWICBitmapFrameEncode_Commit(frame);
  if (SUCCEEDED(hr)) hr = IWICBitmapEncoder_Commit(encoder);
  if (options) IPropertyBag2_Release(options);
  if (frame) IWICBitmapFrameEncode_Release(frame);
  if (encoder) IWICBitmapEncoder_Release(encoder);
  if (stream) IWICStream_Release(stream);
  if (factory) IWICImagingFactory_Release(factory);
  return SUCCEEDED(hr) ? 0 : 1;
}
