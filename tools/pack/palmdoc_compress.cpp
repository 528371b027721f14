// PalmDoc compression: a hash-chained search over the whole 2047-byte window finds the longest
// match (3 to 10 bytes) at every position, then a backward dynamic programme picks the cheapest
// tokens: 1 byte for a plain literal or a space before 0x40-0x7F, 1 + n for a run of n <= 8
// bytes, 2 for a back reference of any length it may take.
#include "tools/pack/palmdoc_compress.h"

#include <algorithm>
#include <limits>

namespace {

// Compresses in three passes that share one table of matches indexed by input position.
// FindMatches fills the table, one of the two parsers cuts the input into steps, and Emit turns
// the steps into bytes. The steps must cover the input without gaps, because Emit finds its place
// by adding up their lengths. The window, match and run limits follow from the bit fields of the
// tokens, so they cannot grow without changing the format.
constexpr size_t kWindow = 2047;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 10;
constexpr size_t kMaxRun = 8;
constexpr unsigned kHashBits = 13;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// The other byte values introduce tokens: 0x01 to 0x08 are run counts and 0x80 upwards starts a
// back reference or a space pair. Such bytes must travel inside a run.
bool IsPlainLiteral(uint8_t b) {
  return b == 0x00 || (b >= 0x09 && b <= 0x7F);
}
bool IsSpacePair(const uint8_t* data, size_t length, size_t p) {
  return data[p] == 0x20 && p + 1 < length && data[p + 1] >= 0x40 && data[p + 1] <= 0x7F;
}

unsigned Hash3(const uint8_t* p) {
  // Three bytes are hashed because that is the shortest match. The top 13 bits of the product pick
  // the chain; a collision costs time but no correctness, since FindMatches compares the bytes
  // themselves.
  const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

struct Match {
  uint16_t length;  // 0 when there is none of at least kMinMatch
  uint16_t distance;
};

// The longest match at every position, nearest distance first among equals.
std::vector<Match> FindMatches(const uint8_t* data, size_t length) {
  std::vector<Match> matches(length, Match{0, 0});
  if (length < kMinMatch) return matches;
  std::vector<uint32_t> head(size_t{1} << kHashBits, kNone);
  std::vector<uint32_t> prev(length, kNone);
  for (size_t p = 0; p + kMinMatch <= length; ++p) {
    const unsigned h = Hash3(data + p);
    const size_t limit = std::min(kMaxMatch, length - p);
    size_t best_length = 0;
    size_t best_distance = 0;
    // A chain runs from the newest position to older ones, so distances only grow and the first
    // one beyond the window ends the search. The comparison may read past p into the bytes being
    // matched: in "abcabcabc" position 3 matches position 0 for 6 bytes at distance 3.
    for (uint32_t c = head[h]; c != kNone && p - c <= kWindow; c = prev[c]) {
      size_t n = 0;
      while (n < limit && data[c + n] == data[p + n]) ++n;
      // Strictly longer, so that among equal lengths the nearest distance found first is kept.
      if (n > best_length) {
        best_length = n;
        best_distance = p - c;
        if (n == limit) break;
      }
    }
    if (best_length >= kMinMatch) {
      matches[p] = Match{static_cast<uint16_t>(best_length), static_cast<uint16_t>(best_distance)};
    }
    // The position joins its chain after its own search, otherwise it would match itself at
    // distance 0.
    prev[p] = head[h];
    head[h] = static_cast<uint32_t>(p);
  }
  return matches;
}

enum class Token : uint8_t { kLiteral, kSpacePair, kRun, kMatch };
struct Step {
  Token token;
  uint8_t length;  // bytes of input the token covers
};

void EmitMatch(std::vector<uint8_t>* out, size_t distance, size_t length) {
  // The distance takes 11 bits and the length less 3 takes the low 3 bits, so the value stays
  // below 0x4000 and the first byte lies in 0x80 to 0xBF. Distance 3 with length 6 gives 0x1B,
  // written as 0x80 0x1B.
  const unsigned w = static_cast<unsigned>((distance << 3) | (length - kMinMatch));
  out->push_back(static_cast<uint8_t>(0x80 | (w >> 8)));
  out->push_back(static_cast<uint8_t>(w));
}

std::vector<uint8_t> Emit(const uint8_t* data, const std::vector<Step>& steps,
                          const std::vector<Match>& matches) {
  std::vector<uint8_t> out;
  out.reserve(data == nullptr ? 0 : steps.size());
  size_t p = 0;
  for (const Step& s : steps) {
    switch (s.token) {
      case Token::kLiteral:
        out.push_back(data[p]);
        break;
      case Token::kSpacePair:
        // The space is implied by the high bit: " A" becomes the single byte 0xC1.
        out.push_back(static_cast<uint8_t>(data[p + 1] ^ 0x80));
        break;
      case Token::kRun:
        out.push_back(s.length);
        out.insert(out.end(), data + p, data + p + s.length);
        break;
      case Token::kMatch:
        EmitMatch(&out, matches[p].distance, s.length);
        break;
    }
    p += s.length;
  }
  return out;
}

std::vector<Step> ParseOptimal(const uint8_t* data, size_t length,
                               const std::vector<Match>& matches) {
  std::vector<uint32_t> cost(length + 1, 0);
  std::vector<Step> choice(length);
  // Goes backwards because the cost of a token at p includes the cost of everything after it;
  // cost[length] is 0 for the empty rest.
  for (size_t p = length; p-- > 0;) {
    uint32_t best = std::numeric_limits<uint32_t>::max();
    Step pick{Token::kRun, 1};
    auto consider = [&](uint32_t c, Step s) {
      // On a tie the first candidate stays, so the order of the calls below is the preference:
      // longer matches, shorter matches, space pair, literal, run.
      if (c < best) {
        best = c;
        pick = s;
      }
    };
    const Match m = matches[p];
    // Every shorter length is valid at the same distance, being a prefix of the longest match.
    // This lets Emit take the distance from the table for whichever length was chosen.
    for (size_t n = m.length; n >= kMinMatch; --n) {
      consider(2 + cost[p + n], Step{Token::kMatch, static_cast<uint8_t>(n)});
    }
    if (IsSpacePair(data, length, p)) consider(1 + cost[p + 2], Step{Token::kSpacePair, 2});
    if (IsPlainLiteral(data[p])) consider(1 + cost[p + 1], Step{Token::kLiteral, 1});
    const size_t max_run = std::min(kMaxRun, length - p);
    // A run of one byte is possible at every position, so each position gets a token even when
    // nothing else applies.
    for (size_t n = 1; n <= max_run; ++n) {
      consider(static_cast<uint32_t>(1 + n) + cost[p + n],
               Step{Token::kRun, static_cast<uint8_t>(n)});
    }
    cost[p] = best;
    choice[p] = pick;
  }
  std::vector<Step> steps;
  for (size_t p = 0; p < length; p += choice[p].length) steps.push_back(choice[p]);
  return steps;
}

std::vector<Step> ParseGreedy(const uint8_t* data, size_t length,
                              const std::vector<Match>& matches) {
  std::vector<Step> steps;
  size_t p = 0;
  while (p < length) {
    if (matches[p].length >= kMinMatch) {
      steps.push_back(Step{Token::kMatch, static_cast<uint8_t>(matches[p].length)});
    } else if (IsSpacePair(data, length, p)) {
      steps.push_back(Step{Token::kSpacePair, 2});
    } else if (IsPlainLiteral(data[p])) {
      steps.push_back(Step{Token::kLiteral, 1});
    } else {
      // A run of the bytes that need one, up to the next byte that has a cheaper token.
      size_t n = 1;
      // A space pair needs no test of its own, since its space is already a plain literal and ends
      // the run.
      while (n < kMaxRun && p + n < length && !IsPlainLiteral(data[p + n]) &&
             matches[p + n].length < kMinMatch) {
        ++n;
      }
      steps.push_back(Step{Token::kRun, static_cast<uint8_t>(n)});
    }
    p += steps.back().length;
  }
  return steps;
}

}  // namespace

std::vector<uint8_t> PalmDocCompress(const uint8_t* data, size_t length, PalmDocParse parse) {
  // Returns before `data` is touched, so it may be null when the length is 0.
  if (length == 0) return {};
  const std::vector<Match> matches = FindMatches(data, length);
  const std::vector<Step> steps = parse == PalmDocParse::kOptimal
                                      ? ParseOptimal(data, length, matches)
                                      : ParseGreedy(data, length, matches);
  return Emit(data, steps, matches);
}
