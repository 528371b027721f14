// The words the collection generator writes with: for each top-level section a theme (its
// people, places, times, verbs and things), and for each heading the nouns its articles are
// about. Our own vocabulary; nothing is taken from any other text.
#pragma once

#include <vector>

using Words = std::vector<const char*>;

struct Theme {
  Words people;     // plural subjects: "growers"
  Words places;     // "the lower bed"
  Words times;      // "In early spring"
  Words things;     // singular nouns used with "the": "spade"
  Words materials;  // mass nouns: "leaf mould"
  Words qualities;  // adjectives
  Words verbs;      // third person plural present: "settle"
  Words actions;    // imperatives with an object slot: "cover %s"
  Words outcomes;   // clauses: "the crop keeps for months"
  Words mottoes;    // short lines for centred passages
};

struct Topic {
  const char* heading;  // the section heading's title
  Words nouns;          // plural nouns the articles are about: "parsnips"
};

// One node of the planned table of contents below a top-level section, in pre-order.
struct PlanNode {
  int level;  // 2 to 4
  Topic topic;
  int articles;  // article links directly below the heading, before its sub-headings
};

struct SectionPlan {
  const char* title;
  const Theme* theme;
  std::vector<PlanNode> nodes;
};

const std::vector<SectionPlan>& GeneratedSections();
