#include "platform/web/web_page.h"

#include <emscripten.h>

// The page (index.html) defines murkhollowPage; without it, as under a bare runner, the
// notices go nowhere.
EM_JS(void, PageNotice, (const char* text, int ended), {
  if (typeof murkhollowPage != "undefined") murkhollowPage.notice(UTF8ToString(text), ended != 0);
});

EM_JS(int, PageReady, (), {
  return typeof murkhollowPage == "undefined" || murkhollowPage.ready();
});

EM_JS(void, PageDrawn, (), {
  if (typeof murkhollowPage != "undefined") murkhollowPage.drawn();
});

EM_JS(void, PageTick, (), {
  if (typeof murkhollowPage != "undefined") murkhollowPage.tick(performance.now());
});

void ShowPageMessage(const std::string& message) { PageNotice(message.c_str(), 0); }
void ShowEndPage() { PageNotice("Thanks for playing Murkhollow.", 1); }
bool PageMayDraw() { return PageReady() != 0; }
void PageFrameDrawn() { PageDrawn(); }
void LogGameFrame() { PageTick(); }
