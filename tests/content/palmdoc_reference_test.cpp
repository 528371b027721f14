// The fast decoder against the plain byte loop: the same outcome, the same count and the same
// bytes, over every container of the linked collection and over many random token streams, valid
// ones (literals, runs, space pairs, references near and far, in every mix) and broken ones.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "content/container_body.h"
#include "content/content_container.h"
#include "content/palmdoc_decode.h"
#include "content/palmdoc_reference.h"
#include "resources/resource_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes with both into buffers of exactly out_length bytes (so the sanitizer build catches a
// write past the end) and compares what they produced.
void ExpectSameDecoding(const Bytes& in, size_t out_length, const char* what) {
  Bytes fast(out_length), plain(out_length);
  const PalmDocResult a = PalmDocDecode(in.data(), in.size(), fast.data(), out_length);
  const PalmDocResult b = PalmDocDecodeByteLoop(in.data(), in.size(), plain.data(), out_length);
  ASSERT_EQ(a.Outcome, b.Outcome) << what;
  ASSERT_EQ(a.Produced, b.Produced) << what;
  ASSERT_TRUE(std::equal(fast.begin(), fast.begin() + a.Produced, plain.begin())) << what;
}

TEST(PalmDocAgainstByteLoop, EveryContainerOfTheCollection) {
  size_t count = 0, decoded = 0;
  const ResourceEntry* entries = ProgramResources(&count);
  for (size_t k = 0; k < count; ++k) {
    if (entries[k].kind != kResourceRcdata || entries[k].size < kContainerBodyOffset) continue;
    const uint8_t* bytes = static_cast<const uint8_t*>(entries[k].data);
    ContainerBody body;
    if (ContainerParseBody(bytes + kContainerBodyOffset, entries[k].size - kContainerBodyOffset,
                           &body) != 0)
      continue;
    ExpectSameDecoding(Bytes(body.Compressed, body.Compressed + body.CompressedLength),
                       body.DecompressedLength, "a container");
    ++decoded;
  }
  EXPECT_GE(decoded, static_cast<size_t>(kArticleCount) + 1);
}

// Token streams of a chosen mix: each round favours some kinds, so long runs of literals, of
// references and of space pairs all occur, with references reaching 1 to 2047 bytes back.
Bytes RandomTokens(std::mt19937& random, size_t tokens, size_t* produced) {
  Bytes in;
  size_t o = 0;
  const unsigned bias = random() % 4;
  for (size_t t = 0; t < tokens; ++t) {
    unsigned kind = random() % 8;
    if (random() % 2) kind = bias;
    if (kind == 0 || kind >= 4) {
      in.push_back(random() % 2 ? static_cast<uint8_t>(0x09 + random() % 0x77) : 0);
      o += 1;
    } else if (kind == 1 && o > 0) {
      const unsigned distance = 1 + random() % (o < 2047 ? o : 2047);
      const unsigned length = 3 + random() % 8;
      const unsigned w = 0x8000 | (distance << 3) | (length - 3);
      in.push_back(static_cast<uint8_t>(w >> 8));
      in.push_back(static_cast<uint8_t>(w));
      o += length;
    } else if (kind == 2) {
      in.push_back(static_cast<uint8_t>(0xC0 + random() % 0x40));
      o += 2;
    } else {
      const unsigned n = 1 + random() % 8;
      in.push_back(static_cast<uint8_t>(n));
      for (unsigned k = 0; k < n; ++k) in.push_back(static_cast<uint8_t>(random()));
      o += n;
    }
  }
  *produced = o;
  return in;
}

TEST(PalmDocAgainstByteLoop, RandomStreamsValidAndBroken) {
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    size_t produced = 0;
    Bytes in = RandomTokens(random, random() % 400, &produced);
    // The exact length, outputs cut short anywhere, and more than the stream gives.
    ExpectSameDecoding(in, produced == 0 ? 1 : produced, "exact");
    ExpectSameDecoding(in, 1 + random() % (produced + 1), "cut");
    ExpectSameDecoding(in, produced + 1 + random() % 40, "short input");
    // Broken: a few bytes changed, or the input cut.
    Bytes broken = in;
    for (int k = 0; k < 3 && !broken.empty(); ++k)
      broken[random() % broken.size()] = static_cast<uint8_t>(random());
    ExpectSameDecoding(broken, produced + 8, "changed bytes");
    if (!in.empty()) in.resize(random() % in.size());
    ExpectSameDecoding(in, produced + 8, "cut input");
  }
}

}  // namespace
