// The decoder over hand-made token sequences: every token kind, the cuts at the end of the
// output, and the malformed inputs that must stop without reading or writing out of bounds.
#include "content/palmdoc_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds PalmDocDecode small hand-built inputs and checks the outcome, the count and the bytes. B,
// Ref and Cat assemble a token stream, kCases pairs each stream with an output length and the
// expected result, and one parameterized test runs them all. An outcome other than complete still
// has expected bytes: those produced before decoding stopped. A separate test covers the longest
// distance, whose stream is too long to write in the table.
struct DecodeCase {
  const char* name;
  Bytes in;
  size_t out_length;
  PalmDocOutcome outcome;
  Bytes out;  // the bytes produced (all of them when complete)
};

// GoogleTest finds this overload by argument lookup and prints the case by name in a failure,
// instead of dumping the bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
}

// A literal passed here becomes a string that ends at its first NUL, so the cases with a zero byte
// spell out their bytes in braces.
Bytes B(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// A back reference token pair for distance d and length n.
Bytes Ref(unsigned d, unsigned n) {
  // The low three bits hold the length less 3, so n runs from 3 to 10, and the distance sits above
  // them. Ref(20, 10) gives 160 | 7 = 0xA7 and so the bytes 0x80 0xA7. A distance of 2048 would
  // set bit 14 and turn the first byte into 0xC0, which is a space token, so d must stay at or
  // below 2047.
  const unsigned w = (d << 3) | (n - 3);
  return {static_cast<uint8_t>(0x80 | (w >> 8)), static_cast<uint8_t>(w)};
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Twenty plain literals: tokens after them, with more input and output to come, take the
// decoder's fast path.
const Bytes kPad = B("twenty plain letters");

// The end of the output is judged before the end of the input: a run of five with two bytes behind
// it completes when two are wanted, but is malformed when five are. A space token stands for a
// space and then its byte with the top bit cleared, so 0xC1 gives 0x20 0x41. An overlapping
// reference rereads what it has just written: distance 3 after the padding starts at its last
// letters, "ers", and length 9 repeats them three times.
const DecodeCase kCases[] = {
    {"PlainLiterals", B("Ab~"), 3, kPalmDocComplete, B("Ab~")},
    {"ZeroTokenIsALiteralZero", {0x00, 'A'}, 2, kPalmDocComplete, {0x00, 'A'}},
    {"TabAndDelAreLiterals", {0x09, 0x7F}, 2, kPalmDocComplete, {0x09, 0x7F}},
    {"RunCopiesAnyBytes", {0x03, 0x95, 0x01, 0xC1}, 3, kPalmDocComplete, {0x95, 0x01, 0xC1}},
    {"RunOfEight", Cat({{0x08}, B("abcdefgh")}), 8, kPalmDocComplete, B("abcdefgh")},
    {"RunCutAtEndOfOutput", Cat({{0x05}, B("abcde")}), 3, kPalmDocComplete, B("abc")},
    {"RunCutAtEndOfOutputBeforeInputEnds", Cat({{0x05}, B("ab")}), 2, kPalmDocComplete, B("ab")},
    {"RunPastEndOfInput", Cat({{0x05}, B("ab")}), 5, kPalmDocMalformed, {}},
    {"SpaceToken", {0xC1, 0xFF}, 4, kPalmDocComplete, {0x20, 0x41, 0x20, 0x7F}},
    {"SpaceTokenFillingTheOutputDropsItsSecondByte", {'x', 0xC1}, 2, kPalmDocComplete, B("x ")},
    {"DistanceOneLengthTenRepeatsTheHyphen", Cat({B("-"), Ref(1, 10)}), 11, kPalmDocComplete,
     B("-----------")},
    {"OverlappingReference", Cat({B("ab"), Ref(2, 5)}), 7, kPalmDocComplete, B("abababa")},
    {"ReferenceOfThree", Cat({B("abcd"), Ref(4, 3)}), 7, kPalmDocComplete, B("abcdabc")},
    {"ReferenceCutAtEndOfOutput", Cat({B("ab"), Ref(2, 10)}), 5, kPalmDocComplete, B("ababa")},
    {"DistanceZero", Cat({B("a"), Ref(0, 3)}), 4, kPalmDocMalformed, B("a")},
    {"DistanceBeyondOutput", Cat({B("ab"), Ref(3, 3)}), 5, kPalmDocMalformed, B("ab")},
    {"ReferenceAsFirstToken", Ref(1, 3), 3, kPalmDocMalformed, {}},
    {"ReferenceMissingItsSecondByte", {'a', 0x80}, 4, kPalmDocMalformed, B("a")},
    {"InputEndsBeforeOutputIsFull", B("ab"), 3, kPalmDocShort, B("ab")},
    {"EmptyInput", {}, 1, kPalmDocShort, {}},
    {"LeftoverInputIsIgnored", B("abc"), 2, kPalmDocComplete, B("ab")},
    {"FarFromTheEndsReferenceOfTen", Cat({kPad, Ref(20, 10), kPad}), 50, kPalmDocComplete,
     Cat({kPad, B("twenty pla"), kPad})},
    {"FarFromTheEndsOverlappingReference", Cat({kPad, Ref(3, 9), kPad}), 49, kPalmDocComplete,
     Cat({kPad, B("ersersers"), kPad})},
    {"FarFromTheEndsRunAndSpace", Cat({kPad, {0x02, 0x95, 0x85, 0xE1}, kPad}), 44, kPalmDocComplete,
     Cat({kPad, {0x95, 0x85, 0x20, 0x61}, kPad})},
    {"FarFromTheEndsDistanceZero", Cat({kPad, Ref(0, 3), kPad}), 43, kPalmDocMalformed, kPad},
    {"FarFromTheEndsDistanceBeyondOutput", Cat({kPad, Ref(21, 3), kPad}), 43, kPalmDocMalformed,
     kPad},
    {"LeftoverMalformedTokenIsNeverRead", Cat({B("ab"), Ref(0, 3)}), 2, kPalmDocComplete, B("ab")},
};

class PalmDocDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(PalmDocDecodeTest, GivesTheExpectedBytesAndOutcome) {
  const DecodeCase& c = GetParam();
  // A guard byte after the output catches any write beyond it.
  Bytes out(c.out_length + 1, 0xEE);
  // The decoder is told out_length and not out.size(), which keeps the guard byte outside the room
  // it was given.
  const PalmDocResult r = PalmDocDecode(c.in.data(), c.in.size(), out.data(), c.out_length);
  EXPECT_EQ(r.Outcome, c.outcome);
  EXPECT_EQ(out[c.out_length], 0xEE);
  // This is an ASSERT because the next line uses Produced to form an iterator into out.
  ASSERT_EQ(r.Produced, c.outcome == kPalmDocComplete ? c.out_length : c.out.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(r.Produced)), c.out);
}

INSTANTIATE_TEST_SUITE_P(Tokens, PalmDocDecodeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                           // The name becomes part of the test's own name, so each must be unique
                           // and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(PalmDocDecode, ReachesBackTheWholeWindow) {
  Bytes in;
  Bytes expected;
  for (int i = 0; i < 2047; ++i) {
    const uint8_t b = static_cast<uint8_t>('a' + i % 26);
    in.push_back(b);
    expected.push_back(b);
  }
  // 2047 is the largest distance the eleven bits can hold, and with exactly 2047 bytes produced it
  // reaches the very first one. The copy must be "abc"; a distance one too short would give "bcd".
  const Bytes ref = Ref(2047, 3);
  in.insert(in.end(), ref.begin(), ref.end());
  expected.insert(expected.end(), {'a', 'b', 'c'});
  Bytes out(expected.size());
  const PalmDocResult r = PalmDocDecode(in.data(), in.size(), out.data(), out.size());
  EXPECT_EQ(r.Outcome, kPalmDocComplete);
  EXPECT_EQ(out, expected);
}

}  // namespace
