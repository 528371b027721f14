// The settings store against a registry file: what a first start reads and writes, numbers
// stored as text, values cut to their fields, values left alone at exit, and the settings kept
// whole when memory runs out while they are being read.
#include <string>

#include "bookmarks/bookmark_list.h"
#include "platform/heap_control.h"
#include "platform/registry/registry_file.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "shell/common/settings.h"
#include "shell/start_up.h"
#include "tests/shell/file_contents.h"
#include "tests/shell/reader_test_support.h"

namespace {

class SettingsStoreTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    InstallShellHooks();  // the bookmark list is read and written with the settings
    ClearAppState(DeviceInstance());
    ClearSettingsState();
  }
  void TearDown() override {
    if (!SettingsSaved()) SaveAndQuit();  // releases the bookmark list
    ReaderTest::TearDown();
  }
};

TEST_F(SettingsStoreTest, FirstStartReadsDefaultsAndWritesOnlyWhatItMust) {
  LoadSettings();
  EXPECT_EQ(g_app.FontSpec.FontName[0], 0);
  EXPECT_EQ(g_app.FontSpec.FontSize, 0);
  EXPECT_EQ(g_app.FontSpec.FontAsciiBase, 97);
  EXPECT_EQ(g_app.LastPosition, 0);
  EXPECT_EQ(g_app.Flags, 0xD1140040u);
  EXPECT_EQ(g_app.Lesson, 0);
  EXPECT_EQ(g_app.SearchString[0], 0);
  EXPECT_EQ(g_app.BookmarkList, nullptr);
  EXPECT_EQ(g_app.BookmarkCount, 0);

  auto path = LoadSetting(u"Program Path");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->type, DWORD{REG_SZ});
  EXPECT_GT(path->bytes.size(), 2u);
  EXPECT_TRUE(ProductValues().empty()) << "nothing but the path is written at start";

  SaveAndQuit();
  std::vector<std::pair<std::u16string, StoredValue>> expected = {
      {u"FontAsciiBase", DwordValue(97)},
      {u"Flags", DwordValue(0xD1140040)},
      {u"Bookmarks", BytesValue({0, 0})},
  };
  EXPECT_EQ(ProductValues(), expected);
}

struct NumberCase {
  const char* name;
  StoredValue stored;
  LONG expected;
};

TEST_F(SettingsStoreTest, NumbersStoredAsAnyTypeButDwordReadAsDecimalText) {
  // TextValue includes the closing zero unit, so dropping the last two bytes gives a text that
  // stops without one.
  auto utf16 = [](const std::u16string& text, bool terminated) {
    StoredValue value = TextValue(text);
    if (!terminated) value.bytes.resize(value.bytes.size() - 2);
    return value.bytes;
  };
  // Digits build up as value * 10 + (unit - 48), with no test that a unit is a digit: "1a" gives
  // 10 + 49 = 59 and "-1" gives -3 * 10 + 1 = -29. 4294967298 is 2^32 + 2, which leaves 2. Three
  // bytes hold one whole unit, so only the 4 counts. The two-byte REG_DWORD is not converted: its
  // 5 is the default passed in by the loop below.
  const NumberCase cases[] = {
      {"dword", DwordValue(12), 12},
      {"text", {REG_SZ, utf16(u"12", true)}, 12},
      {"text without its zero", {REG_SZ, utf16(u"12", false)}, 12},
      {"text ends at the first zero unit",
       {REG_SZ, utf16(std::u16string(u"7\0"
                                     u"5",
                                     3),
                      true)},
       7},
      {"letters count as code minus 48", {REG_SZ, utf16(u"1a", true)}, 10 + ('a' - 48)},
      {"no sign", {REG_SZ, utf16(u"-1", true)}, ('-' - 48) * 10 + 1},
      {"wraps around in 32 bits", {REG_SZ, utf16(u"4294967298", true)}, 2},
      {"empty text", {REG_SZ, utf16(u"", true)}, 0},
      {"binary read as text", {REG_BINARY, utf16(u"42", false)}, 42},
      {"odd last byte ignored", {REG_BINARY, {'4', 0, '2'}}, 4},
      {"dword of the wrong size", {REG_DWORD, {1, 0}}, 5},
  };
  for (const NumberCase& c : cases) {
    StoreBytes(ProductKey, u"Number", c.stored.bytes, c.stored.type);
    EXPECT_EQ(ReadNumberSetting(u"Number", 5), c.expected) << c.name;
  }
  EXPECT_EQ(ReadNumberSetting(u"Missing", 5), 5);
  EXPECT_EQ(ReadNumber(u"software\\Nobody", u"Number", -3), -3) << "missing key";
}

TEST_F(SettingsStoreTest, StoredValuesAreReadIntoTheirFieldsAndCut) {
  std::u16string long_name(40, u'F');
  long_name[30] = u'L';
  StoreText(ProductKey, u"FontName", long_name);
  std::vector<uint8_t> search(50);
  for (size_t i = 0; i < search.size(); ++i) search[i] = uint8_t('a' + i % 26);
  StoreBytes(ProductKey, u"SearchString", search);
  StoreText(ProductKey, u"Flags", u"12");
  StoreSetting(u"Lesson", 65537);
  StoreSetting(u"LastPosition", 65536 + 40);
  StoreSetting(u"FontSize", 18);
  StoreSetting(u"FontAsciiBase", 1488);

  LoadSettings();
  std::u16string name(g_app.FontSpec.FontName);
  EXPECT_EQ(name, long_name.substr(0, 31));
  EXPECT_EQ(std::string(g_app.SearchString), std::string(search.begin(), search.begin() + 33));
  EXPECT_EQ(g_app.Flags, 12u);
  EXPECT_EQ(g_app.Lesson, 1);
  EXPECT_EQ(g_app.LastPosition, 40);
  EXPECT_EQ(g_app.FontSpec.FontSize, 18);
  EXPECT_EQ(g_app.FontSpec.FontAsciiBase, 1488);
}

TEST_F(SettingsStoreTest, EmptyAndZeroValuesAreNotWrittenSoStoredOnesStay) {
  StoreText(ProductKey, u"FontName", u"DejaVu Serif");
  StoreBytes(ProductKey, u"SearchString", {'c', 'a', 't', 0});
  StoreSetting(u"FontSize", 18);
  StoreSetting(u"FontAsciiBase", 224);
  StoreSetting(u"Lesson", 9);
  LoadSettings();
  g_app.FontSpec.FontName[0] = 0;
  g_app.SearchString[0] = 0;
  g_app.FontSpec.FontSize = 0;
  g_app.FontSpec.FontAsciiBase = 0;
  g_app.Lesson = 0;
  g_app.Flags = 0x80;
  SaveAndQuit();

  EXPECT_EQ(LoadSetting(u"FontName"), TextValue(u"DejaVu Serif"));
  EXPECT_EQ(LoadSetting(u"SearchString"), BytesValue({'c', 'a', 't', 0}));
  EXPECT_EQ(LoadSetting(u"FontSize"), DwordValue(18));
  EXPECT_EQ(LoadSetting(u"FontAsciiBase"), DwordValue(224));
  EXPECT_EQ(LoadSetting(u"Lesson"), DwordValue(9));
  EXPECT_EQ(LoadSetting(u"Flags"), DwordValue(0x80)) << "Flags is written at every exit";
  EXPECT_FALSE(LoadSetting(u"LastPosition")) << "no view, no position";
}

TEST_F(SettingsStoreTest, EmptyStoredTextsLeaveTheFieldsEmptyAndAreNotRewritten) {
  StoreText(ProductKey, u"FontName", u"");
  StoreBytes(ProductKey, u"SearchString", {0, 'x'});
  g_app.SearchString[0] = 'q';  // an empty stored text leaves the buffer as it was
  LoadSettings();
  EXPECT_EQ(g_app.FontSpec.FontName[0], 0);
  EXPECT_EQ(std::string(g_app.SearchString), "q");
}

TEST_F(SettingsStoreTest, ChangedValuesAreWrittenBack) {
  LoadSettings();
  std::u16string face = u"DejaVu Sans Mono";
  face.copy(g_app.FontSpec.FontName, face.size());
  std::string search = "needle";
  search.copy(g_app.SearchString, search.size());
  g_app.FontSpec.FontSize = 20;
  g_app.Lesson = 235;
  SaveAndQuit();
  EXPECT_EQ(LoadSetting(u"FontName"), TextValue(face));
  EXPECT_EQ(LoadSetting(u"SearchString"), BytesValue({'n', 'e', 'e', 'd', 'l', 'e', 0}));
  EXPECT_EQ(LoadSetting(u"FontSize"), DwordValue(20));
  EXPECT_EQ(LoadSetting(u"Lesson"), DwordValue(235));
}

TEST_F(SettingsStoreTest, ASecondSaveAfterTheFirstWritesNothing) {
  StoreBytes(ProductKey, u"Bookmarks", {7, 0, 0, 0});
  LoadSettings();
  SaveAndQuit();
  // Puts a marker in the registry behind the program's back. App was loaded with the default
  // flags, so a second write would replace the 5.
  StoreSetting(u"Flags", 5);
  SaveAndQuit();  // the list is gone by now: writing again would lose the bookmarks
  EXPECT_EQ(LoadSetting(u"Bookmarks"), BytesValue({7, 0, 0, 0}));
  EXPECT_EQ(LoadSetting(u"Flags"), DwordValue(5));
}

// What a start reads from the registry, as one comparable record.
struct LoadedSettings {
  std::u16string font_name;
  std::string search_string;
  LONG font_size, font_ascii_base;
  WORD last_position, lesson;
  DWORD flags;
  std::vector<WORD> bookmarks;
  bool operator==(const LoadedSettings&) const = default;
};

LoadedSettings ReadSettingsAsAStartWould() {
  ClearAppState(DeviceInstance());
  ClearSettingsState();
  LoadSettings();
  LoadedSettings loaded{g_app.FontSpec.FontName,
                        g_app.SearchString,
                        g_app.FontSpec.FontSize,
                        g_app.FontSpec.FontAsciiBase,
                        g_app.LastPosition,
                        g_app.Lesson,
                        g_app.Flags,
                        {}};
  for (const WORD* entry = g_app.BookmarkList; entry && *entry; ++entry) {
    loaded.bookmarks.push_back(*entry);
  }
  return loaded;
}

// Every allocation LoadSettings makes is failed in turn: the user is told, the program quits,
// and the next start reads the same settings as before.
TEST_F(SettingsStoreTest, RunningOutOfMemoryWhileLoadingDamagesNoStoredValue) {
  // Repeated in every round, because a save writes numbers back as REG_DWORD and later loads would
  // then no longer read them as text.
  auto seed = [] {
    StoreText(ProductKey, u"FontName", u"DejaVu Serif");
    StoreBytes(ProductKey, u"SearchString", {'c', 'a', 't', 0});
    // Numbers stored as text take a block each to read.
    StoreText(ProductKey, u"FontSize", u"18");
    StoreText(ProductKey, u"FontAsciiBase", u"224");
    StoreText(ProductKey, u"LastPosition", u"30");
    StoreText(ProductKey, u"Flags", u"192");
    StoreText(ProductKey, u"Lesson", u"17");
    StoreBytes(ProductKey, u"Bookmarks", {7, 0, 3, 0});  // no final 0 entry: one more block
  };
  seed();
  // One undisturbed load measures how many allocations there are to fail, so the loop below
  // follows the code when that number changes.
  size_t before = HeapAllocationCount();
  const LoadedSettings expected = ReadSettingsAsAStartWould();
  size_t allocations = HeapAllocationCount() - before;
  SaveAndQuit();
  // Checks the reference itself: if the seed were misread here, the later rounds would compare one
  // wrong result with another.
  ASSERT_EQ(expected.flags, 192u);
  ASSERT_EQ(expected.bookmarks, (std::vector<WORD>{7, 3}));
  ASSERT_GE(allocations, 9u);

  for (unsigned n = 1; n <= allocations; ++n) {
    StartDevice();
    seed();
    ClearAppState(DeviceInstance());
    ClearSettingsState();
    DeviceQueueMessageBoxAnswer(IDOK);
    // Armed last, so that the device start, the seeding and the queued answer do not use up the
    // count; 0 switches it off again before the results are examined.
    HeapFailAllocation(n);
    LoadSettings();
    HeapFailAllocation(0);
    if (DeviceMessageBoxes().empty()) {
      // An allocation of the device's own (a bitmap) failed quietly: the settings were all read.
      SaveAndQuit();
    } else {
      ASSERT_EQ(DeviceMessageBoxes().size(), 1u) << "allocation " << n;
      const MessageBoxRecord& box = DeviceMessageBoxes()[0];
      EXPECT_EQ(box.text, u"There is not enough memory, aborting");
      EXPECT_EQ(box.caption, u"Error");
      EXPECT_EQ(box.type, UINT{MB_ICONERROR});
      EXPECT_EQ(box.owner, nullptr);
      // Counting as saved is what protects the registry after an abort: a later SaveAndQuit then
      // writes nothing from the half-filled App.
      EXPECT_TRUE(SettingsSaved());
      // SaveAndQuit would do nothing in this state, so whatever list was already loaded is
      // released directly.
      FreeBookmarks();
    }
    EXPECT_EQ(ReadSettingsAsAStartWould(), expected) << "allocation " << n;
    SaveAndQuit();
  }
}

// One read error at each read of the settings file in turn: a run that could not read its
// settings starts on defaults, says so in one line and leaves the file exactly as it was; a run
// that read them keeps every value it did not change.
TEST_F(SettingsStoreTest, AReadErrorAnywhereNeverOverwritesTheSettings) {
  StoreSetting(u"Flags", 0x12345660);
  StoreSetting(u"Lesson", 17);
  StoreBytes(ProductKey, u"Bookmarks", {7, 0, 3, 0, 0, 0});
  LoadSettings();  // writes "Program Path" too, as every start does
  SaveAndQuit();
  StartDevice();  // the run ends: its settings reach the file
  const std::string path = options.registry_path;
  auto contents = [&] { return FileContents(path); };
  const std::string before = contents();
  ASSERT_NE(before.find("Bookmarks"), std::string::npos);

  for (int nth = 0;; ++nth) {
    ASSERT_LT(nth, 100) << "the reads never ended";
    StartDevice();
    testing::internal::CaptureStderr();
    RegistryFailRead(nth);
    ClearAppState(DeviceInstance());
    ClearSettingsState();
    LoadSettings();
    bool failed = !RegistryReadFailurePending();
    RegistryFailRead(-1);
    EXPECT_EQ(g_app.Flags, failed ? 0xD1140040u : 0x12345660u) << "read " << nth;
    g_app.Lesson = 9;
    SaveAndQuit();
    StartDevice();
    std::string told = testing::internal::GetCapturedStderr();
    if (!failed) {
      EXPECT_EQ(told, "") << "read " << nth;
      LoadedSettings after = ReadSettingsAsAStartWould();
      EXPECT_EQ(after.lesson, 9) << "read " << nth;
      EXPECT_EQ(after.bookmarks, (std::vector<WORD>{7, 3})) << "read " << nth;
      SaveAndQuit();
      break;
    }
    EXPECT_EQ(contents(), before) << "read " << nth;
    EXPECT_EQ(told, "registry: cannot read " + path +
                        " (Input/output error); the settings will not be saved this run\n")
        << "read " << nth;
  }
}

}  // namespace
