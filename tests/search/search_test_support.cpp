// The collection is read once per test program; counting uses the fast scan (checked against
// the reference on its own) to keep the search for suitable texts quick, while the offsets the
// tests expect come from the reference.
#include "tests/search/search_test_support.h"

#include <cctype>
#include <cstring>

#include "content/content_container.h"
#include "content/content_store.h"
#include "content/paragraph_stream.h"
#include "search/stream_find.h"
#include "shell/common/app_state.h"
#include "view/article_view.h"

// Every article of the collection, loaded once for the whole test program.
const std::vector<std::vector<uint8_t>>& Collection() {
  static const std::vector<std::vector<uint8_t>> kAll = [] {
    // One slot more than there are articles, so that an article number is its own index. An
    // article that fails to load leaves its slot empty.
    std::vector<std::vector<uint8_t>> v(kArticleCount + 1);
    for (int n = 1; n <= kArticleCount; ++n) {
      size_t length = 0;
      BYTE* s = LoadContent(n, nullptr, &length);
      // The two bytes past length are the zero bytes that end the stream. SearchStream gets a
      // pointer and no size, so the copy must carry them.
      if (s) v[n].assign(s, s + length + 2);
      ReleaseContent(s);
    }
    return v;
  }();
  return kAll;
}

int CountIn(int article, const std::string& text) {
  const std::vector<uint8_t>& s = Collection()[article];
  int count = 0;
  // The result becomes the next start, and 0 means no further match. Moving on by one byte rather
  // than by the text's length counts overlapping matches: "aa" in "aaaa" at offset 2 is found at
  // 2, 3 and 4, so 3.
  for (size_t r = 0; (r = SearchStream(s.data(), r, text.c_str(), false)) != 0; ++r) ++count;
  return count;
}

int CountEverywhere(const std::string& text) {
  int count = 0;
  for (int n = 1; n <= kArticleCount; ++n) count += CountIn(n, text);
  return count;
}

size_t FirstIn(int article, const std::string& text, size_t start) {
  return ReferenceFindInStream(Collection()[article].data(), start, text.c_str(), false);
}

std::string PieceOf(int article, size_t size,
                    const std::function<bool(const std::string&)>& accept) {
  const std::vector<uint8_t>& s = Collection()[article];
  ParagraphRecord p;
  for (bool more = ParagraphFirst(s.data(), s.size(), &p); more;
       more = ParagraphNext(s.data(), s.size(), &p)) {
    // Pieces lie end to end and a shorter tail is skipped: 25 characters at size 10 give pieces at
    // 0 and 10. size must be at least 1, or at would not advance.
    for (size_t at = 0; at + size <= p.TextLength; at += size) {
      std::string piece(reinterpret_cast<const char*>(s.data() + p.Text + at), size);
      bool letters = true;
      for (char c : piece)
        letters = letters && (c == ' ' || std::isalpha(static_cast<unsigned char>(c)));
      if (letters && accept(piece)) return piece;
    }
  }
  return "";
}

void SetSearchText(const std::string& text) {
  // Strictly less, which leaves room for the terminating zero that the memset provides.
  ASSERT_LT(text.size(), sizeof g_app.SearchString);
  std::memset(g_app.SearchString, 0, sizeof g_app.SearchString);
  std::memcpy(g_app.SearchString, text.data(), text.size());
}

void SearchReaderTest::Start(WORD lesson) {
  // The setting is stored before the window starts, because the start takes the lesson from it.
  StoreSetting(u"Lesson", lesson);
  ASSERT_TRUE(StartReaderWindow());
  ASSERT_EQ(g_app.Lesson, lesson);
  DeviceClearMessageBoxes();
}

void SearchReaderTest::ShowTexts(const std::vector<std::string>& texts) {
  std::string s;
  // The explicit length 2 keeps the zero parameter byte, at which a plain C string would end.
  for (const std::string& t : texts) s += std::string("\x01\x00", 2) + t + '\0';
  s.append(4, '\0');
  BYTE* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, s.size()));
  std::memcpy(block, s.data(), s.size());
  ASSERT_EQ(ArticleLayout(g_app.View, block, TRUE), kArticleOk);
}
