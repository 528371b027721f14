// The compressor: whatever it writes decodes back to its input, and the optimal parse is never
// larger than the greedy one.
#include "tools/pack/palmdoc_compress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/palmdoc_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The decoder gets room for exactly the input's length, so the result can only match if nothing
// beyond it is needed. The outcome check is non-fatal: the buffer is returned even when it fails,
// and the caller compares the bytes.
Bytes RoundTrip(const Bytes& in, PalmDocParse parse, size_t* packed_size) {
  const Bytes packed = PalmDocCompress(in.data(), in.size(), parse);
  *packed_size = packed.size();
  Bytes out(in.size());
  const PalmDocResult r = PalmDocDecode(packed.data(), packed.size(), out.data(), out.size());
  EXPECT_EQ(r.Outcome, kPalmDocComplete);
  return out;
}

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

Bytes Pseudorandom(size_t n, unsigned alphabet, uint32_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Takes the top byte because the low bits of such a generator repeat after short periods. An
    // alphabet of 256 leaves that byte unchanged; 4 gives the values 0 to 3.
    b[i] = static_cast<uint8_t>((seed >> 24) % alphabet);
  }
  return b;
}

struct CompressCase {
  const char* name;
  Bytes input;
};

void PrintTo(const CompressCase& c, std::ostream* out) {
  *out << c.name;
}

// A space can share a byte with a following character from 0x40 to 0x7F, but not with a digit such
// as '1' (0x31). As literals, 0x01 to 0x08 and 0x80 to 0xFF need a run of at most eight bytes, so
// the twelve in BytesThatNeedRuns take two.
const CompressCase kCases[] = {
    {"OneByte", Text("a")},
    {"OneHighByte", {0x95}},
    {"ZeroBytes", Bytes(40, 0)},
    {"SameByteLongerThanTheWindow", Bytes(5000, '-')},
    {"SpacePairs", Text("a Bc De Fg Hi Jk Lm No Pq Rs Tu Vw Xy Z")},
    {"SpaceBeforeLowByte", Text(" 1 2 3 4 5 6 ")},
    {"BytesThatNeedRuns", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x80, 0x81, 0xFF, 0x85}},
    {"Prose", Text("The quick reader reads; the quick reader rereads. The reader, quick as ever, "
                   "reads the same words again and again and again.")},
    {"BinaryNoise", Pseudorandom(4000, 256, 7)},
    {"SmallAlphabet", Pseudorandom(9000, 4, 11)},
};

class PalmDocCompressTest : public testing::TestWithParam<CompressCase> {};

TEST_P(PalmDocCompressTest, DecodesBackAndOptimalBeatsGreedy) {
  const Bytes& in = GetParam().input;
  size_t optimal = 0, greedy = 0;
  EXPECT_EQ(RoundTrip(in, PalmDocParse::kOptimal, &optimal), in);
  EXPECT_EQ(RoundTrip(in, PalmDocParse::kGreedy, &greedy), in);
  EXPECT_LE(optimal, greedy);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PalmDocCompressTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CompressCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(PalmDocCompress, KnownSmallestEncodings) {
  size_t n = 0;
  // A repeated byte: one literal, then references of ten.
  RoundTrip(Bytes(21, 'x'), PalmDocParse::kOptimal, &n);
  // 1 + 10 + 10 covers the 21 bytes; a reference may overlap the bytes it is producing.
  EXPECT_EQ(n, 1u + 2u + 2u);
  // A space pair is one byte.
  RoundTrip(Text(" A"), PalmDocParse::kOptimal, &n);
  // The pair is stored as 'A' (0x41) with its top bit set: 0xC1.
  EXPECT_EQ(n, 1u);
  // Eight bytes that need a run cost nine.
  RoundTrip({0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}, PalmDocParse::kOptimal, &n);
  // One count byte, then the eight bytes themselves.
  EXPECT_EQ(n, 9u);
  EXPECT_TRUE(PalmDocCompress(nullptr, 0).empty());
}

}  // namespace
