// The blocks a generated article is made of, each with the styles and parameters that such a
// block has in the collection.
#include "tools/generator/article_writer.h"

#include <string>

#include "tools/labels/label_fit.h"

namespace {

constexpr char kBullet = '\x95';
constexpr size_t kLongestText = 1790;

struct Builder {
  std::vector<uint8_t> stream;
  void Add(uint8_t style, uint8_t param, const std::string& text) {
    stream.push_back(style);
    stream.push_back(param);
    stream.insert(stream.end(), text.begin(), text.end());
    stream.push_back(0);
  }
};

std::string Label(int kind, int i) {
  switch (kind) {
    case 0:
      return std::to_string(i) + ".";
    case 1:
      return std::to_string(i) + ")";
    case 2:
      return std::string(1, static_cast<char>('a' + (i - 1) % 26)) + ".";
    case 3:
      return std::string(1, static_cast<char>('A' + (i - 1) % 26)) + ")";
    case 4:
      return std::string(1, kBullet);
    default:
      return "*";
  }
}

// A list of labelled items: no blank row between items, one after the last. Some items run on
// into a continuation paragraph, which begins with a space. The whole list takes the smallest
// label class whose area holds its widest label and a space at the default font, so that its
// texts share one column and no label is cut or touches its text.
void AddList(Builder* b, const ProseContext& c, int items, int numbered) {
  Rng& r = *c.rng;
  const int kind = numbered ? r.Below(2) : r.Below(6);
  const uint8_t indent = r.Chance(30) ? 0x18 : 0x00;
  std::vector<std::string> labels;
  for (int i = 0; i < items; ++i) labels.push_back(Label(kind, i + 1));
  const uint8_t param = static_cast<uint8_t>(indent | SmallestLabelClass(0x01, labels) << 6);
  if (r.Chance(50)) b->Add(0x09, 0x00, "You will need to:");
  for (int i = 0; i < items; ++i) {
    const bool last = i + 1 == items;
    const bool more = r.Chance(20);
    std::string text = labels[i] + " " + Instruction(c);
    if (r.Chance(40)) text += " " + Sentence(c);
    b->Add(last && !more ? 0x81 : 0x01, param, text);
    // A continuation has no label whatever its class; class 1 marks it, as the source's `more`
    // writes it.
    if (more) b->Add(last ? 0x81 : 0x01, indent | 0x40, " " + Paragraph(c, r.Between(1, 3), 600));
  }
}

void AddSaying(Builder* b, const ProseContext& c) {
  Rng& r = *c.rng;
  const int lines = r.Between(1, 3);
  for (int i = 0; i < lines; ++i)
    b->Add(i + 1 == lines ? 0xC1 : 0x41, 0x00, r.Pick(c.theme->mottoes));
}

void AddFacts(Builder* b, const ProseContext& c) {
  Rng& r = *c.rng;
  const int lines = r.Between(2, 4);
  const char* labels[] = {"Best time", "Where", "Watch for", "Keeps", "You need"};
  for (int i = 0; i < lines; ++i) {
    std::string value;
    switch (i) {
      case 0:
        value = r.Pick(c.theme->times);
        break;
      case 1:
        value = Capitalised(r.Pick(c.theme->places));
        break;
      case 2:
        value = Capitalised(r.Pick(c.theme->outcomes));
        break;
      default:
        value = std::string("A ") + r.Pick(c.theme->qualities) + " " + r.Pick(c.theme->things);
    }
    b->Add(i + 1 == lines ? 0x81 : 0x01, 0x00, std::string(labels[i]) + ": " + value);
  }
}

void AddBlock(Builder* b, const ProseContext& c) {
  Rng& r = *c.rng;
  const int pick = r.Below(100);
  if (pick < 45) {
    b->Add(0x81, 0x00, Paragraph(c, r.Between(2, 7), kLongestText));
  } else if (pick < 55) {
    b->Add(0x89, 0x00, SideHeading(c));
    b->Add(0x81, 0x00, Paragraph(c, r.Between(2, 5), kLongestText));
  } else if (pick < 67) {
    AddList(b, c, r.Between(2, 7), false);
  } else if (pick < 72) {
    b->Add(0x81, r.Chance(50) ? 0x0C : 0x18, Paragraph(c, r.Between(1, 2), 400));
  } else if (pick < 77) {
    b->Add(0x82, 0x00, "Note: " + Sentence(c));
  } else if (pick < 81) {
    AddSaying(b, c);
  } else if (pick < 86) {
    AddFacts(b, c);
  } else if (pick < 89) {
    static const uint8_t kRules[] = {0xAC, 0xB9, 0xC5, 0xD2};
    b->Add(0xC7, kRules[r.Below(4)], "");
  } else if (pick < 92) {
    b->Add(0xC2, 0x00, "Tried and written down at " + std::string(r.Pick(c.theme->places)));
  } else if (pick < 94) {
    b->Add(0x81, 0x00, Paragraph(c, 30, kLongestText));  // one of the long ones
  } else {
    b->Add(0x81, 0x00, Paragraph(c, r.Between(1, 3), kLongestText));
  }
}

}  // namespace

std::vector<uint8_t> WriteArticle(const ProseContext& c, const std::string& title,
                                  ArticleShape shape, size_t target) {
  Rng& r = *c.rng;
  Builder b;
  b.Add(0xCC, 0x00, title);
  if (shape == ArticleShape::kShort) {
    b.Add(0x81, 0x00, Paragraph(c, r.Between(1, 2), 400));
  } else {
    if (r.Chance(85)) b.Add(0xC1, 0x00, Subtitle(c));
    if (r.Chance(15)) b.Add(0xC7, 0xB9, "");
    b.Add(0x81, 0x00, Paragraph(c, r.Between(2, 5), kLongestText));
    if (shape == ArticleShape::kAlmanac) {
      // Two lists of 60, not one of 120: a three-digit label ("100)") is wider than the
      // widest label class gives at the default font.
      b.Add(0x89, 0x00, "The first half of the year, one task at a time");
      AddList(&b, c, 60, true);
      b.Add(0x89, 0x00, "The second half of the year");
      AddList(&b, c, 60, true);
    }
    while (b.stream.size() < target) AddBlock(&b, c);
  }
  b.stream.insert(b.stream.end(), 3, 0);
  return b.stream;
}
