// LoadContent over the device layer's resources and heap, with the compiled-in collection, and
// ReadContainerResource / UnCompress with hand-made containers for every status code.
#include "content/content_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/paragraph_stream.h"
#include "content/toc_stream.h"
#include "platform/device.h"
#include "platform/heap_control.h"

namespace {

using Bytes = std::vector<uint8_t>;
// A value that is none of the expected statuses; finding it after a call shows that the call did
// not write to the status.
constexpr int kUntouched = 77;

class ContentStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    DeviceClearMessageBoxes();
    HeapFailAllocation(0);
    // The baseline for the check in TearDown: each test must end with as many live blocks as it
    // began with.
    live_blocks = HeapLiveBlocks();
  }
  void TearDown() override {
    // Takes back a failure that the test set but did not reach, so that it cannot hit a later
    // allocation.
    HeapFailAllocation(0);
    EXPECT_EQ(HeapLiveBlocks(), live_blocks) << "a block was not released";
  }
  size_t live_blocks = 0;
};

TEST_F(ContentStoreTest, ContentNumbers) {
  struct Case {
    int n;
    bool found;
    int status;  // after the call, starting from kUntouched
  };
  // Zero and the negative numbers are refused without a status, while 236 and 31766 are looked up
  // and report that there is no such resource. Success leaves the status alone as well, so callers
  // must go by the returned block.
  const Case cases[] = {
      {0, false, kUntouched},      {-1, false, kUntouched},
      {-65535, false, kUntouched}, {1, true, kUntouched},
      {235, true, kUntouched},     {236, false, kContentNoResource},
      {31767, true, kUntouched},   {31766, false, kContentNoResource},
      {65537, true, kUntouched},  // (65537 + 1000) modulo 65536 is 1001: article 1
  };
  for (const Case& c : cases) {
    int status = kUntouched;
    BYTE* block = LoadContent(c.n, &status);
    EXPECT_EQ(block != nullptr, c.found) << c.n;
    EXPECT_EQ(status, c.status) << c.n;
    ReleaseContent(block);
    block = LoadContent(c.n, nullptr);  // no status place
    EXPECT_EQ(block != nullptr, c.found) << c.n;
    ReleaseContent(block);
  }
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

TEST_F(ContentStoreTest, EveryArticleAndTheTableOfContentsLoad) {
  for (int n = 1; n <= kArticleCount; ++n) {
    size_t length = 0;
    BYTE* block = LoadContent(n, nullptr, &length);
    ASSERT_NE(block, nullptr) << n;
    // The block holds one zero byte more than `length` counts.
    EXPECT_EQ(block[length], 0) << n;
    ParagraphRecord title;
    ASSERT_TRUE(ParagraphFirst(block, length, &title)) << n;
    EXPECT_EQ(title.Style, kStyleTitle);
    ReleaseContent(block);
  }
  size_t length = 0;
  BYTE* toc = LoadContent(kTocContentNumber, nullptr, &length);
  ASSERT_NE(toc, nullptr);
  // The length found by walking the records must equal the loaded length, so no bytes are left
  // over behind the end record.
  EXPECT_EQ(TocStreamLength(toc, length), length);
  TocEntry e;
  EXPECT_TRUE(TocFindArticle(toc, length, kArticleCount, &e));
  ReleaseContent(toc);
}

TEST_F(ContentStoreTest, ExhaustedHeapGivesStatusTwoAndNoMessage) {
  HeapFailAllocation(1);
  int status = kUntouched;
  EXPECT_EQ(LoadContent(1, &status), nullptr);
  EXPECT_EQ(status, kContentNoBytes);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

// Builds a container of words stored high byte first: body length at offset 0, tags at 2, a zero
// word at 4, compressed length at 6, decompressed length at 8, then the tokens and four zero
// bytes. The body length counts from offset 6, so three tokens give 17 bytes in all and a body of
// 11.
Bytes Container(const Bytes& tokens, unsigned decompressed, unsigned tags = 0x0101) {
  Bytes c = {0,
             0,
             static_cast<uint8_t>(tags >> 8),
             static_cast<uint8_t>(tags),
             0,
             0,
             static_cast<uint8_t>(tokens.size() >> 8),
             static_cast<uint8_t>(tokens.size()),
             static_cast<uint8_t>(decompressed >> 8),
             static_cast<uint8_t>(decompressed)};
  c.insert(c.end(), tokens.begin(), tokens.end());
  c.insert(c.end(), 4, 0);
  const size_t body = c.size() - 6;
  c[0] = static_cast<uint8_t>(body >> 8);
  c[1] = static_cast<uint8_t>(body);
  return c;
}

// Works on its own copy of the container. The cases below use offset 0 to spoil the body length
// and offset 6 to spoil the compressed length.
Bytes WithWord(Bytes c, size_t offset, unsigned word) {
  c[offset] = static_cast<uint8_t>(word >> 8);
  c[offset + 1] = static_cast<uint8_t>(word);
  return c;
}

struct ContainerCase {
  const char* name;
  Bytes bytes;
  int status;  // 0: decodes to `out`
  Bytes out;
};

void PrintTo(const ContainerCase& c, std::ostream* out) {
  *out << c.name;
}

const Bytes kAbc = {'a', 'b', 'c'};

// A token of 0x05 copies the next five bytes as they are, and output stops at the decompressed
// length, so that run is cut to "abc". The pair 0x80, 0x10 refers back 2 bytes when only one has
// been written, and 0x04 promises four bytes where one is left.
const ContainerCase kContainers[] = {
    {"Decodes", Container(kAbc, 3), 0, kAbc},
    {"TagsHaveNoEffect", Container(kAbc, 3, 0xFFFF), 0, kAbc},
    {"RestOfTheCompressedBytesIgnored", Container({'a', 'b', 'c', 'd'}, 3), 0, kAbc},
    {"RunCutAtTheEndCountsAsComplete", Container({0x05, 'a', 'b', 'c', 'd', 'e'}, 3), 0, kAbc},
    {"Empty", {}, kContentNoBytes, {}},
    {"ShorterThanItsFirstWords", {0x00, 0x05, 0x00}, kContentBadHeader, {}},
    {"BodyLengthBelowFive", WithWord(Container(kAbc, 3), 0, 4), kContentBadHeader, {}},
    {"BodyLengthPastTheResource", WithWord(Container(kAbc, 3), 0, 400), kContentBadHeader, {}},
    {"CompressedLengthZero", WithWord(Container(kAbc, 3), 6, 0), kContentBadHeader, {}},
    {"CompressedLengthPastTheBody", WithWord(Container(kAbc, 3), 6, 300), kContentBadHeader, {}},
    {"DecompressedLengthZero", Container(kAbc, 0), kContentEmpty, {}},
    {"BytesUsedUpBeforeTheOutputIsFull", Container(kAbc, 5), kContentBufferError, {}},
    {"DistanceZero", Container({'a', 0x80, 0x00}, 4), kContentBufferError, {}},
    {"DistanceBeyondTheOutput", Container({'a', 0x80, 0x10}, 4), kContentBufferError, {}},
    {"ReferenceCutByTheInput", Container({'a', 0x80}, 4), kContentBufferError, {}},
    {"RunPastTheInput", Container({0x04, 'a'}, 4), kContentBufferError, {}},
};

// Inherits the check for live blocks, so a decoding that fails halfway must also release its
// output block.
class ContainerTest : public ContentStoreTest, public testing::WithParamInterface<ContainerCase> {};

TEST_P(ContainerTest, StatusBlockAndMessage) {
  const ContainerCase& c = GetParam();
  int status = kUntouched;
  size_t length = 0;
  // An empty vector's data() may or may not be null, so the case without bytes passes null
  // explicitly.
  BYTE* block = ReadContainerResource(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(),
                                      &status, &length);
  if (c.status == 0) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(status, kUntouched);
    EXPECT_EQ(length, c.out.size());
    EXPECT_EQ(Bytes(block, block + length), c.out);
    EXPECT_EQ(block[length], 0);
    ReleaseContent(block);
  } else {
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(status, c.status);
  }
  const auto& boxes = DeviceMessageBoxes();
  // Of all the failures only a buffer error shows a message; the others are told by the status
  // alone.
  if (c.status == kContentBufferError) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, u"UnCompress() buffer error!");
    EXPECT_TRUE(boxes[0].caption_null);
    EXPECT_EQ(boxes[0].type, 0u);
  } else {
    EXPECT_TRUE(boxes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Containers, ContainerTest, testing::ValuesIn(kContainers),
                         [](const testing::TestParamInfo<ContainerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ContentStoreTest, UnCompressFillsTheResultBlock) {
  // After the literal '-' the reference copies from one byte back, so each byte it writes is the
  // source of the next: 1 + 10 makes the 11 hyphens.
  const Bytes tokens = {'-', 0x80, 0x0F};  // distance 1, length 10
  BYTE* block = UnCompress(tokens.data(), tokens.size(), 11, nullptr);
  ASSERT_NE(block, nullptr);
  // The string is read up to its first zero, so this also checks the zero behind the output.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block)), std::string(11, '-'));
  ReleaseContent(block);
  ReleaseContent(nullptr);
}

}  // namespace
