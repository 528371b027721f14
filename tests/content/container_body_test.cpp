// The header checks of a container body, whose two words come from outside input.
#include "content/container_body.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct BodyCase {
  const char* name;
  std::vector<uint8_t> body;
  int status;  // 0: accepted
};

void PrintTo(const BodyCase& c, std::ostream* out) {
  *out << c.name;
}

// A body starts with two words, high byte first: the compressed length and the decompressed
// length. At least one data byte must follow, hence the minimum of five. In
// CompressedBytesPastTheBody only 5 of the 9 bytes follow the words, so a length of 6 is refused.
const BodyCase kCases[] = {
    {"Accepted", {0x00, 0x01, 0x00, 0x01, 'a', 0, 0, 0, 0}, 0},
    {"ShortestBody", {0x00, 0x01, 0x00, 0x01, 'a'}, 0},
    {"BodyBelowFiveBytes", {0x00, 0x01, 0x00, 0x01}, kContentBadHeader},
    {"CompressedLengthZero", {0x00, 0x00, 0x00, 0x01, 'a', 0, 0, 0, 0}, kContentBadHeader},
    {"CompressedBytesPastTheBody", {0x00, 0x06, 0x00, 0x01, 'a', 0, 0, 0, 0}, kContentBadHeader},
    {"DecompressedLengthZeroIsLeftToUnCompress", {0x00, 0x01, 0x00, 0x00, 'a'}, 0},
};

class ContainerBodyTest : public testing::TestWithParam<BodyCase> {};

TEST_P(ContainerBodyTest, ChecksTheHeader) {
  const BodyCase& c = GetParam();
  ContainerBody body{};
  EXPECT_EQ(ContainerParseBody(c.body.data(), c.body.size(), &body), c.status);
  if (c.status == 0) {
    // The result points into the caller's bytes and is no copy, so they must outlive it.
    EXPECT_EQ(body.Compressed, c.body.data() + 4);
    EXPECT_EQ(body.CompressedLength, (size_t{c.body[0]} << 8) | c.body[1]);
    EXPECT_EQ(body.DecompressedLength, (size_t{c.body[2]} << 8) | c.body[3]);
  }
}

INSTANTIATE_TEST_SUITE_P(Headers, ContainerBodyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BodyCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
