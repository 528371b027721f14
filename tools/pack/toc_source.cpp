// Reading and writing the table of contents' source.
#include "tools/pack/toc_source.h"

#include <set>

#include "content/toc_stream.h"
#include "tools/pack/article_source.h"
#include "tools/pack/source_lines.h"
#include "tools/pack/source_text.h"

namespace {

// Translates the table of contents between its line-based source and its byte stream.
// ParseTocSource reads each line into an entry through ParseEntryHead, has CheckTree judge the
// finished list, and only then writes the stream. WriteTocSource walks a stream and leaves out ids
// and styles that equal the defaults. Both directions must therefore agree on DefaultStyle and on
// heading ids derived from an entry's 1-based position, or a round trip would change the stream.
uint8_t DefaultStyle(unsigned id, unsigned level) {
  return TocIdIsHeading(id) && level == 1 ? kTocTopHeadingStyle : kTocDefaultStyle;
}

bool ParseEntryHead(std::string_view head, unsigned position, TocSourceEntry* e,
                    std::string* error) {
  const std::vector<std::string_view> w = SplitWords(head);
  unsigned level = 0;
  if (w.size() < 2 || !ParseNumber(w[0], 10, &level) || level > 255) {
    *error = "an entry starts with its level (0 to 255) and its kind";
    return false;
  }
  // Index of the first option word: 2 after "section", 3 after the kinds that take a number.
  size_t i = 2;
  unsigned v;
  if (w[1] == "section") {
    // The id is stored in two bytes, so the positional id is cut to 16 bits here and in the
    // comparison in WriteTocSource.
    e->id = TocHeadingIdAt(position) & 0xFFFF;
  } else if (w[1] == "article" && w.size() > 2 && ParseNumber(w[2], 10, &v) && v >= 1 &&
             v <= kTocNumberMask) {
    e->id = kTocArticleBit | v;
    i = 3;
  } else if (w[1] == "entry" && w.size() > 2 && ParseNumber(w[2], 16, &v) && v <= 0xFFFF) {
    e->id = v;
    i = 3;
  } else {
    *error = "unknown directive '" + std::string(w[1]) + "' (section, article N or entry HHHH)";
    return false;
  }
  e->level = static_cast<uint8_t>(level);
  // Set before the options are read, so that a style option replaces it; when one is repeated, the
  // last counts.
  e->style = DefaultStyle(e->id, level);
  for (; i < w.size(); ++i) {
    if (w[i] == "style" && i + 1 < w.size() && ParseNumber(w[i + 1], 16, &v) && v >= 1 &&
        v <= 0xFF) {
      e->style = static_cast<uint8_t>(v);
      ++i;
    } else if (w[i] == "id" && w[1] == "section" && i + 1 < w.size() &&
               ParseNumber(w[i + 1], 16, &v) && v <= 0xFFFF) {
      e->id = v;
      ++i;
    } else {
      *error = "unknown directive or style '" + std::string(w[i]) + "'";
      return false;
    }
  }
  return true;
}

// Checks the rules that need more than one entry in view. `entries` must not be empty, which
// ParseTocSource ensures before the call.
bool CheckTree(const std::vector<TocSourceEntry>& entries, const std::string& file_name,
               std::string* error) {
  // The outline refuses a table whose first entry has no title.
  if (entries.front().title.empty()) {
    *error = SourceError(file_name, entries.front().line, "the first entry needs a title");
    return false;
  }
  unsigned previous = 0;
  for (const TocSourceEntry& e : entries) {
    // Starting from 0, the first level may be 0 or 1. Levels 1, 2, 4 are refused, while a fall
    // from 4 to 1 is allowed.
    if (e.level > previous + 1) {
      *error = SourceError(file_name, e.line,
                           "level " + std::to_string(e.level) + " after level " +
                               std::to_string(previous) + " (levels grow by one at most)");
      return false;
    }
    previous = e.level;
  }
  std::set<unsigned> articles;
  for (size_t k = 0; k < entries.size(); ++k) {
    const TocSourceEntry& e = entries[k];
    // The test for the last entry comes first and keeps entries[k + 1] within the list.
    if (TocIdIsHeading(e.id) && (k + 1 == entries.size() || entries[k + 1].level != e.level + 1)) {
      *error = SourceError(file_name, e.line, "heading without a child one level deeper");
      return false;
    }
    // Ids that are both heading and article are left out of the duplicate check.
    if (TocIdIsArticle(e.id) && !TocIdIsHeading(e.id) &&
        !articles.insert(TocIdNumber(e.id)).second) {
      *error = SourceError(file_name, e.line,
                           "article " + std::to_string(TocIdNumber(e.id)) + " listed twice");
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseTocSource(std::string_view source, const std::string& file_name,
                    std::vector<TocSourceEntry>* entries, std::vector<uint8_t>* stream,
                    std::string* error) {
  // On false both outputs may hold a partial result, such as the entries read before the faulty
  // line.
  entries->clear();
  stream->clear();
  for (const SourceLine& line : SplitSourceLines(source)) {
    std::string_view text = line.text;
    const size_t start = text.find_first_not_of(' ');
    // Blank lines and comments add no entry, so they do not shift the positions that heading ids
    // are derived from.
    if (start == std::string_view::npos || text[start] == '#') continue;
    text.remove_prefix(start);
    // The first colon ends the head, so a title may contain further colons. Without a colon the
    // whole line is the head and the title is empty.
    const size_t colon = text.find(':');
    TocSourceEntry e;
    e.line = line.number;
    std::string message;
    std::string_view title =
        colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    // Drops just the one space that WriteTocSource puts after the colon; further leading spaces
    // belong to the title.
    if (!title.empty() && title.front() == ' ') title.remove_prefix(1);
    if (!ParseEntryHead(text.substr(0, colon), static_cast<unsigned>(entries->size() + 1), &e,
                        &message)) {
      *error = SourceError(file_name, line.number, message);
      return false;
    }
    size_t at = 0;
    // The title is still a view into the line's text, which is what lets title.data() + at serve
    // as the fault's place for the column.
    if (!SourceTextToBytes(title, &e.title, &message, &at)) {
      *error = SourceErrorAt(file_name, line, title.data() + at, message);
      return false;
    }
    entries->push_back(e);
  }
  if (entries->empty()) {
    *error = SourceError(file_name, 0, "table of contents without entries");
    return false;
  }
  if (!CheckTree(*entries, file_name, error)) return false;
  // Each entry is its id with the low byte first, style, level, title and a zero byte. "2 entry
  // 1234: Ab" gives 34 12 01 02 41 62 00.
  for (const TocSourceEntry& e : *entries) {
    stream->push_back(static_cast<uint8_t>(e.id));
    stream->push_back(static_cast<uint8_t>(e.id >> 8));
    stream->push_back(e.style);
    stream->push_back(e.level);
    stream->insert(stream->end(), e.title.begin(), e.title.end());
    stream->push_back(0);
  }
  stream->insert(stream->end(), kTocEndSize, 0);
  if (stream->size() >= kStreamLimit) {
    *error = SourceError(
        file_name, entries->back().line,
        "table of contents of " + std::to_string(stream->size()) + " bytes (the limit is 65535)");
    return false;
  }
  return true;
}

namespace {

// Fixed width, filled from the right with leading zeros: 0x2A with 4 digits gives "002A".
std::string Hex(unsigned v, int digits) {
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4)
    s[static_cast<size_t>(i)] = "0123456789ABCDEF"[v & 15];
  return s;
}

}  // namespace

bool WriteTocSource(const std::vector<uint8_t>& stream, std::string* source, std::string* error) {
  source->clear();
  TocEntry e;
  size_t end = 0;
  unsigned position = 1;
  for (bool more = TocFirst(stream.data(), stream.size(), &e); more;
       more = TocNext(stream.data(), stream.size(), &e), ++position) {
    // Two spaces per level below the first, so level 3 is indented by 4. The test keeps level 0
    // from wrapping round in the unsigned subtraction.
    std::string line(e.Level > 1 ? 2 * (e.Level - 1u) : 0, ' ');
    line += std::to_string(e.Level);
    const bool heading = TocIdIsHeading(e.Id) && !TocIdIsArticle(e.Id);
    // Number 0 is excluded because ParseEntryHead refuses "article 0"; such an id is written as
    // "entry HHHH" instead, as are ids with both bits or neither.
    const bool article = TocIdIsArticle(e.Id) && !TocIdIsHeading(e.Id) && TocIdNumber(e.Id) != 0;
    if (heading) {
      line += " section";
      // Written only when it differs from the id the parser would derive from the same position.
      if (e.Id != (TocHeadingIdAt(position) & 0xFFFF)) line += " id " + Hex(e.Id, 4);
    } else if (article) {
      line += " article " + std::to_string(TocIdNumber(e.Id));
    } else {
      line += " entry " + Hex(e.Id, 4);
    }
    if (e.Style != DefaultStyle(e.Id, e.Level)) {
      line += " style " + Hex(e.Style, 2);
    }
    const std::string_view title(reinterpret_cast<const char*>(stream.data()) + e.Title,
                                 e.TitleLength);
    line += ":";
    if (!title.empty()) line += " " + BytesToSourceText(title);
    *source += line + "\n";
    end = e.Next;
  }
  // The size is compared first, then each remaining byte must be zero. An `end` of 0 means that no
  // entry was read, which also fails.
  bool tail = stream.size() == end + kTocEndSize;
  for (size_t k = end; tail && k < stream.size(); ++k) tail = stream[k] == 0;
  if (!tail || end == 0) {
    *error = "the stream does not end in its entries and five zero bytes";
    return false;
  }
  return true;
}
