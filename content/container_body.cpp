// Header checks of a container body.
#include "content/container_body.h"

#include "content/content_container.h"

int ContainerParseBody(const uint8_t* body, size_t bodyLength, ContainerBody* out) {
  if (bodyLength < kContainerMinBody) return kContentBadHeader;
  const size_t compressedLength = ReadBigEndianWord(body);
  if (compressedLength == 0) return kContentBadHeader;
  // The compressed bytes start at body offset 4 and must lie inside the body.
  if (compressedLength > bodyLength - 4) return kContentBadHeader;
  out->compressed = body + 4;
  out->compressedLength = compressedLength;
  out->decompressedLength = ReadBigEndianWord(body + 2);
  return 0;
}
