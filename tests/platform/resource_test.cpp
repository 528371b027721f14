// The module's resources through the platform tests' table (test_resources.cpp).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/winbase.h"
#include "platform/wingdi.h"

namespace {

// Checks lookups in the module's resources by number and kind, the size and bytes of a raw entry,
// string loading into buffers of several sizes, the path of the executable and a few wide-string
// helpers. No state is shared between the tests. A raw entry is reached in steps: FindResourceW
// gives a handle, SizeofResource and LoadResource take it, and LockResource turns the loaded
// handle into bytes.
TEST(ResourceTest, FindByKindAndNumber) {
  struct Case {
    const char* name;
    LPCWSTR id;
    LPCWSTR type;
    bool found;
  };
  const Case cases[] = {
      {"rcdata 1", MAKEINTRESOURCEW(1), RT_RCDATA, true},
      {"bitmap 1", MAKEINTRESOURCEW(1), RT_BITMAP, true},
      {"rcdata 3 is missing", MAKEINTRESOURCEW(3), RT_RCDATA, false},
      {"menu 1 is another kind", MAKEINTRESOURCEW(1), RT_MENU, false},
      {"a named resource never exists", u"NAME", RT_RCDATA, false},
      {"a named type never exists", MAKEINTRESOURCEW(1), u"RCDATA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HRSRC r = FindResourceW(nullptr, c.id, c.type);
    EXPECT_EQ(r != nullptr, c.found);
    if (!c.found) {
      EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    }
  }
}

TEST(ResourceTest, SizeAndBytesOfRcdata) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC r = FindResourceW(module, MAKEINTRESOURCEW(1), RT_RCDATA);
  ASSERT_NE(r, nullptr);
  // The size includes the terminating NUL: three letters and the NUL make 4, which is why the
  // bytes can be compared as a C string.
  EXPECT_EQ(SizeofResource(module, r), 4u);
  auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, r)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_STREQ(bytes, "abc");

  // An entry without bytes is still found, so a null from LoadResource does not by itself mean
  // that the lookup failed.
  HRSRC empty = FindResourceW(module, MAKEINTRESOURCEW(2), RT_RCDATA);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SizeofResource(module, empty), 0u);
  EXPECT_EQ(LoadResource(module, empty), nullptr);

  // The address of a local is a handle that FindResourceW never gave out; its size must come back
  // as 0.
  int not_a_resource = 0;
  EXPECT_EQ(SizeofResource(module, reinterpret_cast<HRSRC>(&not_a_resource)), 0u);
  EXPECT_EQ(LoadResource(module, nullptr), nullptr);
}

TEST(ResourceTest, LoadStringCopiesWhatFits) {
  struct Case {
    const char* name;
    UINT id;
    int size;
    int length;
    const char16_t* text;
  };
  const Case cases[] = {
      {"whole", 1, 16, 5, u"Hello"},          {"exactly with the NUL", 1, 6, 5, u"Hello"},
      {"cut to size - 1", 1, 3, 2, u"He"},    {"room for the NUL only", 1, 1, 0, u""},
      {"empty string", 2, 16, 0, u""},        {"missing id", 99, 16, 0, u""},
      {"a second string", 302, 16, 2, u"Go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WCHAR buffer[20];
    // The fill makes untouched elements recognizable. The buffer is longer than the largest size,
    // 16, so buffer[c.size] stays inside it. With size 3, "He" and its NUL take elements 0 to 2
    // and element 3 must still be '#'.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(LoadStringW(nullptr, c.id, buffer, c.size), c.length);
    EXPECT_EQ(std::u16string(buffer), std::u16string(c.text));
    EXPECT_EQ(buffer[c.size], u'#') << "wrote past size";
  }
}

TEST(ResourceTest, LoadStringWithSizeZeroGivesAPointer) {
  const WCHAR* text = nullptr;
  // With size 0 the buffer argument is taken as the address of a pointer, hence the cast. The call
  // stores where the text is and returns its length without copying it.
  EXPECT_EQ(LoadStringW(nullptr, 1, reinterpret_cast<LPWSTR>(&text), 0), 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"Hello");
}

TEST(ResourceTest, ModuleFileNameIsThisExecutable) {
  WCHAR path[MAX_PATH];
  DWORD n = GetModuleFileNameW(GetModuleHandleW(nullptr), path, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(path[0], u'/');
  EXPECT_EQ(static_cast<DWORD>(lstrlenW(path)), n);
  std::u16string p(path);
  EXPECT_NE(p.find(u"platform_tests"), std::u16string::npos);

  WCHAR small[4];
  // When the path does not fit, the result is the buffer size itself. Three characters and a NUL
  // fill the four elements.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(small[3], 0);
}

TEST(ResourceTest, StringHelpers) {
  WCHAR buffer[4];
  // The count includes the NUL, so 4 leaves room for three letters.
  lstrcpynW(buffer, u"abcdef", 4);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(lstrlenW(nullptr), 0);
  EXPECT_EQ(wcslen(u"abcdef"), 6u);
  EXPECT_EQ(lstrcmpiW(u"Tamsel", u"tAMSEL"), 0);
  EXPECT_EQ(_wcsicmp(u"\u00C9t\u00E9", u"\u00E9T\u00C9"), 0);
  EXPECT_LT(wcscmp(u"abc", u"abd"), 0);
  // With three characters compared, 'd' sorts after 'C' even without regard to case; with two, the
  // comparison stops at the equal "ab".
  EXPECT_GT(_wcsnicmp(u"abd", u"ABC", 3), 0);
  EXPECT_EQ(_wcsnicmp(u"abd", u"ABC", 2), 0);
}

}  // namespace
