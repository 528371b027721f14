// Container layout on the host side, checked through the reader's header checks and decoder.
#include "tools/pack/container_build.h"

#include <algorithm>

#include "content/container_body.h"
#include "content/content_container.h"
#include "content/palmdoc_decode.h"

// Checks the container from the outside in: size, body length, inner header, then the decoding
// itself. The tags are not looked at here; ReadCollectionContainers compares them with the file
// name.
bool OpenContainer(const std::vector<uint8_t>& container, std::vector<uint8_t>* stream,
                   std::string* error) {
  if (container.size() < kContainerBodyOffset) {
    *error = "container shorter than its header";
    return false;
  }
  const size_t body_length = ReadBigEndianWord(container.data());
  // The size check above keeps this subtraction from wrapping. The match must be exact, so
  // trailing bytes are refused as well as missing ones.
  if (body_length != container.size() - kContainerBodyOffset) {
    *error = "body length " + std::to_string(body_length) + " does not match the size " +
             std::to_string(container.size()) + " - 6";
    return false;
  }
  ContainerBody body;
  if (ContainerParseBody(container.data() + kContainerBodyOffset, body_length, &body) != 0) {
    *error = "header refused (body length below 5, or compressed length 0 or past the body)";
    return false;
  }
  if (body.DecompressedLength == 0) {
    *error = "decompressed length 0";
    return false;
  }
  // The output is sized from the header and the decoder gets that size as its limit; only a result
  // that fills it counts as complete.
  stream->assign(body.DecompressedLength, 0);
  const PalmDocResult r =
      PalmDocDecode(body.Compressed, body.CompressedLength, stream->data(), stream->size());
  if (r.Outcome != kPalmDocComplete) {
    *error = r.Outcome == kPalmDocShort ? "compressed bytes end before the output is full"
                                        : "malformed compressed bytes";
    return false;
  }
  return true;
}

bool BuildContainer(const std::vector<uint8_t>& stream, unsigned tag1, unsigned tag2,
                    std::vector<uint8_t>* container, std::string* error, PalmDocParse parse) {
  // The length goes into a 16-bit word, and an empty stream would be refused by OpenContainer for
  // its decompressed length of 0.
  if (stream.empty() || stream.size() > 0xFFFF) {
    *error = "stream of " + std::to_string(stream.size()) + " bytes (1 to 65535 fit)";
    return false;
  }
  const std::vector<uint8_t> packed = PalmDocCompress(stream.data(), stream.size(), parse);
  // The body length word covers the compressed bytes plus 8, so at most 65527 compressed bytes
  // fit.
  if (packed.size() + 8 > 0xFFFF) {
    *error = "compressed stream of " + std::to_string(packed.size()) + " bytes does not fit";
    return false;
  }
  // Filled with zeros, so the padding after the compressed bytes needs no write of its own.
  container->assign(kContainerHeaderSize + packed.size() + kContainerPaddingSize, 0);
  uint8_t* c = container->data();
  // The body length leaves out the first 6 bytes. For 100 compressed bytes the word is 108 and the
  // container has 114 bytes, which is the match OpenContainer tests.
  WriteBigEndianWord(c + 0, static_cast<unsigned>(packed.size() + 8));
  WriteBigEndianWord(c + 2, tag1);
  WriteBigEndianWord(c + 4, tag2);
  WriteBigEndianWord(c + 6, static_cast<unsigned>(packed.size()));
  WriteBigEndianWord(c + 8, static_cast<unsigned>(stream.size()));
  std::copy(packed.begin(), packed.end(), c + kContainerHeaderSize);
  std::vector<uint8_t> check;
  // Runs last because it reads the finished layout, so header mistakes are caught along with
  // compression ones. The message here replaces the one from OpenContainer.
  if (!OpenContainer(*container, &check, error) || check != stream) {
    *error = "decoding the packed container does not give its stream back";
    return false;
  }
  return true;
}
