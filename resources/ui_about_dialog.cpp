// Dialog template 103, About: a centred caption "Tamsel" with an OK button in it (extended
// style), shown at its template size. The title line, the picture (bitmap 113), the version,
// the rights notice and the owner-drawn link to the home page, whose caption is the home page
// without its scheme.
#include <array>
#include <iterator>

#include "platform/windlg.h"
#include "platform/winuser.h"
#include "resources/ui_about.h"
#include "resources/ui_ids.h"
#include "resources/web_addresses.h"

namespace {

constexpr int kNoId = -1;  // the texts and the picture are never reached by their ids

// "Version " and kProgramVersion joined at compile time, so that the version is written once.
constexpr char16_t kVersionPrefix[] = u"Version ";
constexpr auto kVersionLine = [] {
  std::array<char16_t, std::size(kVersionPrefix) + std::size(kProgramVersion) - 1> line{};
  size_t n = 0;
  for (size_t i = 0; kVersionPrefix[i] != 0; ++i) line[n++] = kVersionPrefix[i];
  for (char16_t unit : kProgramVersion) line[n++] = unit;
  return line;
}();

const DialogItemResource kAboutDialogItems[] = {
    {u"STATIC", u"Tamsel Pocket PC", kNoId, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 7, 7,
     81, 8},
    {u"STATIC", MAKEINTRESOURCEW(kResAboutBitmap), kNoId, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 88,
     7, 47, 20},
    {u"STATIC", kVersionLine.data(), kNoId, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 24, 45, 8},
    {u"STATIC", u"\u00A9 2026 Quillmere", kNoId, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 41, 80, 8},
    {u"BUTTON", HomePageCaption, kIdcHomePageLink,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 7, 58, 100, 8},
};

}  // namespace

const DialogResource kAboutDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    130,
    85,
    u"Tamsel",
    u"System",
    8,
    kAboutDialogItems,
    sizeof kAboutDialogItems / sizeof kAboutDialogItems[0]};
