// Hanging labels at the default face and size: which class holds a label and a space, the class
// a list gets, and the labels of a collection that do not fit their area.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/labels/label_fit.h"
#include "tools/pack/collection.h"

namespace {

struct FitCase {
  const char* label;
  int label_class;
  bool fits;
};

TEST(LabelFit, ALabelAndASpaceFitTheAreaOfItsClass) {
  const FitCase cases[] = {
      {"*", 1, true},  {"\x95", 1, true}, {"1.", 1, false}, {"1.", 2, true},    {"a.", 2, true},
      {"A)", 2, true}, {"10)", 2, false}, {"95)", 3, true}, {"120)", 3, false},
  };
  for (const FitCase& c : cases) {
    LabelFit fit = MeasureLabel(0x01, c.label_class, c.label);
    EXPECT_GT(fit.need, 0) << c.label;
    EXPECT_EQ(fit.need <= fit.area, c.fits)
        << c.label << " class " << c.label_class << ": needs " << fit.need << ", has " << fit.area;
  }
  // The areas grow by half the widest character a class: 1, 1.5 and 2 times it.
  const int one = MeasureLabel(0x01, 1, "*").area;
  EXPECT_EQ(MeasureLabel(0x01, 3, "*").area, 2 * one);
}

TEST(LabelFit, AListTakesTheSmallestClassThatHoldsItsWidestLabel) {
  EXPECT_EQ(SmallestLabelClass(0x01, {"*", "*"}), 1);
  EXPECT_EQ(SmallestLabelClass(0x01, {"\x95"}), 1);
  EXPECT_EQ(SmallestLabelClass(0x01, {"1.", "2.", "9."}), 2);
  EXPECT_EQ(SmallestLabelClass(0x01, {"1)", "9)", "10)", "12)"}), 3);
  EXPECT_EQ(SmallestLabelClass(0x01, {"100)"}), 3) << "nothing holds it: the widest class";
}

// A stream of paragraphs as the content store holds them.
std::vector<uint8_t> Stream(const std::vector<std::pair<uint16_t, std::string>>& paras) {
  std::vector<uint8_t> s;
  for (const auto& [styleAndParam, text] : paras) {
    s.push_back(static_cast<uint8_t>(styleAndParam >> 8));
    s.push_back(static_cast<uint8_t>(styleAndParam & 0xFF));
    s.insert(s.end(), text.begin(), text.end());
    s.push_back(0);
  }
  s.insert(s.end(), 3, 0);
  return s;
}

TEST(LabelFit, TheLabelsThatDoNotFitAreListedByArticle) {
  const std::vector<std::vector<uint8_t>> articles = {
      Stream({{0xCC00, "Title"}, {0x0140, "* fits"}, {0x0140, "10) is cut"}}),
      Stream({{0xCC00, "Title"},
              {0x0180, "1. fits at class 2"},
              {0x0140, " a continuation has no label"},
              {0x0100, "10) unlabelled"},
              {0x0758, ""},
              {0x01D8, "120) too wide for any class"}}),
  };
  const std::string listed = LabelsThatDoNotFit(articles);
  EXPECT_NE(listed.find("article 1: \"10)\" needs "), std::string::npos) << listed;
  EXPECT_NE(listed.find("class 1 gives"), std::string::npos) << listed;
  EXPECT_NE(listed.find("article 2: \"120)\""), std::string::npos) << listed;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 2) << listed;
  EXPECT_EQ(LabelsThatDoNotFit({articles[0].begin(), articles[0].begin()}), "");
}

// Every label of the checked-in collection fits its class at the default font (the almanac's
// tasks come in two lists of 60: a three-digit label fits no class).
TEST(LabelFit, EveryLabelOfTheSampleCollectionFits) {
  Collection c;
  std::string error;
  ASSERT_TRUE(ReadCollectionSource(ORV_COLLECTION_DIR, &c, &error)) << error;
  std::vector<std::vector<uint8_t>> articles;
  for (const CollectionItem& item : c.articles) articles.push_back(item.stream);
  EXPECT_EQ(LabelsThatDoNotFit(articles), "");
}

}  // namespace
