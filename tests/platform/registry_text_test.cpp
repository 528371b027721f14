// The registry file's text: what the parser accepts and refuses, and that the writer's text
// reads back to the same tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/utf.h"
#include "platform/registry/registry_text.h"
#include "platform/winreg.h"

namespace {

// Checks the parser and the writer of the registry text against each other in memory, with no file
// or device involved. Parse reduces the result of RegistryParseText to true for kWhole alone, so a
// text read in part counts as a failure here; tests that need to tell kPartly from kRefused call
// RegistryParseText themselves. Find then looks into the resulting tree, and Bytes spells out the
// data expected there. The round trip tests go the other way: they build or read a tree, write it,
// parse the text again and require a second writing to give the same text.
bool Parse(const std::string& text, RegistryKey* root, std::string* error = nullptr) {
  std::string ignored;
  return RegistryParseText(text.data(), text.size(), root, error ? error : &ignored) ==
         RegistryParse::kWhole;
}

// Gives null for a missing key as well as for a missing value, and creates neither. The result
// points into the tree, so it must not be used after the tree changes or goes away.
const RegistryValue* Find(RegistryKey* root, std::vector<std::u16string> path,
                          std::u16string name) {
  RegistryKey* key = RegistryWalk(root, path);
  return key ? RegistryFindValue(key, name) : nullptr;
}

// Takes int so that literals such as 0xff need no cast at the call; each is cut to its low eight
// bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(static_cast<uint8_t>(b));
  return out;
}

const std::string kHead = "Windows Registry Editor Version 5.00\n\n";

TEST(RegistryText, ReadsEachValueForm) {
  RegistryKey root;
  ASSERT_TRUE(Parse(kHead + "[HKEY_CURRENT_USER\\software\\Quillmere]\n"
                            "\"Text\"=\"a \\\"b\\\" \\\\c\"\n"
                            "\"Number\"=dword:0000002A\n"
                            "\"Short\"=dword:7\n"
                            "\"Blob\"=hex:01,ff,\\\n"
                            "  10\n"
                            "\"Empty\"=hex:\n"
                            "\"Multi\"=hex(7):41,00,00,00\n"
                            "@=\"default\"\n"
                            "\"Gone\"=\"x\"\n"
                            "\"Gone\"=-\n",
                    &root));
  // Spelled in another case than the text above, so each lookup below also checks that names match
  // regardless of case.
  std::vector<std::u16string> key = {u"Software", u"QUILLMERE"};
  const RegistryValue* text = Find(&root, key, u"text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->type, static_cast<DWORD>(REG_SZ));
  std::vector<uint8_t> expected;
  // Text is stored as UTF-16 with the low byte first and a two-byte zero at the end. These eight
  // characters, with the escapes resolved, make 16 + 2 = 18 bytes.
  for (char16_t c : std::u16string(u"a \"b\" \\c")) {
    expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(0);
  }
  expected.push_back(0);
  expected.push_back(0);
  EXPECT_EQ(text->data, expected);
  // The number is stored low byte first, and uppercase digits are taken as well: 0000002A becomes
  // 2a 00 00 00.
  EXPECT_EQ(Find(&root, key, u"Number")->data, Bytes({0x2a, 0, 0, 0}));
  EXPECT_EQ(Find(&root, key, u"Short")->data, Bytes({7, 0, 0, 0}));
  EXPECT_EQ(Find(&root, key, u"Blob")->type, static_cast<DWORD>(REG_BINARY));
  // The backslash joins the next line to the list, and the spaces that line starts with do not
  // count.
  EXPECT_EQ(Find(&root, key, u"Blob")->data, Bytes({1, 0xff, 0x10}));
  // A hex list with nothing in it is a valid empty value, while dword: with nothing after it is an
  // error, as the refused cases show.
  EXPECT_TRUE(Find(&root, key, u"Empty")->data.empty());
  // The number in the parentheses is the value's type, and 7 is REG_MULTI_SZ.
  EXPECT_EQ(Find(&root, key, u"Multi")->type, static_cast<DWORD>(REG_MULTI_SZ));
  // The @ line sets the key's default value, which the tree keeps under the empty name.
  EXPECT_NE(Find(&root, key, u""), nullptr);
  // A lone minus sign removes the value that an earlier line of the same text had set.
  EXPECT_EQ(Find(&root, key, u"Gone"), nullptr);
  // The key keeps the spelling it was first written with.
  EXPECT_EQ(root.subkeys[0].name, u"software");
}

TEST(RegistryText, SectionsOfOneKeyInDifferentCaseMerge) {
  RegistryKey root;
  ASSERT_TRUE(Parse(kHead + "[HKEY_CURRENT_USER\\software\\Quillmere]\n\"A\"=dword:1\n"
                            "[hkey_current_user\\Software\\Quillmere\\Orvantis]\n\"B\"=dword:2\n",
                    &root));
  // A single child on each level shows that the second section continued in the keys of the first
  // instead of adding others beside them; the root's name is matched without regard to case too.
  ASSERT_EQ(root.subkeys.size(), 1u);
  ASSERT_EQ(root.subkeys[0].subkeys.size(), 1u);
  EXPECT_EQ(root.subkeys[0].subkeys[0].subkeys.size(), 1u);
}

TEST(RegistryText, AcceptsOtherEncodingsAndLineEnds) {
  RegistryKey root;
  std::string crlf =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\K]\r\n\"V\"=\"\xC3\xA9\"\r\n";
  ASSERT_TRUE(Parse(crlf, &root));
  // The two bytes C3 A9 are one character, U+00E9, stored as e9 00 and followed by the closing
  // zero. The carriage return must not end up in the text.
  EXPECT_EQ(Find(&root, {u"K"}, u"V")->data, Bytes({0xe9, 0, 0, 0}));

  std::u16string wide = u"\xFEFFWindows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n";
  std::string utf16;
  // Writes the low byte first, so the mark U+FEFF comes out as FF FE, which announces
  // little-endian UTF-16.
  for (char16_t c : wide) {
    utf16.push_back(static_cast<char>(c & 0xff));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  ASSERT_TRUE(Parse(utf16, &root));
  EXPECT_NE(RegistryWalk(&root, {u"K"}), nullptr);

  EXPECT_TRUE(Parse("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n", &root));
  // A header is asked for once there is something to read; an empty or blank text counts as a
  // whole, empty registry.
  EXPECT_TRUE(Parse("", &root));
  EXPECT_TRUE(Parse(" \n\n", &root));
}

TEST(RegistryText, DeletedSectionRemovesTheKeyAndItsValues) {
  RegistryKey root;
  ASSERT_TRUE(Parse(kHead + "[HKEY_CURRENT_USER\\A\\B]\n\"V\"=dword:1\n"
                            "[-HKEY_CURRENT_USER\\A\\B]\n\"W\"=dword:2\n",
                    &root));
  // Just the last key of the path is deleted, so A stays. The W line below the deleting section
  // neither brings B back nor counts as a bad line.
  EXPECT_NE(RegistryWalk(&root, {u"A"}), nullptr);
  EXPECT_EQ(RegistryWalk(&root, {u"A", u"B"}), nullptr);
}

TEST(RegistryText, RefusesWhatIsNotARegistryFile) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Each text breaks one rule. HKEY_CURRENT_USERS starts with the right root name, so the parser
  // must also look at what follows it. The literal of the last case is split before the A, which
  // is a hex digit and would otherwise be drawn into the escape; its three bytes are a mark and
  // half of a UTF-16 unit.
  const Case cases[] = {
      {"no header", "[HKEY_CURRENT_USER\\K]\n"},
      {"other header", "Hello\n"},
      {"value before section", kHead + "\"V\"=dword:1\n"},
      {"other hive", kHead + "[HKEY_LOCAL_MACHINE\\K]\n"},
      {"root prefix only", kHead + "[HKEY_CURRENT_USERS\\K]\n"},
      {"unclosed section", kHead + "[HKEY_CURRENT_USER\\K\n"},
      {"empty key name", kHead + "[HKEY_CURRENT_USER\\A\\\\B]\n"},
      {"garbage line", kHead + "[HKEY_CURRENT_USER\\K]\nrubbish\n"},
      {"unterminated name", kHead + "[HKEY_CURRENT_USER\\K]\n\"V=dword:1\n"},
      {"no equals", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\" dword:1\n"},
      {"no data", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=\n"},
      {"unknown escape", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=\"a\\nb\"\n"},
      {"text then junk", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=\"a\" x\n"},
      {"dword too long", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=dword:123456789\n"},
      {"dword not hex", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=dword:12g4\n"},
      {"dword empty", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=dword:\n"},
      {"hex bad byte", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=hex:0g\n"},
      {"hex three digits", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=hex:123\n"},
      {"hex trailing comma", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=hex:01,\n"},
      {"hex continues at end", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=hex:01,\\\n"},
      {"hex bad type", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=hex(z):01\n"},
      {"hex no colon", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=hex(2)01\n"},
      {"unknown form", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=qword:1\n"},
      {"bad utf-8", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=\"\xC3\"\n"},
      {"overlong utf-8", kHead + "[HKEY_CURRENT_USER\\K]\n\"V\"=\"\xC0\xAF\"\n"},
      {"zero byte", kHead + std::string("[HKEY_CURRENT_USER\\K]\n\"V\"=\"a\0b\"\n", 29)},
      {"odd utf-16", std::string("\xFF\xFE"
                                 "A",
                                 3)},
  };
  for (const Case& c : cases) {
    RegistryKey root;
    // Puts a key in beforehand to show that parsing empties the tree it is given, even when the
    // text turns out bad.
    root.subkeys.push_back(RegistryNewKey(u"left over"));
    std::string error;
    EXPECT_FALSE(Parse(c.text, &root, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(RegistryFindSubkey(&root, u"left over"), nullptr) << c.name;
    // Some texts are refused before K is made and others fail on a line inside it, so a missing K
    // and a K without values are both right.
    EXPECT_EQ(RegistryWalk(&root, {u"K"}) ? RegistryWalk(&root, {u"K"})->values.size() : 0u, 0u)
        << c.name << ": nothing of a bad line is taken";
  }
}

TEST(RegistryText, ErrorNamesTheLine) {
  RegistryKey root;
  std::string error;
  EXPECT_FALSE(Parse(kHead + "[HKEY_CURRENT_USER\\K]\nbad\n", &root, &error));
  EXPECT_EQ(error.rfind("line 4:", 0), 0u) << error;
}

TEST(RegistryText, WriterRoundTripsEveryForm) {
  RegistryKey root;
  bool created;
  RegistryKey* key = RegistryWalkCreate(&root, {u"Software", u"Quillmere", u"Orvantis"}, &created);
  // Holds a key without values, which needs a section of its own or it would vanish in the round
  // trip. The pointer to Orvantis is used after this, so adding a key at the root must leave it
  // valid.
  RegistryWalkCreate(&root, {u"Empty"}, &created);
  // Builds the stored form of a string: each unit with its low byte first, then a two-byte zero.
  auto text = [](std::u16string s) {
    std::vector<uint8_t> out;
    for (char16_t c : s) {
      out.push_back(static_cast<uint8_t>(c & 0xff));
      out.push_back(static_cast<uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
  };
  // At three characters a byte, 300 bytes need about 900 characters, so the writer has to fold the
  // list over many lines. The values start again from 0 after 255.
  std::vector<uint8_t> long_blob;
  for (int i = 0; i < 300; ++i) long_blob.push_back(static_cast<uint8_t>(i));
  // Mixes the characters that need escaping with ones outside ASCII; the last two units are a
  // surrogate pair for one character, U+1F600, and must stay together.
  RegistrySetValue(key, u"FontName", REG_SZ, text(u"Tahoma \"bold\" \\ \x00e9\x4e2d\xd83d\xde00"));
  // Quoted text cannot hold a line break, and reading it always adds a closing zero of two bytes.
  // This value, one without the zero and one with an odd number of bytes would all come back
  // changed, so they go out as bytes with their type.
  RegistrySetValue(key, u"Lines", REG_SZ, text(u"one\ntwo"));  // needs hex(1)
  RegistrySetValue(key, u"NoZero", REG_SZ, Bytes({0x41, 0}));  // needs hex(1)
  RegistrySetValue(key, u"Odd", REG_SZ, Bytes({0x41, 0, 0}));  // needs hex(1)
  RegistrySetValue(key, u"Flags", REG_DWORD, Bytes({0x40, 0, 0x14, 0xd1}));
  // Reading dword: gives four bytes whatever the number of digits, so two bytes would come back as
  // four.
  RegistrySetValue(key, u"ShortDword", REG_DWORD, Bytes({1, 2}));  // needs hex(4)
  RegistrySetValue(key, u"Bookmarks", REG_BINARY, Bytes({7, 0, 3, 0, 12, 0, 0, 0}));
  RegistrySetValue(key, u"Long", REG_BINARY, long_blob);
  RegistrySetValue(key, u"None", REG_NONE, {});
  // A type with no name of its own must survive as well, through the number in the parentheses.
  RegistrySetValue(key, u"Big", 0x12345678, Bytes({9}));
  RegistrySetValue(key, u"", REG_SZ, text(u"default"));
  RegistrySetValue(&root, u"AtRoot", REG_DWORD, Bytes({1, 0, 0, 0}));

  std::string written = RegistryWriteText(root);
  // The bytes 40 00 14 d1 are a number with its low byte first, so they are written as d1140040.
  EXPECT_NE(written.find("\"Flags\"=dword:d1140040\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\"Bookmarks\"=hex:07,00,03,00,0c,00,00,00\n"), std::string::npos);
  EXPECT_NE(written.find("[HKEY_CURRENT_USER\\Empty]"), std::string::npos);
  EXPECT_EQ(written.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
  // Measures each line without its line break; the long blob is what puts this limit to the test.
  for (size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << "line too long";
  }

  RegistryKey back;
  std::string error;
  ASSERT_EQ(RegistryParseText(written.data(), written.size(), &back, &error), RegistryParse::kWhole)
      << error;
  EXPECT_EQ(RegistryWriteText(back), written);
  RegistryKey* read = RegistryWalk(&back, {u"software", u"quillmere", u"orvantis"});
  ASSERT_NE(read, nullptr);
  // Must hold before the loop, which uses the same index in both lists. The loop also shows that
  // the order of the values is kept.
  ASSERT_EQ(read->values.size(), key->values.size());
  for (size_t i = 0; i < key->values.size(); ++i) {
    EXPECT_EQ(read->values[i].name, key->values[i].name);
    EXPECT_EQ(read->values[i].type, key->values[i].type) << i;
    EXPECT_EQ(read->values[i].data, key->values[i].data) << i;
  }
}

TEST(RegistryText, ABadLineLosesOnlyItself) {
  RegistryKey root;
  std::string error;
  std::string text = kHead +
                     "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:1\n\"B\"=dword:xyz\n\"C\"=dword:3\n"
                     "[HKEY_CURRENT_USER\\K\n\"D\"=dword:4\n"  // a bad section: its values go
                     "[HKEY_CURRENT_USER\\L]\n\"E\"=hex:01,02\n\"F\"=hex:01,0";  // cut short
  ASSERT_EQ(RegistryParseText(text.data(), text.size(), &root, &error), RegistryParse::kPartly);
  EXPECT_EQ(error, "line 5: dword: needs 1 to 8 hex digits (and 2 more bad lines)");
  EXPECT_NE(Find(&root, {u"K"}, u"A"), nullptr);
  EXPECT_EQ(Find(&root, {u"K"}, u"B"), nullptr);
  EXPECT_NE(Find(&root, {u"K"}, u"C"), nullptr);
  // D must not fall back into K, the last section that was read correctly.
  EXPECT_EQ(Find(&root, {u"K"}, u"D"), nullptr);
  ASSERT_NE(Find(&root, {u"L"}, u"E"), nullptr);
  EXPECT_EQ(Find(&root, {u"L"}, u"E")->data, Bytes({1, 2}));
  EXPECT_EQ(Find(&root, {u"L"}, u"F"), nullptr) << "its last byte was cut in half";
  // Without its header a text is refused whole.
  std::string headless = "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:1\n";
  EXPECT_EQ(RegistryParseText(headless.data(), headless.size(), &root, &error),
            RegistryParse::kRefused);
  // The tree still held K and L from the first parse, so a refusal has to clear it.
  EXPECT_TRUE(root.subkeys.empty());
}

// A hex list whose next line was lost ends in a backslash before a line that cannot go on a list
// of bytes: that line is read for itself, so the values after it stay in their own key.
TEST(RegistryText, AHexListCutBeforeTheNextLineLeavesThatLineWhole) {
  // The section case is indented like the second line of a hex list, so leading spaces alone must
  // not make a line a continuation.
  struct Case {
    const char* name;
    std::string next;  // the line after the cut list
    std::vector<std::u16string> key;
    std::u16string value;
  } cases[] = {
      {"a section", "  [HKEY_CURRENT_USER\\L]\n\"B\"=dword:00000002\n", {u"L"}, u"B"},
      {"a value", "\"B\"=dword:00000002\n", {u"K"}, u"B"},
      {"a default value", "@=dword:00000002\n", {u"K"}, u""},
      {"a comment", "; about B\n\"B\"=dword:00000002\n", {u"K"}, u"B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=hex:01,02,\\\n" + c.next;
    RegistryKey root;
    std::string error;
    EXPECT_EQ(RegistryParseText(text.data(), text.size(), &root, &error), RegistryParse::kPartly);
    EXPECT_EQ(error, "line 4: the hex bytes end with a backslash");
    EXPECT_EQ(Find(&root, {u"K"}, u"A"), nullptr);
    const RegistryValue* after = Find(&root, c.key, c.value);
    EXPECT_NE(after, nullptr);
    // A missing value is recorded as a failure without ending the test, so this check keeps the
    // null pointer from being followed and lets the remaining cases run.
    if (after != nullptr) {
      EXPECT_EQ(after->data, Bytes({2, 0, 0, 0}));
    }
    if (c.key != std::vector<std::u16string>{u"K"}) {
      EXPECT_EQ(Find(&root, {u"K"}, c.value), nullptr) << "not in the key above the section";
    }
  }
}

// Every prefix of a file the writer wrote gives only values that were in it: a cut value is
// left out, never read as another.
TEST(RegistryText, EveryPrefixOfAFileGivesOnlyItsOwnValues) {
  RegistryKey full;
  bool created;
  RegistryKey* key = RegistryWalkCreate(&full, {u"Software", u"Quillmere", u"Orvantis"}, &created);
  RegistrySetValue(key, u"Flags", REG_DWORD, Bytes({0x40, 0, 0x14, 0xd1}));
  RegistrySetValue(key, u"Lesson", REG_DWORD, Bytes({7, 0, 0, 0}));
  RegistrySetValue(key, u"FontName", REG_SZ, Bytes({'A', 0, 'b', 0, 0, 0}));
  RegistrySetValue(key, u"Bookmarks", REG_BINARY, Bytes({3, 0, 0x0c, 0x01, 0, 0}));
  const std::string text = RegistryWriteText(full);
  // Includes both ends: the empty text and the complete one.
  for (size_t size = 0; size <= text.size(); ++size) {
    RegistryKey root;
    std::string error;
    // The result is ignored on purpose, since a prefix may be refused, read in part or read whole;
    // what counts is that no value in the tree is a false one.
    RegistryParseText(text.data(), size, &root, &error);
    RegistryKey* read = RegistryWalk(&root, {u"Software", u"Quillmere", u"Orvantis"});
    for (const RegistryValue& value : read ? read->values : std::vector<RegistryValue>{}) {
      const RegistryValue* original = RegistryFindValue(key, value.name);
      ASSERT_NE(original, nullptr) << size;
      // A list cut to hex:03,00 is a complete list in its own right, so a shorter value is allowed
      // here as long as it is the start of the real one. A cut in the middle of a byte is not
      // covered by this.
      if (value.name == u"Bookmarks" && value.data.size() < original->data.size()) {
        // A list cut between whole bytes is a shorter list: only its start is there.
        EXPECT_TRUE(std::equal(value.data.begin(), value.data.end(), original->data.begin()))
            << size;
        continue;
      }
      // A number cut to dword:d114004 looks like the short form that is accepted elsewhere and
      // would read as 0x0d114004. This check therefore requires that a number cut off at the end
      // of the text is left out.
      EXPECT_EQ(value.data, original->data) << "prefix of " << size << " bytes";
    }
  }
}

TEST(RegistryText, CommentsStayWhereTheyStood) {
  const std::string text = std::string(kHead) +
                           "; above the first section\n"
                           "[HKEY_CURRENT_USER\\K]\n"
                           "; above A\n"
                           "\"A\"=dword:00000001\n"
                           "\"B\"=dword:00000002\n"
                           ";at the end\n";
  RegistryKey root;
  ASSERT_TRUE(Parse(text, &root));
  bool created;
  // K exists already, so this call finds it and the value is replaced in place. A must keep its
  // position and the comment above it.
  RegistrySetValue(RegistryWalkCreate(&root, {u"K"}, &created), u"A", REG_DWORD,
                   Bytes({5, 0, 0, 0}));
  // Compares the whole text: the number is the one difference, and the last comment stays although
  // no value follows it.
  EXPECT_EQ(RegistryWriteText(root),
            "Windows Registry Editor Version 5.00\n\n"
            "; above the first section\n"
            "[HKEY_CURRENT_USER\\K]\n"
            "; above A\n"
            "\"A\"=dword:00000005\n"
            "\"B\"=dword:00000002\n"
            ";at the end\n");
}

TEST(RegistryText, ReadsEveryEncodingItKnowsAndNamesTheOthers) {
  const std::string plain = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"T\"=\"caf\xC3\xA9\"\n";
  // Encodes the plain text as UTF-16 in either byte order, with or without the mark in front, so
  // that the cases differ in nothing but their encoding.
  auto utf16 = [&](bool big_endian, bool mark) {
    std::u16string units;
    Utf16FromUtf8(plain, &units);
    std::string out = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char16_t c : units) {
      char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  struct Case {
    const char* name;
    std::string text;
  };
  // Without a mark the parser has to tell the byte order from the zero bytes: R is 52 00 in one
  // order and 00 52 in the other. The lone E9 of the last case is not valid UTF-8 and is accepted
  // as Latin-1 under the REGEDIT4 header, whereas bad UTF-8 under the Version 5.00 header is
  // refused in the cases further up.
  const Case cases[] = {
      {"UTF-8", plain},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + plain},
      {"UTF-16LE with its mark", utf16(false, true)},
      {"UTF-16LE without a mark", utf16(false, false)},
      {"UTF-16BE with its mark", utf16(true, true)},
      {"UTF-16BE without a mark", utf16(true, false)},
      {"Latin-1", "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"T\"=\"caf\xE9\"\n"},
  };
  for (const Case& c : cases) {
    RegistryKey root;
    std::string error;
    ASSERT_TRUE(Parse(c.text, &root, &error)) << c.name << ": " << error;
    const RegistryValue* value = Find(&root, {u"K"}, u"T");
    ASSERT_NE(value, nullptr) << c.name;
    // One result for all encodings: four characters of two bytes each, then the closing zero.
    EXPECT_EQ(value->data, Bytes({'c', 0, 'a', 0, 'f', 0, 0xE9, 0, 0, 0})) << c.name;
  }
  // A surrogate without its pair: refused, with the encoding named.
  RegistryKey root;
  // The first 20 bytes are ten units, up to the opening bracket. Then come 00 D8, the unit D800,
  // which is the first half of a pair with nothing after it. The explicit length is needed because
  // the piece starts with a zero byte.
  std::string error,
      bad = "\xFF\xFE" + utf16(false, false).substr(0, 20) + std::string("\x00\xD8", 2);
  EXPECT_EQ(RegistryParseText(bad.data(), bad.size(), &root, &error), RegistryParse::kRefused);
  EXPECT_NE(error.find("UTF-16 little-endian"), std::string::npos) << error;
  std::string utf32;
  // Three zero bytes after each character make R into 52 00 00 00, which also begins like unmarked
  // little-endian UTF-16, so the two must be told apart.
  for (char c : plain) utf32 += std::string{c, 0, 0, 0};
  EXPECT_EQ(RegistryParseText(utf32.data(), utf32.size(), &root, &error), RegistryParse::kRefused);
  EXPECT_NE(error.find("UTF-32"), std::string::npos) << error;
}

TEST(RegistryText, ParseAndLookupStayLinearInBigKeys) {
  // 20,000 values in one key: a quadratic insert would take seconds here.
  std::string text = kHead + "[HKEY_CURRENT_USER\\K]\n";
  for (int i = 0; i < 20000; ++i) text += "\"V" + std::to_string(i) + "\"=dword:1\n";
  RegistryKey root;
  ASSERT_TRUE(Parse(text, &root));
  RegistryKey* key = RegistryWalk(&root, {u"k"});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->values.size(), 20000u);
  EXPECT_NE(RegistryFindValue(key, u"v19999"), nullptr);
  // Removing the first value moves the other 19,999 down by one. A lookup that still went by the
  // old places would find V2 when asked for V1, which is why the address is compared below.
  EXPECT_TRUE(RegistryDeleteValue(key, u"V0"));
  EXPECT_EQ(RegistryFindValue(key, u"V1"), &key->values[0]);  // the index follows the erase
}

// A section line of `levels` names of `length` characters each.
std::string DeepSection(size_t levels, size_t length) {
  // Two levels of length 3 give [HKEY_CURRENT_USER\kkk\kkk], closed by a line break.
  std::string line = "[HKEY_CURRENT_USER";
  for (size_t i = 0; i < levels; ++i) line += "\\" + std::string(length, 'k');
  return line + "]\n";
}

TEST(RegistryText, KeyPathsKeepToTheRegistrysLimits) {
  // Tries each limit at its exact value and one above it. The last case has both at their maximum
  // at once, so the length of the path as a whole must not be limited on its own.
  struct Case {
    size_t levels, length;
    bool kept;
  } cases[] = {
      {kRegistryMaxDepth, 1, true},
      {kRegistryMaxDepth + 1, 1, false},
      {50000, 1, false},
      {1, kRegistryMaxNameLength, true},
      {1, kRegistryMaxNameLength + 1, false},
      {kRegistryMaxDepth, kRegistryMaxNameLength, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels of " + std::to_string(c.length));
    const std::string text = kHead + "[HKEY_CURRENT_USER\\Good]\n\"A\"=dword:00000001\n" +
                             DeepSection(c.levels, c.length) + "\"Deep\"=dword:00000002\n" +
                             "[HKEY_CURRENT_USER\\After]\n\"B\"=dword:00000003\n";
    RegistryKey root;
    std::string error;
    EXPECT_EQ(RegistryParseText(text.data(), text.size(), &root, &error),
              c.kept ? RegistryParse::kWhole : RegistryParse::kPartly);
    if (!c.kept) {
      EXPECT_EQ(error.rfind("line 5: bad key path", 0), 0u) << error;
    }
    // Every good value stays, the deep one only when its key is within the limits.
    EXPECT_NE(Find(&root, {u"Good"}, u"A"), nullptr);
    EXPECT_NE(Find(&root, {u"After"}, u"B"), nullptr);
    // Good and After make two; the third is the first level of the deep path. A refused path must
    // leave none of its upper levels behind.
    EXPECT_EQ(root.subkeys.size(), c.kept ? 3u : 2u);
    // What is written stays within a small factor of the text and reads back the same.
    const std::string written = RegistryWriteText(root);
    EXPECT_LT(written.size(), 2 * text.size() + 1000);
    RegistryKey again;
    ASSERT_TRUE(Parse(written, &again, &error)) << error;
    EXPECT_EQ(RegistryWriteText(again), written);
  }
}

TEST(RegistryText, ATreeDeeperThanAnyFileIsWrittenAndFreedWithoutRecursion) {
  // Far deeper than the stack would take one frame a level; the calls' own limits keep a tree
  // this deep from being made, but nothing below them may rely on that.
  const size_t k_levels = 60000;
  std::string written;
  {
    // Lives in a block of its own so that the whole tree is freed before the checks below; a
    // destructor that called itself for each level would run out of stack at the closing brace.
    RegistryKey root;
    std::vector<std::u16string> path(k_levels, u"k");
    bool created;
    // Building the tree directly goes around the depth limit that the parser keeps for sections.
    RegistrySetValue(RegistryWalkCreate(&root, path, &created), u"V", REG_DWORD,
                     Bytes({1, 0, 0, 0}));
    written = RegistryWriteText(root);
  }
  // One section for each of the first levels, then the deep key's own.
  EXPECT_LT(written.size(), 3 * k_levels);
  EXPECT_NE(written.find("\\k]\n\"V\"=dword:00000001\n"), std::string::npos);
}

}  // namespace
