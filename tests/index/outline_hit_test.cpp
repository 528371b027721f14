// Taps, toggles, reveals and the expansion carried across a resize, checked through the line
// table's visible and expanded bits.
#include <gtest/gtest.h>

#include "shell/common/allocate.h"
#include "tests/index/outline_test_support.h"

namespace {

// Two top-level sections; the first holds an article and a subsection with two articles, the
// second one article. Everything below the top level starts hidden and collapsed.
const std::vector<Entry> kTree = {
    {Heading(100), 0x81, 1, "Alpha"},  // line 0
    {Article(1), 0x01, 2, "one"},      // 1
    {Heading(101), 0x01, 2, "Sub"},    // 2
    {Article(2), 0x01, 3, "two"},      // 3
    {Article(3), 0x01, 3, "three"},    // 4
    {Heading(102), 0x81, 1, "Beta"},   // 5
    {Article(4), 0x01, 2, "four"},     // 6
};

// The runs whose first line is visible, by the titles of their id (a run counted once).
std::string Shown(const OutlineView* view, const std::vector<Entry>& entries) {
  std::string out;
  int previous = -1;
  for (const Line& l : Lines(view)) {
    bool first = l.id != previous;
    previous = l.id;
    if (!first || !(l.style & kOutlineVisible)) continue;
    for (const Entry& e : entries)
      if (e.id == l.id) out += (out.empty() ? "" : " ") + e.title;
  }
  return out;
}

// The headings whose first line is marked expanded.
std::string Expanded(const OutlineView* view, const std::vector<Entry>& entries) {
  std::string out;
  int previous = -1;
  for (const Line& l : Lines(view)) {
    bool first = l.id != previous;
    previous = l.id;
    if (!first || !(l.style & kOutlineExpanded) || !(l.id & 0x8000)) continue;
    for (const Entry& e : entries)
      if (e.id == l.id) out += (out.empty() ? "" : " ") + e.title;
  }
  return out;
}

TEST(OutlineHitTest, WhatATapAtEachPlaceOfARowDoes) {
  // Rows are 10 high, each hit on its own pixels: Alpha at y 0-9 (text 13-38); after Alpha is
  // expanded, one at 10-19 (text 26-41, icon from 13), Sub at 20-29 and Beta at 30-39.
  const struct {
    const char* name;
    int x, y;
    LONG result;
  } cases[] = {
      {"on the heading's text", 20, 5, -100},
      {"on the heading's icon", 0, 5, -100},
      {"right of the heading's text", 60, 5, 0},
      {"on the article's icon", 13, 15, 1},
      {"on the article's text, bottom pixel", 41, 19, 1},
      {"on the top pixel of the row below", 30, 20, -101},
      {"left of the article's icon", 12, 15, 0},
      {"right of the article's text", 42, 15, 0},
      {"below the last row", 20, 45, NoRow},
      {"outside the view", 101, 5, 0},
      {"above the view", 5, -1, 0},
  };
  for (const auto& c : cases) {
    OutlineHarness h(100, 100);
    ASSERT_EQ(h.Layout(kTree), kOutlineOk);
    OutlineToggle(h.view, 0);  // Alpha expanded
    EXPECT_EQ(OutlineHitTest(h.view, c.x, c.y), c.result) << c.name;
  }
}

TEST(OutlineHitTest, AHeadingTappedLeftOfItsIconToggles) {
  OutlineHarness h(100, 100, 20, 0);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  EXPECT_EQ(OutlineHitTest(h.view, 21, 5), -100);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha one Sub Beta");
}

TEST(OutlineHitTest, ATapOnThePartlyFittingLastRowIsNoRow) {
  OutlineHarness h(100, 25);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  OutlineToggle(h.view, 0);
  EXPECT_EQ(OutlineHitTest(h.view, 30, 15), 1);
  EXPECT_EQ(OutlineHitTest(h.view, 30, 22), NoRow);
  EXPECT_EQ(OutlineHitTest(nullptr, 1, 1), 0);
}

TEST(OutlineHitTest, TheTopRowMovesTheRows) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  OutlineToggle(h.view, 0);
  h.view->TopLine = 1;
  EXPECT_EQ(OutlineHitTest(h.view, 30, 5), 1);
}

TEST(OutlineToggle, ExpandingShowsDirectChildrenOnlyAndCollapsingHidesTheSubtree) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha Beta");
  EXPECT_EQ(OutlineToggle(h.view, 0), -100);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha one Sub Beta");
  EXPECT_EQ(OutlineToggle(h.view, 2), -101);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha one Sub two three Beta");
  EXPECT_EQ(Expanded(h.view, kTree), "Alpha Sub");
  EXPECT_EQ(OutlineToggle(h.view, 0), -100);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha Beta");
  EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view));
  // The hidden subsection was collapsed with its parent: expanding the parent shows it closed.
  EXPECT_EQ(Expanded(h.view, kTree), "");
  OutlineToggle(h.view, 0);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha one Sub Beta");
}

TEST(OutlineToggle, AMultiLineHeadingKeepsItsLinesAndItsBitOnEveryLine) {
  // Width 40 leaves 27 pixels at level 1: "Gamma" and "Delta" take a line each.
  const std::vector<Entry> entries = {{Heading(7), 0x81, 1, "Gamma Delta"},
                                      {Article(1), 0x01, 2, "x"},
                                      {Heading(8), 0x81, 1, "End"}};
  OutlineHarness h(40, 100);
  ASSERT_EQ(h.Layout(entries), kOutlineOk);
  ASSERT_EQ(h.view->LineCount, 4);
  EXPECT_EQ(OutlineHitTest(h.view, 20, 15), -7);  // the title's second line
  EXPECT_EQ(h.view->VisibleCount, 4);
  EXPECT_EQ(Lines(h.view)[0].style & kOutlineExpanded, kOutlineExpanded);
  EXPECT_EQ(Lines(h.view)[1].style & kOutlineExpanded, kOutlineExpanded);
  EXPECT_EQ(OutlineHitTest(h.view, 20, 5), -7);
  EXPECT_EQ(h.view->VisibleCount, 3);
  EXPECT_EQ(Lines(h.view)[1].style, 0x81);
}

// An article numbered like its section is a child of it, not a further line of the heading.
TEST(OutlineToggle, AnArticleWithTheSectionsNumberIsToggledWithTheOthers) {
  const std::vector<Entry> entries = {
      {Heading(5), 0x81, 1, "Five"}, {Article(5), 0x01, 2, "five"}, {Article(6), 0x01, 2, "six"}};
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(entries), kOutlineOk);
  EXPECT_EQ(OutlineToggle(h.view, 0), -5);
  EXPECT_EQ(Shown(h.view, entries), "Five five six");
  EXPECT_EQ(OutlineToggle(h.view, 0), -5);
  EXPECT_EQ(Shown(h.view, entries), "Five");
  EXPECT_EQ(h.view->VisibleCount, 1);
}

// A style of only the run-time bits would become 0, the table's end, when they are cleared.
TEST(OutlineToggle, ALineWhoseStyleHasOnlyTheRunTimeBitsStaysInTheTable) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout({{Heading(1), 0xC0, 1, "a"}, {Article(1), 0x80, 2, "b"}}), kOutlineOk);
  EXPECT_EQ(Lines(h.view)[0].style, 0xE0);
  EXPECT_EQ(Lines(h.view)[1].style, 0xA0);
  EXPECT_EQ(OutlineToggle(h.view, 0), -1);
  ASSERT_EQ(Lines(h.view).size(), 2u);
  EXPECT_EQ(Lines(h.view)[1].style, 0x20);
  EXPECT_EQ(h.view->VisibleCount, 1);
}

TEST(OutlineToggle, AChangeOfVisibilityMovesLastTopLine) {
  OutlineHarness h(100, 30);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  EXPECT_EQ(h.view->LastTopLine, 0);
  OutlineToggle(h.view, 0);
  EXPECT_EQ(h.view->LastTopLine, 1);
}

TEST(OutlineReveal, AnUnbookmarkedArticleShowsItsHeadingPathAndTheEntryAfterIt) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  OutlineReveal(h.view, 2);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha Sub two three Beta");
  // The revealed headings keep the collapsed icon.
  EXPECT_EQ(Expanded(h.view, kTree), "");
  EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view));
  EXPECT_EQ(h.view->TopLine, 0);
}

TEST(OutlineReveal, AVisibleArticleOrAMissingOneChangesNothing) {
  const std::vector<Entry> bookmarked = {{0x8877, 0xC1, 1, "Bookmarks"},
                                         {Article(3), 0x81, 2, "three"},
                                         {Heading(100), 0x81, 1, "Alpha"},
                                         {Article(3), 0x01, 2, "three"}};
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(bookmarked), kOutlineOk);
  OutlineReveal(h.view, 3);
  OutlineReveal(h.view, 99);
  OutlineReveal(h.view, 0);
  EXPECT_EQ(h.view->VisibleCount, 3);
  EXPECT_EQ(Lines(h.view)[3].style, 0x01);
}

TEST(OutlineExpansion, SaveAndRestoreCarryTheUsersExpansionAcrossAResize) {
  OutlineHarness h(100, 100);
  ASSERT_EQ(h.Layout(kTree), kOutlineOk);
  OutlineToggle(h.view, 0);
  OutlineToggle(h.view, 2);
  OutlineToggle(h.view, 5);  // Beta expanded: four
  OutlineToggle(h.view, 5);  // and collapsed again
  ExpansionSnapshot* snapshot = OutlineSaveExpansion(h.view);
  ASSERT_NE(snapshot, nullptr);
  const std::vector<WORD> pairs = {Heading(100), 0x40, Article(1), 0, Heading(101), 0x40,
                                   Article(2),   0,    Article(3), 0, Heading(102), 0};
  for (size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(snapshot[i], pairs[i]) << i;
  EXPECT_EQ(snapshot[pairs.size()], 0);
  EXPECT_EQ(snapshot[pairs.size() + 1], kExpansionEnd);

  ASSERT_EQ(OutlineResize(h.view, 30, 100), kOutlineOk);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha Beta");
  EXPECT_EQ(OutlineRestoreExpansion(h.view, snapshot), kOutlineOk);
  FreeBlock(snapshot);
  EXPECT_EQ(Shown(h.view, kTree), "Alpha one Sub two three Beta");
  EXPECT_EQ(Expanded(h.view, kTree), "Alpha Sub");
  EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view));
}

TEST(OutlineExpansion, AResizeKeepsWhatTheUserClosedAndTheRevealedPath) {
  // The stream marks Beta's article visible and Beta expanded.
  std::vector<Entry> entries = kTree;
  entries[5].style = 0xC1;
  entries[6].style = 0x81;
  const struct {
    const char* name;
    void (*act)(OutlineView*);
    const char* shown;
    const char* expanded;
  } cases[] = {
      {"Beta closed by the user", [](OutlineView* v) { OutlineToggle(v, 5); }, "Alpha Beta", ""},
      {"the path revealed at the first layout", [](OutlineView* v) { OutlineReveal(v, 2); },
       "Alpha Sub two three Beta four", "Beta"},
  };
  for (const auto& c : cases) {
    OutlineHarness h(100, 100);
    ASSERT_EQ(h.Layout(entries), kOutlineOk);
    c.act(h.view);
    ASSERT_EQ(Shown(h.view, entries), c.shown) << c.name;
    ASSERT_EQ(OutlineResizeKeepingExpansion(h.view, 90, 100), kOutlineOk);
    EXPECT_EQ(Shown(h.view, entries), c.shown) << c.name;
    EXPECT_EQ(Expanded(h.view, entries), c.expanded) << c.name;
    EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view)) << c.name;
  }
}

TEST(OutlineExpansion, AResizeBringsTheTopRowIntoRangeAsTheDrawDoes) {
  // Two characters a line at width 23 (13 for the icon): four lines an entry, one when wide.
  const std::vector<Entry> entries = {{Article(1), 0x81, 1, "aa bb cc dd"},
                                      {Article(2), 0x81, 1, "ee ff gg hh"},
                                      {Article(3), 0x81, 1, "ii jj kk ll"}};
  OutlineHarness h(23, 20);  // two rows
  ASSERT_EQ(h.Layout(entries), kOutlineOk);
  ASSERT_EQ(OutlineScroll(h.view, 40), kOutlineOk);
  ASSERT_EQ(h.view->TopLine, 10);
  ASSERT_EQ(OutlineResizeKeepingExpansion(h.view, 100, 20), kOutlineOk);
  EXPECT_EQ(h.view->VisibleCount, 3);
  EXPECT_EQ(h.view->TopLine, 1) << "the last full screen, as the next draw shows it";
}

TEST(OutlineExpansion, AResizeKeepsEveryRunThatWasShown) {
  // One row high, so whatever stays shown leaves a top row to scroll to.
  const struct {
    const char* name;
    std::vector<Entry> entries;
    void (*act)(OutlineView*);
    const char* shown;
  } cases[] = {
      // The end record's id word, which a snapshot's end must not be mistaken for.
      {"an entry of id word 0 closed by the user",
       {{0, 0xC1, 1, "zero"}, {Article(1), 0x81, 2, "one"}, {Article(2), 0x81, 1, "two"}},
       [](OutlineView* v) { OutlineToggle(v, 0); },
       "zero two"},
      // Two runs of one id with a hidden run between: each is named on its own.
      {"one id twice around a hidden run",
       {{Article(3), 0x81, 1, "three"},
        {Article(4), 0x01, 1, "four"},
        {Article(3), 0x81, 1, "again"}},
       [](OutlineView*) {},
       "three again three again"},
  };
  for (const auto& c : cases) {
    OutlineHarness h(100, 10);
    ASSERT_EQ(h.Layout(c.entries), kOutlineOk) << c.name;
    c.act(h.view);
    ASSERT_EQ(Shown(h.view, c.entries), c.shown) << c.name;
    ASSERT_EQ(OutlineResizeKeepingExpansion(h.view, 90, 10), kOutlineOk) << c.name;
    EXPECT_EQ(Shown(h.view, c.entries), c.shown) << c.name;
    EXPECT_EQ(h.view->VisibleCount, VisibleLines(h.view)) << c.name;
    EXPECT_EQ(h.view->LastTopLine, h.view->VisibleCount - 1) << c.name;
  }
}

TEST(OutlineExpansion, ASnapshotThatDoesNotFitTheTableChangesNothing) {
  const struct {
    const char* name;
    std::vector<WORD> snapshot;
  } cases[] = {
      {"a run the table lacks", {Article(1), 0, Heading(9), 0x40, 0, kExpansionEnd}},
      {"the table's runs out of order", {Article(2), 0, Article(1), 0, 0, kExpansionEnd}},
      {"no pairs", {0, kExpansionEnd}},
  };
  for (const auto& c : cases) {
    OutlineHarness h(100, 10);
    ASSERT_EQ(h.Layout({{Article(1), 0x81, 1, "one"}, {Article(2), 0x81, 1, "two"}}), kOutlineOk);
    EXPECT_EQ(OutlineRestoreExpansion(h.view, c.snapshot.data()), kOutlineOk) << c.name;
    EXPECT_EQ(h.view->VisibleCount, 2) << c.name;
    EXPECT_EQ(VisibleLines(h.view), 2) << c.name;
    EXPECT_EQ(h.view->LastTopLine, 1) << c.name;
  }
}

TEST(OutlineExpansion, NothingToSaveOrRestore) {
  OutlineHarness h;
  EXPECT_EQ(OutlineSaveExpansion(h.view), nullptr);
  EXPECT_EQ(OutlineRestoreExpansion(h.view, nullptr), kOutlineNoView);
  ASSERT_EQ(h.Layout({{Heading(1), 0x01, 1, "hidden"}}), kOutlineOk);
  EXPECT_EQ(OutlineSaveExpansion(h.view), nullptr);
  EXPECT_EQ(OutlineRestoreExpansion(h.view, nullptr), kOutlineNoView);
  const WORD unknown[] = {Heading(9), 0x40, 0, kExpansionEnd};
  EXPECT_EQ(OutlineRestoreExpansion(h.view, unknown), kOutlineOk);
  EXPECT_EQ(h.view->VisibleCount, 0);
}

}  // namespace
