// LoadContent and its two stages over the device layer's resources, heap and message box. The
// decoding itself is the pure PalmDocDecode.
#include "content/content_store.h"

#include "content/palmdoc_decode.h"

namespace {

void SetStatus(int* status, int code) {
  if (status != nullptr) *status = code;
}

}  // namespace

BYTE* UnCompress(const BYTE* compressed, size_t compressed_length, size_t decompressed_length,
                 int* status) {
  if (decompressed_length == 0) {
    SetStatus(status, kContentEmpty);
    return nullptr;
  }
  BYTE* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, decompressed_length + 2));
  if (block == nullptr) {
    SetStatus(status, kContentNoBytes);
    return nullptr;
  }
  const PalmDocResult result =
      PalmDocDecode(compressed, compressed_length, block, decompressed_length);
  if (result.Outcome != kPalmDocComplete) {
    HeapFree(GetProcessHeap(), 0, block);
    MessageBoxW(nullptr, u"UnCompress() buffer error!", nullptr, 0);
    SetStatus(status, kContentBufferError);
    return nullptr;
  }
  // The last byte carries nothing, but a walk that reads one record too far finds a zero there
  // rather than uninitialised memory.
  block[decompressed_length] = 0;
  block[decompressed_length + 1] = 0;
  return block;
}

BYTE* ReadContainer(const BYTE* body, size_t body_length, int* status, size_t* length) {
  ContainerBody parsed;
  const int refused = ContainerParseBody(body, body_length, &parsed);
  if (refused != 0) {
    SetStatus(status, refused);
    return nullptr;
  }
  BYTE* block =
      UnCompress(parsed.Compressed, parsed.CompressedLength, parsed.DecompressedLength, status);
  if (block != nullptr && length != nullptr) *length = parsed.DecompressedLength;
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
  const size_t body_length = ReadBigEndianWord(bytes);
  if (body_length > size - kContainerBodyOffset) {
    SetStatus(status, kContentBadHeader);
    return nullptr;
  }
  return ReadContainer(bytes + kContainerBodyOffset, body_length, status, length);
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
