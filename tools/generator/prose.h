// Sentences, paragraphs and titles made from the vocabulary with a seeded generator, so the
// same seed always gives the same text. Text is 8-bit, in the content's character set.
#pragma once

#include <cstdint>
#include <string>

#include "tools/generator/vocabulary.h"

// A small deterministic generator (splitmix64); no dependence on the library's engines, whose
// sequences may differ between standard libraries.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed) {}
  uint64_t Next();
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  const char* Pick(const Words& w) {
    return w[static_cast<size_t>(Below(static_cast<int>(w.size())))];
  }

 private:
  uint64_t state;
};

struct ProseContext {
  Rng* rng;
  const Theme* theme;
  const Topic* topic;
};

std::string Capitalised(std::string s);
std::string TitleCase(const std::string& s);

std::string Sentence(const ProseContext& c);
std::string Paragraph(const ProseContext& c, int sentences, size_t limit);
std::string Instruction(const ProseContext& c);  // "Cover the parsnips with a layer of straw."
std::string SideHeading(const ProseContext& c);  // a bold line inside an article
std::string ArticleTitle(const ProseContext& c);
std::string Subtitle(const ProseContext& c);
