// Header checks of a container body.
#include "content/container_body.h"

#include "content/content_container.h"

int ContainerParseBody(const uint8_t* body, size_t body_length, ContainerBody* out) {
  if (body_length < kContainerMinBody) return kContentBadHeader;
  const size_t compressed_length = ReadBigEndianWord(body);
  if (compressed_length == 0) return kContentBadHeader;
  // The compressed bytes start at body offset 4 and must lie inside the body.
  if (compressed_length > body_length - 4) return kContentBadHeader;
  out->Compressed = body + 4;
  out->CompressedLength = compressed_length;
  out->DecompressedLength = ReadBigEndianWord(body + 2);
  return 0;
}
