// Copy and Append in the reader's desktop window reach the desktop's clipboard: another program
// (xclip) pastes what Ctrl+C and Ctrl+E put there. The texts to expect are those the same reader
// prints from its headless clipboard for the same articles; Append over a clipboard that holds
// only a picture gives the article alone.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/desktop/desktop_fixture.h"
// After the test framework, whose names some of Xlib's macros would take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

// Numbered lines ending in CR LF, at least `bytes` of them: a text larger than one request, which
// goes over in parts.
std::string LargeText(size_t bytes) {
  std::string large;
  for (size_t line = 0; large.size() < bytes; ++line) {
    large += "line " + std::to_string(line) + " of the large text\r\n";
  }
  return large;
}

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

// Another program's paste done by hand: one conversion of the clipboard for each target, all
// asked for at once, each into a property of its own (a requestor may have several under way),
// and each read to its end, whole or in parts (INCR). A conversion refused or not ended within
// the patience gives "(none)".
std::vector<std::string> PasteAtOnce(Display* display, const std::vector<Atom>& targets) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom incr = XInternAtom(display, "INCR", False);
  struct Conversion {
    Atom property = None;
    bool answered = false;
    bool in_parts = false;
    bool ended = false;
    std::string text = "(none)";
  };
  std::vector<Conversion> conversions(targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    conversions[i].property =
        XInternAtom(display, ("ORV_TEST_PASTE_" + std::to_string(i)).c_str(), False);
    XConvertSelection(display, clipboard, targets[i], conversions[i].property, window, CurrentTime);
  }
  XFlush(display);
  // The property's bytes, deleted as they are taken (which asks for the next part).
  auto take = [&](Atom property, Atom* type) {
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, type, &format,
                       &items, &after, &data);
    std::string bytes;
    if (data && format == 8) bytes.assign(reinterpret_cast<char*>(data), items);
    if (data) XFree(data);
    return bytes;
  };
  auto all_ended = [&] {
    return std::all_of(conversions.begin(), conversions.end(),
                       [](const Conversion& c) { return c.ended; });
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!all_ended() && std::chrono::steady_clock::now() < end) {
    if (XPending(display) == 0) {
      pollfd p{ConnectionNumber(display), POLLIN, 0};
      poll(&p, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    for (size_t i = 0; i < conversions.size(); ++i) {
      Conversion& c = conversions[i];
      Atom type = None;
      if (event.type == SelectionNotify && event.xselection.requestor == window && !c.answered &&
          event.xselection.target == targets[i]) {
        c.answered = true;
        if (event.xselection.property == None) {
          c.ended = true;
          break;
        }
        std::string bytes = take(c.property, &type);
        c.in_parts = type == incr;
        c.text = c.in_parts ? std::string() : bytes;
        c.ended = !c.in_parts;
        break;
      }
      if (event.type == PropertyNotify && event.xproperty.window == window &&
          event.xproperty.atom == c.property && event.xproperty.state == PropertyNewValue &&
          c.in_parts && !c.ended) {
        std::string part = take(c.property, &type);
        c.ended = part.empty();
        c.text += part;
        break;
      }
    }
  }
  for (Conversion& c : conversions) {
    if (!c.ended) c.text = "(none)";
  }
  XDestroyWindow(display, window);
  XFlush(display);
  std::vector<std::string> texts;
  for (const Conversion& c : conversions) texts.push_back(c.text);
  return texts;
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
    const std::string large = LargeText(megabytes << 20);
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

// A program that asks for the reader's large text as UTF-8 and as Latin-1 at once, into two
// properties of one window, gets both whole: each goes over in parts of its own.
TEST_F(ReaderClipboard, TwoLargeConversionsAtOnceBothArrive) {
  std::vector<std::string> copies = HeadlessCopies();
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_READER, "--registry", folder + "/user.reg"}, "Tamsel"));
  const std::string large = LargeText(1u << 20);
  const std::string file = folder + "/large.txt";
  std::ofstream(file, std::ios::binary) << large;
  ASSERT_TRUE(XclipCopy(xvfb, file, "UTF8_STRING")) << "xclip could not copy";
  ASSERT_TRUE(Keys({"ctrl+e"}));
  const std::string joined = large + copies[0];
  ASSERT_TRUE(WaitForPaste(joined)) << "pasted " << Paste().size() << " bytes";
  Display* display = xvfb.Display();
  const std::vector<std::string> texts =
      PasteAtOnce(display, {XInternAtom(display, "UTF8_STRING", False), XA_STRING});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0] == joined) << "UTF-8: " << texts[0].size() << " bytes of " << joined.size();
  EXPECT_TRUE(texts[1] == Latin1Of(joined))
      << "Latin-1: " << texts[1].size() << " bytes of " << Latin1Of(joined).size();
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

// A program that asks for Latin-1 gets one '?' for each character Latin-1 lacks, also for one
// beyond the first 65536 (two units of UTF-16).
TEST_F(ReaderClipboard, LatinOneHasOneMarkForEachCharacterItLacks) {
  std::vector<std::string> copies = HeadlessCopies();
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_READER, "--registry", folder + "/user.reg"}, "Tamsel"));
  const std::string text = "caf\u00e9 \U0001F600 \u2603\r\n";
  const std::string file = folder + "/text.txt";
  std::ofstream(file, std::ios::binary) << text;
  ASSERT_TRUE(XclipCopy(xvfb, file, "UTF8_STRING")) << "xclip could not copy";
  ASSERT_TRUE(Keys({"ctrl+e"}));
  ASSERT_TRUE(WaitForPaste(text + copies[0])) << "pasted: " << Paste().substr(0, 80);
  const std::string latin1 =
      RunOnDisplay(xvfb, {"xclip", "-o", "-selection", "clipboard", "-t", "STRING"}, nullptr);
  EXPECT_TRUE(latin1 == Latin1Of(text + copies[0])) << "begins: " << latin1.substr(0, 12);
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

}  // namespace
