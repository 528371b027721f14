// Copy and Append in the reader's desktop window reach the desktop's clipboard: another program
// (xclip) pastes what Ctrl+C and Ctrl+E put there. The texts to expect are those the same reader
// prints from its headless clipboard for the same articles; Append over a clipboard that holds
// only a picture gives the article alone.
#include <fstream>
#include <sstream>

#include "tests/desktop/desktop_fixture.h"

namespace {

// UTF-8 text as Latin-1, '?' for each character beyond it.
std::string Latin1Of(const std::string& utf8) {
  std::string latin1;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) {
      latin1 += utf8[i];
    } else if (length == 2 && i + 1 < utf8.size()) {
      const unsigned code =
          ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      latin1 += code < 0x100 ? static_cast<char>(code) : '?';
    } else {
      latin1 += '?';
    }
    i += length;
  }
  return latin1;
}

class ReaderClipboard : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    folder = MakeTempFolder("clipboard");
  }
  // The texts Copy gives for articles 1 and 2, from a headless run of the reader.
  std::vector<std::string> HeadlessCopies() {
    const std::string script = folder + "/copy.script";
    std::ofstream(script) << "command 40007\nclipboard print\ncommand 109\ncommand 40007\n"
                             "clipboard print\nquit\n";
    ChildProcess run;
    std::string error;
    EXPECT_TRUE(ChildStart(
        {ORV_READER, "--headless", "--registry", folder + "/headless.reg", "--script", script}, {},
        &run, &error))
        << error;
    EXPECT_TRUE(ChildWait(&run, kDesktopPatience));
    std::vector<std::string> texts;
    std::istringstream lines(ReadFile(run.err_path));
    const std::string prefix = "clipboard: ";
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(prefix, 0) == 0)
        texts.push_back(ClipboardLineText(line.substr(prefix.size())));
    }
    return texts;
  }
  std::string Paste() {
    return RunOnDisplay(xvfb, {"xclip", "-o", "-selection", "clipboard"}, nullptr);
  }
  bool WaitForPaste(const std::string& expected) {
    return WaitFor([&] { return Paste() == expected; });
  }
  std::string folder;
};

TEST_F(ReaderClipboard, CopyAndAppendReachTheDesktopsClipboard) {
  std::vector<std::string> copies = HeadlessCopies();
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_EQ(copies[0].rfind("Welcome to the reader\r\n\r\n", 0), 0u) << copies[0].substr(0, 80);
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_READER, "--registry", folder + "/user.reg"}, "Tamsel"));

  ASSERT_TRUE(Keys({"ctrl+c"}));
  EXPECT_TRUE(WaitForPaste(copies[0])) << "pasted: " << Paste().substr(0, 200);

  // Another program copies a picture: the clipboard holds no text for Append to keep.
  const std::string picture = folder + "/picture.png";
  std::ofstream(picture, std::ios::binary) << "\x89PNG\r\n\x1a\n";
  ASSERT_TRUE(XclipCopy(xvfb, picture, "image/png")) << "xclip could not copy";
  ASSERT_TRUE(Keys({"ctrl+e"}));
  EXPECT_TRUE(WaitForPaste(copies[0])) << "pasted: " << Paste().substr(0, 200);

  ASSERT_TRUE(Keys({"Right", "ctrl+e"}));
  EXPECT_TRUE(WaitForPaste(copies[0] + copies[1])) << "pasted: " << Paste().size() << " bytes";
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

// Article 16 holds the collection's bytes 0x82, 0x85 and 0x95, which the reader shows as a low
// quote, an ellipsis and a bullet: another program pastes those characters, and no C1 control
// character (U+0080 to U+009F, UTF-8 C2 80 to C2 9F).
TEST_F(ReaderClipboard, CopyPastesTheSymbolsTheReaderShows) {
  const std::string registry = folder + "/user.reg";
  std::ofstream(registry) << "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n"
                             "\"Lesson\"=dword:00000010\n";
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_READER, "--registry", registry}, "Tamsel"));
  ASSERT_TRUE(Keys({"ctrl+c"}));
  EXPECT_TRUE(WaitFor([&] { return Paste().find("\xE2\x80\xA6") != std::string::npos; }))
      << "pasted: " << Paste().substr(0, 200);
  const std::string pasted = Paste();
  for (const char* symbol : {"\xE2\x80\x9A", "\xE2\x80\xA6", "\xE2\x80\xA2"})
    EXPECT_NE(pasted.find(symbol), std::string::npos) << symbol;
  for (size_t at = pasted.find('\xC2'); at != std::string::npos; at = pasted.find('\xC2', at + 1))
    EXPECT_FALSE(at + 1 < pasted.size() && static_cast<unsigned char>(pasted[at + 1]) < 0xA0)
        << "a C1 control character at byte " << at;
  // A program that asks which forms the text comes in hears of UTF-8 and Latin-1 (STRING); one
  // that asks for Latin-1 gets '?' for the characters it lacks.
  const std::string targets =
      "\n" +
      RunOnDisplay(xvfb, {"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}, nullptr);
  EXPECT_NE(targets.find("\nUTF8_STRING\n"), std::string::npos) << targets;
  EXPECT_NE(targets.find("\nSTRING\n"), std::string::npos) << targets;
  EXPECT_EQ(RunOnDisplay(xvfb, {"xclip", "-o", "-selection", "clipboard", "-t", "STRING"}, nullptr),
            Latin1Of(pasted));
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

// Another program's large text arrives in parts (the INCR transfer): Append reads it whole and
// keeps every byte of it before the article, and the reader hands the joined text on in parts.
TEST_F(ReaderClipboard, AppendKeepsALargeTextAnotherProgramCopied) {
  std::vector<std::string> copies = HeadlessCopies();
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_READER, "--registry", folder + "/user.reg"}, "Tamsel"));
  for (size_t megabytes : {2, 5}) {
    std::string large;
    for (size_t line = 0; large.size() < megabytes << 20; ++line) {
      large += "line " + std::to_string(line) + " of the large text\r\n";
    }
    const std::string file = folder + "/large.txt";
    std::ofstream(file, std::ios::binary) << large;
    ASSERT_TRUE(XclipCopy(xvfb, file, "UTF8_STRING")) << "xclip could not copy";
    ASSERT_TRUE(Keys({"ctrl+e"}));
    EXPECT_TRUE(WaitForPaste(large + copies[0]))
        << megabytes << " MB: pasted " << Paste().size() << " bytes";
  }
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

}  // namespace
