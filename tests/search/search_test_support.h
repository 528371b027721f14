// Test support for the search in the reader: the linked collection held once, texts cut from
// it with the properties a test needs (found once, found often, absent from an article), and a
// reader window whose view can be given a made-up article.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/search/find_reference.h"
#include "tests/shell/reader_window_support.h"

// Every article's stream with its two zero bytes, by article number (index 0 empty).
const std::vector<std::vector<uint8_t>>& Collection();

// Matches without match case, in one article and in all of them.
int CountIn(int article, const std::string& text);
int CountEverywhere(const std::string& text);
// The reference's first match at or after `start` in `article`, without match case.
size_t FirstIn(int article, const std::string& text, size_t start = 0);

// A piece of `size` characters of a paragraph of `article` (letters and spaces only, so the case
// rule cannot surprise) that `accept` takes, or "" when none is.
std::string PieceOf(int article, size_t size,
                    const std::function<bool(const std::string&)>& accept);

void SetSearchText(const std::string& text);

// In no article of the collection (the tests check it).
inline constexpr char kNowhere[] = "qzqzqzqzqzqzqzqzqz";

class SearchReaderTest : public ReaderWindowTest {
 protected:
  // Starts the reader at `lesson`, with the record of message boxes cleared.
  void Start(WORD lesson = 1);
  // Lays a stream of paragraphs with the given texts into the view as the current article.
  void ShowTexts(const std::vector<std::string>& texts);
};
