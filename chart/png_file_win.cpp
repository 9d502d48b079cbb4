/*
 * Encodes a bottom-up 24-bit BGR pixel buffer as PNG bytes with the Windows Imaging Component. It
 * writes into a stream on global memory and copies the result out as a string. COM is set up for
 * the calling thread for the length of the call. Each interface pointer is released by its wrapper
 * in reverse order of declaration, before COM is shut down. Any failing step gives an empty
 * string.
 */
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include "chart/bitmap_file.h"
#include "chart/png_file_win.h"

namespace vorna {
namespace {

// A COM interface pointer released when it goes.
template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  // Hands the slot to a creating call without releasing what it holds, so each wrapper here is
  // filled once while still empty.
  Interface** out() { return &pointer_; }
  void** outAsVoid() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// COM for this thread while the encoding runs; a thread that has it in
// another mode already keeps it.
class ComForThisThread {
 public:
  // RPC_E_CHANGED_MODE means the thread already has COM in another mode. usable() accepts it, and
  // since it is a failure code the destructor leaves that COM alone.
  ComForThisThread() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComForThisThread() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComForThisThread(const ComForThisThread&) = delete;
  ComForThisThread& operator=(const ComForThisThread&) = delete;
  bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

// The bytes written so far into a stream on global memory.
std::string StreamBytes(IStream* stream) {
  HGLOBAL memory = nullptr;
  STATSTG status{};
  // The stream's own size gives the byte count, because the global block behind it can be larger
  // than what was written.
  if (FAILED(GetHGlobalFromStream(stream, &memory)) || FAILED(stream->Stat(&status, STATFLAG_NONAME))) return {};
  const void* const bytes = GlobalLock(memory);
  if (bytes == nullptr) return {};
  std::string copy(static_cast<const char*>(bytes), static_cast<std::size_t>(status.cbSize.QuadPart));
  GlobalUnlock(memory);
  return copy;
}

}  // namespace

std::string PngFileBytes(int width, int height, const unsigned char* rows) {
  if (width <= 0 || height <= 0 || rows == nullptr) return {};
  // Declared before the interface pointers so that they are all released while COM is still set
  // up.
  const ComForThisThread com;
  if (!com.usable()) return {};
  ComPointer<IWICImagingFactory> factory;
  ComPointer<IStream> stream;
  ComPointer<IWICBitmapEncoder> encoder;
  ComPointer<IWICBitmapFrameEncode> frame;
  ComPointer<IPropertyBag2> frameOptions;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.outAsVoid())) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), frameOptions.out())) ||
      FAILED(frame->Initialize(frameOptions.get())) ||
      FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
    return {};
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  // The encoder may replace the requested format with one it prefers; any other format would
  // misread the rows, so the call gives up.
  if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return {};
  // The encoder takes rows top-down; the bitmap holds them bottom-up.
  const UINT rowSize = BitmapRowSize(width);
  for (int row = 0; row < height; ++row) {
    // Picture row 0 is the last stored row: with a height of 3, rows 0, 1 and 2 read stored rows
    // 2, 1 and 0.
    BYTE* const pixels = const_cast<BYTE*>(rows + static_cast<std::size_t>(height - 1 - row) * rowSize);
    if (FAILED(frame->WritePixels(1, rowSize, rowSize, pixels))) return {};
  }
  // The frame is committed before the encoder; only after both are all PNG bytes in the stream.
  if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return {};
  return StreamBytes(stream.get());
}

}  // namespace vorna
