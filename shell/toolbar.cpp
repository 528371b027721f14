// The toolbar's buttons and tooltips, in button order: previous article, choose article, next
// article, font, search, search again.
#include "shell/toolbar.h"

const TBBUTTON ToolbarButtons[ToolbarButtonCount] = {
    {0, CmdPreviousArticle, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {1, CmdChooseArticle, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {2, CmdNextArticle, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {3, CmdFont, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {4, CmdSearch, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
    {5, CmdSearchAgain, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
};

const WCHAR* const ToolbarTooltips[ToolbarButtonCount + 1] = {
    nullptr,        u"Previous Article", u"Choose Article", u"Next Article",
    u"Choose Font", u"Search",           u"Search Again",
};
