// libFuzzer target for untrusted container bytes: the header checks the loader makes, the
// decoder into a buffer of exactly the decompressed length (compared with the plain byte-loop
// decoder), and both stream walkers over the result. Pure code only, so that any crash or
// out-of-bounds access here is the content store's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/container_body.h"
#include "content/content_container.h"
#include "content/palmdoc_decode.h"
#include "content/palmdoc_reference.h"
#include "content/paragraph_stream.h"
#include "content/toc_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kContainerBodyOffset) return 0;
  const size_t body_length = ReadBigEndianWord(data);
  if (body_length > size - kContainerBodyOffset) return 0;
  ContainerBody body;
  if (ContainerParseBody(data + kContainerBodyOffset, body_length, &body) != 0) return 0;
  if (body.DecompressedLength == 0) return 0;
  // Exactly sized: ASan reports any write past the output.
  std::vector<uint8_t> out(body.DecompressedLength);
  const PalmDocResult r =
      PalmDocDecode(body.Compressed, body.CompressedLength, out.data(), out.size());
  if (r.Produced > out.size()) __builtin_trap();
  if (r.Outcome != kPalmDocComplete && r.Produced == out.size()) __builtin_trap();
  // The fast decoder gives exactly what the plain byte loop gives.
  std::vector<uint8_t> plain(body.DecompressedLength);
  const PalmDocResult q =
      PalmDocDecodeByteLoop(body.Compressed, body.CompressedLength, plain.data(), plain.size());
  if (q.Outcome != r.Outcome || q.Produced != r.Produced) __builtin_trap();
  for (size_t k = 0; k < r.Produced; ++k) {
    if (plain[k] != out[k]) __builtin_trap();
  }

  // The walkers over the decoded bytes, however little of them is a valid stream.
  size_t records = 0;
  ParagraphRecord p;
  for (bool more = ParagraphFirst(out.data(), r.Produced, &p); more;
       more = ParagraphNext(out.data(), r.Produced, &p)) {
    if (p.Next > r.Produced) __builtin_trap();
    ++records;
  }
  TocEntry e;
  for (bool more = TocFirst(out.data(), r.Produced, &e); more;
       more = TocNext(out.data(), r.Produced, &e)) {
    if (e.Next > r.Produced) __builtin_trap();
  }
  TocFindArticle(out.data(), r.Produced, static_cast<unsigned>(records), &e);
  if (TocStreamLength(out.data(), r.Produced) > r.Produced) __builtin_trap();
  return 0;
}
