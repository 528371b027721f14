// LoadContent and its two stages over the device layer's resources, heap and message box. The
// decoding itself is the pure PalmDocDecode.
#include "content/content_store.h"

#include "content/palmdoc_decode.h"

namespace {

void SetStatus(int* status, int code) {
  if (status != nullptr) *status = code;
}

}  // namespace

BYTE* UnCompress(const BYTE* compressed, size_t compressedLength, size_t decompressedLength,
                 int* status) {
  if (decompressedLength == 0) {
    SetStatus(status, kContentEmpty);
    return nullptr;
  }
  BYTE* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, decompressedLength + 2));
  if (block == nullptr) {
    SetStatus(status, kContentNoBytes);
    return nullptr;
  }
  const PalmDocResult result =
      PalmDocDecode(compressed, compressedLength, block, decompressedLength);
  if (result.outcome != kPalmDocComplete) {
    HeapFree(GetProcessHeap(), 0, block);
    MessageBoxW(nullptr, u"UnCompress() buffer error!", nullptr, 0);
    SetStatus(status, kContentBufferError);
    return nullptr;
  }
  // The last byte carries nothing, but a walk that reads one record too far finds a zero there
  // rather than uninitialised memory.
  block[decompressedLength] = 0;
  block[decompressedLength + 1] = 0;
  return block;
}

BYTE* ReadContainer(const BYTE* body, size_t bodyLength, int* status, size_t* length) {
  ContainerBody parsed;
  const int refused = ContainerParseBody(body, bodyLength, &parsed);
  if (refused != 0) {
    SetStatus(status, refused);
    return nullptr;
  }
  BYTE* block =
      UnCompress(parsed.compressed, parsed.compressedLength, parsed.decompressedLength, status);
  if (block != nullptr && length != nullptr) *length = parsed.decompressedLength;
  return block;
}

BYTE* ReadContainerResource(const BYTE* bytes, size_t size, int* status, size_t* length) {
  if (size == 0 || bytes == nullptr) {
    SetStatus(status, kContentNoBytes);
    return nullptr;
  }
  // The body length word is outside input: it may claim no more than the resource holds.
  if (size < kContainerBodyOffset) {
    SetStatus(status, kContentBadHeader);
    return nullptr;
  }
  const size_t bodyLength = ReadBigEndianWord(bytes);
  if (bodyLength > size - kContainerBodyOffset) {
    SetStatus(status, kContentBadHeader);
    return nullptr;
  }
  return ReadContainer(bytes + kContainerBodyOffset, bodyLength, status, length);
}

BYTE* LoadContent(int n, int* status, size_t* length) {
  if (n < 1) return nullptr;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(ContentResourceId(n)), RT_RCDATA);
  if (resource == nullptr) {
    SetStatus(status, kContentNoResource);
    return nullptr;
  }
  const DWORD size = SizeofResource(instance, resource);
  HGLOBAL loaded = LoadResource(instance, resource);
  return ReadContainerResource(static_cast<const BYTE*>(LockResource(loaded)), size, status,
                               length);
}

void ReleaseContent(BYTE* block) {
  if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}
