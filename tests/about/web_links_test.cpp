// The web links: the product path encoded unit by unit, the whole update address and one that
// would not fit its buffer, and the addresses the commands hand to the shell (headless, each
// `open:` line on standard error).
#include <gtest/gtest.h>

#include <string>

#include "dialogs/about_dialog.h"
#include "platform/device.h"
#include "resources/ui_ids.h"
#include "resources/web_addresses.h"
#include "shell/main_window.h"
#include "tests/shell/reader_window_support.h"

namespace {

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) out += static_cast<char>(unit);  // the addresses are ASCII
  return out;
}

std::u16string Address(const WCHAR* server, const WCHAR* path, size_t units = 200) {
  std::u16string buffer(units, u'?');
  if (!BuildUpdateAddress(server, path, buffer.data(), units)) return u"<none>";
  return std::u16string(buffer.data());
}

TEST(WebLinks, TheProductPathIsEncodedUnitByUnit) {
  struct Case {
    const WCHAR* path;
    std::u16string query;
  } cases[] = {
      {u"a b-c", u"a+b%2Dc"},
      {u"x.y/z", u"x.y/z"},
      {u"\u00f6", u"%F6"},
      {u"\u05d0", u"%5D0"},
      {u"\uffff", u"%FFFF"},
      {u"\u0005~_", u"%05%7E%5F"},
      {u"AZaz09", u"AZaz09"},
      {u"&=?%+", u"%26%3D%3F%25%2B"},  // nothing of the path reads as part of the query
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Address(u"http://h", c.path),
              u"http://h/cgi-bin/upgrade?p=arm/" + c.query + u"&v=1.84c")
        << Narrow(c.query);
  }
}

TEST(WebLinks, TheUpdateAddressOfTheProduct) {
  EXPECT_EQ(Address(u"http://www.quillmere.example", kProductPath),
            u"http://www.quillmere.example/cgi-bin/upgrade?p=arm/Quillmere/Orvantis&v=1.84c");
}

// 31 units of path and query around the product path and the version: with a server of 167
// units and a path of one, the address takes 199 units and its 0 the last of the 200.
TEST(WebLinks, AnAddressThatWouldNotFitIsNotMadeAtAll) {
  const std::u16string server = u"http://" + std::u16string(160, u'a');
  EXPECT_EQ(Address(server.c_str(), u"p").size(), 199u);
  EXPECT_EQ(Address(server.c_str(), u"pq"), u"<none>");
  EXPECT_EQ(Address(server.c_str(), u"-"), u"<none>") << "an escape takes three units";
  EXPECT_EQ(Address(server.c_str(), u"p", 199), u"<none>");
  std::u16string buffer(200, u'?');
  EXPECT_FALSE(BuildUpdateAddress(server.c_str(), u"pq", buffer.data(), 200));
  EXPECT_EQ(buffer, std::u16string(200, u'\0')) << "nothing of a cut address is left";
}

class WebLinksReaderTest : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    ASSERT_TRUE(StartReaderWindow());
  }
};

TEST_F(WebLinksReaderTest, CheckForUpdatesOpensTheUpdatePage) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Send(WM_COMMAND, kCmdCheckForUpdates), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "open: " + Narrow(UpdateServerAddress) +
                "/cgi-bin/upgrade?p=arm/Quillmere/Orvantis&v=1.84c\n");
}

TEST_F(WebLinksReaderTest, AnAddressTheShellRefusesPassesSilently) {
  testing::internal::CaptureStderr();
  OpenUrl(window, u"ftp://www.quillmere.example/");
  OpenUrl(window, u"http://two words");
  OpenHomePage(window);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "open: " + Narrow(HomePageAddress) + "\n");
  EXPECT_TRUE(DeviceMessageBoxes().empty()) << "the shell shows no error box of its own";
}

}  // namespace
