// The containers the build links in: RCDATA 1001 to 1235 and 32767, each one a container whose
// header the loader accepts and whose stream decodes whole.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/container_body.h"
#include "content/content_container.h"
#include "content/palmdoc_decode.h"
#include "content/paragraph_stream.h"
#include "content/toc_stream.h"
#include "resources/resource_tables.h"

namespace {

// Checks the program's linked containers against each other. ProgramResources gives the table,
// Decode unpacks one RCDATA entry into its plain stream, and the tests read titles out of those
// streams. The table of contents has to be decoded before the articles, since the title that opens
// each article is compared with the title of its entry there. The checks inside Decode are
// EXPECTs, so a mismatch is recorded and the function still returns a buffer of the length the
// body declares.
std::vector<uint8_t> Decode(const ResourceEntry& e) {
  const uint8_t* bytes = static_cast<const uint8_t*>(e.data);
  EXPECT_GE(e.size, kContainerHeaderSize + kContainerPaddingSize);
  // The word at the start counts the bytes from kContainerBodyOffset to the end of the resource,
  // so it leaves out what comes before that offset.
  EXPECT_EQ(ReadBigEndianWord(bytes), e.size - kContainerBodyOffset);
  ContainerBody body;
  EXPECT_EQ(ContainerParseBody(bytes + kContainerBodyOffset, e.size - kContainerBodyOffset, &body),
            0);
  std::vector<uint8_t> out(body.DecompressedLength);
  const PalmDocResult r =
      PalmDocDecode(body.Compressed, body.CompressedLength, out.data(), out.size());
  EXPECT_EQ(r.Outcome, kPalmDocComplete) << e.id;
  return out;
}

TEST(EmbeddedContent, EveryArticleAndTheTableOfContentsIsLinkedIn) {
  size_t count = 0;
  const ResourceEntry* entries = ProgramResources(&count);
  std::set<unsigned> ids;
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].kind == kResourceRcdata) ids.insert(entries[i].id);
  }
  for (int n = 1; n <= kArticleCount; ++n) EXPECT_EQ(ids.count(ContentResourceId(n)), 1u) << n;
  EXPECT_EQ(ids.count(kTocResourceId), 1u);
  // The table of contents has a content number too, and the same mapping that serves the articles
  // must lead to its resource.
  EXPECT_EQ(ContentResourceId(kTocContentNumber), kTocResourceId);
}

TEST(EmbeddedContent, EveryContainerDecodesAndEveryArticleIsInTheTableOfContents) {
  size_t count = 0;
  const ResourceEntry* entries = ProgramResources(&count);
  std::vector<uint8_t> toc;
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].kind == kResourceRcdata && entries[i].id == kTocResourceId)
      toc = Decode(entries[i]);
  }
  // The lookups below all read toc, so the test stops here when no entry supplied it.
  ASSERT_FALSE(toc.empty());
  for (size_t i = 0; i < count; ++i) {
    const ResourceEntry& e = entries[i];
    if (e.kind != kResourceRcdata || e.id == kTocResourceId) continue;
    const std::vector<uint8_t> article = Decode(e);
    ParagraphRecord title;
    ASSERT_TRUE(ParagraphFirst(article.data(), article.size(), &title)) << e.id;
    EXPECT_EQ(title.Style, kStyleTitle);
    TocEntry link;
    // Taking the base off the resource id gives back the article number, which is what the lookup
    // expects.
    ASSERT_TRUE(TocFindArticle(toc.data(), toc.size(), e.id - kContentResourceBase, &link));
    // Title and Text are offsets from the start of their own streams, so each is added to its own
    // data pointer and bounded by its own length.
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(toc.data()) + link.Title, link.TitleLength),
        std::string(reinterpret_cast<const char*>(article.data()) + title.Text, title.TextLength));
  }
}

}  // namespace
