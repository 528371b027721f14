// Sentence patterns of the generator. Each pattern fills its slots from the theme and the topic;
// the patterns are ours and aim at plain, readable instructions and observations.
#include "tools/generator/prose.h"

#include <cstdio>
#include <vector>

namespace {

// In Windows-1252 these two bytes are the low single quotation mark and the ellipsis. Each is one
// byte, so it counts as one character towards Paragraph's limit.
constexpr char kLowQuote = '\x82';
constexpr char kEllipsis = '\x85';

// Changes the first letter only, and only A to Z, so that a phrase stored with a capital can stand
// inside a sentence: "In early spring" becomes "in early spring". A phrase that begins with a
// proper name would lose its capital too.
std::string Lower(std::string s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

// The pattern serves as a printf format, so it needs exactly one %s and no other conversion, and a
// literal percent sign must be doubled. "cover %s" with "the parsnips" gives "cover the parsnips".
// A result over 255 characters is cut there.
std::string Fill(const char* pattern, const std::string& object) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, object.c_str());
  return buffer;
}

// Draws afresh on every call, so two calls can give different nouns or the same one twice.
std::string Noun(const ProseContext& c) {
  return c.rng->Pick(c.topic->nouns);
}

// The result starts in the case of the stored pattern; Instruction capitalises it, while Sentence
// places it mid-sentence as it is.
std::string Action(const ProseContext& c, const std::string& object) {
  return Fill(c.rng->Pick(c.theme->actions), object);
}

}  // namespace

uint64_t Rng::Next() {
  // Only this addition changes the state; the mixing below works on a copy. The step is odd and
  // the sum wraps at 64 bits, so the state passes through all 2^64 values before it repeats. Each
  // draw moves the sequence on, so an extra draw anywhere changes the rest of the article.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Handles a to z only; an accented first letter or an empty string comes back unchanged.
std::string Capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Capitalises each word except the small ones, which keep their case unless they come first: "a
// season with parsnips" becomes "A Season with Parsnips". Small words are matched exactly, in
// lower case.
std::string TitleCase(const std::string& s) {
  static const std::vector<std::string> kSmall = {"a",  "an", "the", "and",  "or", "of", "in",
                                                  "on", "to", "for", "with", "by", "at"};
  std::string out;
  size_t i = 0;
  bool first = true;
  while (i < s.size()) {
    size_t j = s.find(' ', i);
    // The last word has no space after it; taking the end of the text as j makes i = j + 1 pass
    // the size and ends the loop.
    if (j == std::string::npos) j = s.size();
    std::string word = s.substr(i, j - i);
    bool keep = false;
    for (const std::string& w : kSmall) keep = keep || w == word;
    out += (first || !keep) ? Capitalised(word) : word;
    if (j < s.size()) out += ' ';
    first = false;
    i = j + 1;
  }
  return out;
}

// Fills one of 28 patterns. The words must suit their slots as vocabulary.h describes them: people
// and nouns are plural and lower case, times start with a capital, so Capitalised and Lower adjust
// them to their place in the sentence.
std::string Sentence(const ProseContext& c) {
  const Theme& t = *c.theme;
  Rng& r = *c.rng;
  // Drawn before the pattern is chosen, so it uses up a number even for patterns that do not
  // mention it, such as case 10. Moving it into the cases would change the generated text.
  const std::string n = Noun(c);
  switch (r.Below(28)) {
    case 0:
      // Pick returns a const char*, and two of those cannot be added; wrapping the first operand
      // in std::string makes the rest of the chain string concatenation.
      return std::string(r.Pick(t.times)) + ", " + n + " " + r.Pick(t.verbs) + " best in " +
             r.Pick(t.places) + ".";
    case 1:
      return Capitalised(r.Pick(t.people)) + " say that " + n + " " + r.Pick(t.verbs) +
             " more slowly when the weather is " + r.Pick(t.qualities) + ".";
    case 2:
      return "It pays to " + Action(c, "the " + n) + " " + Lower(r.Pick(t.times)) + ", because " +
             r.Pick(t.outcomes) + ".";
    case 3:
      return "If the " + n + " " + r.Pick(t.verbs) + " too early, " + Action(c, "them") +
             " and wait a week.";
    case 4:
      return std::string("A ") + r.Pick(t.qualities) + " " + r.Pick(t.things) + " and a little " +
             r.Pick(t.materials) + " are all that most " + n + " need.";
    case 5:
      return "Nobody quite agrees about " + n + ", but " + r.Pick(t.people) +
             " keep coming back to the same advice: " + Action(c, "them") + ".";
    case 6:
      return std::string("The ") + r.Pick(t.things) + " matters more than most people think, and " +
             r.Pick(t.outcomes) + " when it is kept " + r.Pick(t.qualities) + ".";
    case 7:
      return std::string(r.Pick(t.times)) + ", " + Action(c, "the " + n) + "; " +
             r.Pick(t.outcomes) + ".";
    case 8:
      return "There is no single rule for " + n + ", only the habit of looking at them every day.";
    case 9:
      return "Where " + std::string(r.Pick(t.places)) + " stays " + r.Pick(t.qualities) + ", the " +
             n + " " + r.Pick(t.verbs) + " and " + r.Pick(t.outcomes) + ".";
    case 10:
      return "Some " + Lower(r.Pick(t.people)) + " use " + r.Pick(t.materials) +
             " instead, and they have a point.";
    case 11:
      return Capitalised(r.Pick(t.people)) + " with a " + r.Pick(t.qualities) + " " +
             r.Pick(t.things) + " rarely complain about " + n + ".";
    case 12:
      return "Watch for the moment when the " + n + " begin to " + r.Pick(t.verbs) +
             "; after that, " + r.Pick(t.outcomes) + ".";
    case 13:
      return "That is why " + Lower(r.Pick(t.people)) + " " + Action(c, "the " + n) + " " +
             Lower(r.Pick(t.times)) + ".";
    case 14:
      return std::string("As the saying goes, ") + kLowQuote + r.Pick(t.mottoes) + "'.";
    case 15: {
      // The two nouns are separate draws and may be equal. The list is a std::string by the time
      // kEllipsis is added, so the char is appended as one byte; added to a const char* it would
      // move the pointer instead.
      std::string list = Capitalised(Noun(c)) + ", " + Noun(c) + ", " + r.Pick(t.materials);
      return list + kEllipsis + " the list of things to think about is longer than it looks.";
    }
    case 16:
      return "Keep a note of what you did and when; next year you will be glad of it, and " +
             std::string(r.Pick(t.outcomes)) + ".";
    case 18:
      return "Ask " + std::string(r.Pick(t.people)) + " about " + n +
             " and you will hear three opinions before you hear one fact.";
    case 19:
      return "The first sign of trouble is easy to miss: the " + n + " simply stop looking " +
             r.Pick(t.qualities) + ".";
    case 20:
      return "Nothing here needs to be bought new; an old " + std::string(r.Pick(t.things)) +
             " does the work as well as any.";
    case 21:
      return "Once you have tried it, you will " + Action(c, "the " + n) +
             " without thinking, and " + r.Pick(t.outcomes) + ".";
    case 22:
      // Holds two full stops but counts as one sentence for Paragraph.
      return "Do not hurry. " + Capitalised(n) + " that are left alone for a day often " +
             r.Pick(t.verbs) + " of their own accord.";
    case 23:
      return "Most of the work is done " + Lower(r.Pick(t.times)) +
             "; the rest of the year asks for little more than a glance at " + r.Pick(t.places) +
             ".";
    case 24:
      return "Whether the " + n + " " + r.Pick(t.verbs) + " or not depends less on luck than on " +
             r.Pick(t.materials) + " and patience.";
    case 25:
      return "We tried it both ways for several years, and the difference was plain: " +
             std::string(r.Pick(t.outcomes)) + ".";
    case 26:
      return "If in doubt, " + Action(c, "a few of the " + n) +
             " first and see how they take to it.";
    case 27:
      return std::string("There is an old rule, written on the wall of ") + r.Pick(t.places) +
             ": " + kLowQuote + r.Pick(t.mottoes) + "'.";
    // Below(28) gives 0 to 27 and only 17 has no case of its own, so this pattern comes up about
    // as often as each of the others. A new case 17 would make it unreachable.
    default:
      return "A " + std::string(r.Pick(t.qualities)) + " spell does " + n + " no harm, provided " +
             r.Pick(t.places) + " is not left " + r.Pick(t.qualities) + " for long.";
  }
}

// Joins up to `sentences` sentences with single spaces. The first goes in whatever its length, so
// the result can exceed `limit` only when that one sentence does, and it is not empty when at
// least one is asked for.
std::string Paragraph(const ProseContext& c, int sentences, size_t limit) {
  std::string p;
  for (int i = 0; i < sentences; ++i) {
    std::string s = Sentence(c);
    // The 1 is the joining space. With a limit of 400 and 350 characters so far, a sentence of 49
    // still fits exactly and one of 50 does not. The sentence that fails is dropped and ends the
    // paragraph, though its draws are spent.
    if (!p.empty() && p.size() + 1 + s.size() > limit) break;
    if (!p.empty()) p += ' ';
    p += s;
  }
  return p;
}

std::string Instruction(const ProseContext& c) {
  std::string s = Capitalised(Action(c, "the " + Noun(c)));
  // The time follows a comma, so its capital goes: "Cover the parsnips, in early spring."
  if (c.rng->Chance(40)) s += ", " + Lower(c.rng->Pick(c.theme->times));
  return s + ".";
}

std::string SideHeading(const ProseContext& c) {
  Rng& r = *c.rng;
  // Values 0 to 6 have their own case and 7 goes to the default; a new heading needs both a case
  // and a larger bound.
  switch (r.Below(8)) {
    case 0:
      return "Before you start";
    case 1:
      return "Common mistakes";
    case 2:
      return "A note on " + std::string(r.Pick(c.theme->materials));
    case 3:
      return "What " + Lower(r.Pick(c.theme->people)) + " do";
    case 4:
      return "Timing";
    case 5:
      return "When things go wrong";
    case 6:
      return "The " + std::string(r.Pick(c.theme->things));
    default:
      return "Keeping " + Noun(c) + " " + r.Pick(c.theme->qualities);
  }
}

// Draws a new noun and pattern on each call, which lets main call it again when a title is already
// taken. Patterns are written in lower case and left to TitleCase, so "parsnips in a wet year"
// comes out as "Parsnips in a Wet Year".
std::string ArticleTitle(const ProseContext& c) {
  Rng& r = *c.rng;
  const std::string n = Noun(c);
  switch (r.Below(14)) {
    case 0:
      return TitleCase("looking after " + n);
    case 1:
      return TitleCase("notes on " + n);
    case 2:
      return TitleCase(n + " in a wet year");
    case 3:
      return TitleCase("a season with " + n);
    case 4:
      return TitleCase("what goes wrong with " + n);
    case 5:
      return TitleCase(n + " and the " + r.Pick(c.theme->things));
    case 6:
      return TitleCase("old ways with " + n);
    case 7:
      return TitleCase(n + " through the winter");
    case 8:
      return TitleCase("questions about " + n);
    case 9:
      return TitleCase(n + " for beginners");
    case 10:
      return TitleCase("choosing " + n);
    case 11:
      return TitleCase(std::string(r.Pick(c.theme->qualities)) + " " + n);
    case 12:
      return TitleCase(n + " and " + r.Pick(c.theme->materials));
    default:
      return TitleCase("first steps with " + n);
  }
}

// Unlike titles, subtitles keep sentence case and do not pass through TitleCase.
std::string Subtitle(const ProseContext& c) {
  Rng& r = *c.rng;
  switch (r.Below(5)) {
    case 0:
      return "What " + Lower(r.Pick(c.theme->people)) + " have learned";
    case 1:
      // Whatever case the phrase is stored in, an ASCII first letter ends up as a capital here,
      // since the phrase opens the line.
      return Capitalised(Lower(r.Pick(c.theme->times))) + ", and after";
    case 2:
      return "With a word on " + std::string(r.Pick(c.theme->materials));
    case 3:
      return "A short guide";
    default:
      return "From " + std::string(r.Pick(c.theme->places));
  }
}
