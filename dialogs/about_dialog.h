// The About dialog (template 103) with its link to the maker's home page, and the web links:
// the home page and Check For Updates, whose address carries the product path and the version.
// Both addresses go to the shell's "Open" verb; no answer is looked at.
// Depends on the device layer and the reader's resources.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// The product path the update address carries (with the version of resources/ui_about.h).
inline constexpr const WCHAR* kProductPath = u"Quillmere/Orvantis";
// Units of the buffer the update address is built in, its terminating 0 included.
constexpr size_t kUpdateAddressUnits = 200;

// Runs the About dialog modally, owned by `owner`; its result is not used.
void RunAboutDialog(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param);
// Gives the link button its font (the button's own, underlined and heavy) and its size; yields
// the link font, or none when it could not be made (the button then stays as it was).
HFONT InitAboutDialog(HWND dialog);
// Paints the owner-drawn link: its caption in blue on the button's font, nothing else. 0.
LRESULT DrawLinkButton(HWND dialog, int control_id, const DRAWITEMSTRUCT* item);

void OpenHomePage(HWND window);
// Opens the update page; an address that would not fit its buffer is not opened at all.
void CheckForUpdates(HWND window);
// Hands the address to the shell's "Open" verb with no error box of the shell's own; a failure
// passes silently.
void OpenUrl(HWND window, const WCHAR* address);

// The update address of `server` for `productPath`: the update path, "?p=arm/", the path
// encoded unit by unit (space as "+", letters, digits, "." and "/" kept, every other unit as
// "%" and at least two upper-case hexadecimal digits), then "&v=" and the version, into
// `buffer` of `units` units with its terminating 0. False, with the buffer holding an empty
// text, when the whole address does not fit.
bool BuildUpdateAddress(const WCHAR* server, const WCHAR* product_path, WCHAR* buffer,
                        size_t units);
