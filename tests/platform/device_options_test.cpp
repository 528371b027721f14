// The device options of main().
#include <gtest/gtest.h>

#include "platform/device.h"

namespace {

// Runs argument lists through DeviceParseOptions and checks the fields it fills or the message it
// gives. Parse puts a program name in front, as main() receives one, and takes args by value so
// that the insertion leaves the caller's list alone. Good lines are checked field by field; bad
// ones must return false and give a message containing a set fragment.
bool Parse(std::vector<const char*> args, DeviceOptions* o, std::string* error) {
  args.insert(args.begin(), "orvantis");
  return DeviceParseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(DeviceOptions, GoodOptions) {
  DeviceOptions o;
  std::string error;
  // No arguments at all is a good line and gives the defaults.
  ASSERT_TRUE(Parse({}, &o, &error));
  EXPECT_EQ(o.screen_width, 240);
  EXPECT_EQ(o.screen_height, 320);
  EXPECT_FALSE(o.headless);
  // Mixes both spellings, "--zoom=3" and a value as the next argument.
  ASSERT_TRUE(Parse({"--headless", "--script", "a.txt", "--screen", "480x640", "--zoom=3",
                     "--registry", "r.reg", "--os-version", "4.20"},
                    &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script_path, "a.txt");
  EXPECT_EQ(o.screen_width, 480);
  EXPECT_EQ(o.screen_height, 640);
  EXPECT_EQ(o.zoom, 3);
  EXPECT_EQ(o.registry_path, "r.reg");
  EXPECT_TRUE(o.os_version_given);
  EXPECT_EQ(o.os_major, 4u);
  // The part after the dot is a number of its own: "4.20" gives minor 20, not 2.
  EXPECT_EQ(o.os_minor, 20u);
  ASSERT_TRUE(Parse({"--headless", "--script=-"}, &o, &error));
  EXPECT_EQ(o.script_path, "-");
  // The same o was filled with a 480x640 screen above, so a parse must not keep what an earlier
  // one set.
  EXPECT_FALSE(o.screen_given);
  // A lone "-" is accepted as a separate value although it begins with a dash. The 100x100 screen
  // passes only because of --headless; the bad options below include it without.
  ASSERT_TRUE(Parse({"--headless", "--script", "-", "--screen", "100x100"}, &o, &error)) << error;
  EXPECT_EQ(o.script_path, "-");
  EXPECT_TRUE(o.screen_given);
  EXPECT_EQ(o.screen_width, 100);
  // A value that begins with "-" goes after "=".
  ASSERT_TRUE(Parse({"--registry=--odd.reg"}, &o, &error)) << error;
  EXPECT_EQ(o.registry_path, "--odd.reg");
  ASSERT_TRUE(Parse({"--help"}, &o, &error));
  EXPECT_TRUE(o.help);
  ASSERT_TRUE(Parse({"--version"}, &o, &error));
  EXPECT_TRUE(o.version);
}

TEST(DeviceOptions, BadOptionsSayWhy) {
  // The fragment in says shows which rule refused the line. For the zoom limit, 4097x4096 at zoom
  // 2 is 8194x8192, or 67125248 pixels, 16384 above the 67108864 allowed.
  struct Case {
    std::vector<const char*> args;
    const char* says;
  } cases[] = {
      {{"--fast"}, "unknown option"},
      {{"file.txt"}, "unknown option"},
      {{"--screen"}, "needs"},
      {{"--screen", "240"}, "WxH"},
      {{"--screen", "240x"}, "WxH"},
      {{"--screen", "0x320"}, "WxH"},
      {{"--screen", "240x20"}, "WxH"},
      {{"--zoom", "0"}, "--zoom"},
      {{"--zoom", "two"}, "--zoom"},
      {{"--os-version", "5"}, "X.Y"},
      {{"--os-version", "5.x"}, "X.Y"},
      {{"--script", "a.txt"}, "--headless"},
      {{"--headless", "--script"}, "needs"},
      {{"--registry="}, "--registry"},
      // The limits are named, and they are the backend's: a desktop window is at least 160 square.
      {{"--screen", "100x100"}, "from 160x160 to 8192x8192 in a desktop window"},
      {{"--headless", "--screen", "10x10"}, "from 1x27 to 8192x8192 headless"},
      {{"--screen", "9000x320"}, "to 8192x8192"},
      // The picture at the zoom is bounded too: 16 times 8192 each way would be 64 GiB.
      {{"--headless", "--zoom", "16", "--screen", "8192x8192"},
       "--zoom 16 makes the 8192x8192 screen a picture of 131072x131072 pixels; it may have at "
       "most 67108864 (8192x8192)"},
      {{"--headless", "--zoom", "2", "--screen", "4097x4096"}, "a picture of 8194x8192"},
      // An option is never taken for the value of the option before it.
      {{"--registry", "--registry", "F"}, "--registry needs a FILE, not the option \"--registry\""},
      {{"--headless", "--script", "--screen", "240x320"}, "not the option \"--screen\""},
      {{"--zoom", "--help"}, "not the option"},
      {{"--headless=yes"}, "no value"},
  };
  for (const Case& c : cases) {
    // New for each row, so that a message left by the row before cannot satisfy the search.
    DeviceOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &o, &error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << " -> " << error;
  }
}

}  // namespace
