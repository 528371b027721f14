// The toolbar's buttons and tooltips, in button order: previous article, choose article, next
// article, font, search, search again.
#include "shell/toolbar.h"

const TBBUTTON kToolbarButtons[kToolbarButtonCount] = {
    {0, kCmdPreviousArticle, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {1, kCmdChooseArticle, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {2, kCmdNextArticle, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {3, kCmdFont, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {4, kCmdSearch, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {5, kCmdSearchAgain, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
};

const WCHAR* const kToolbarTooltips[kToolbarButtonCount + 1] = {
    nullptr,        u"Previous Article", u"Choose Article", u"Next Article",
    u"Choose Font", u"Search",           u"Search Again",
};
