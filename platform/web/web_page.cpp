/*
 * Connects the game to the page's scripts through EM_JS functions. Each checks that its script
 * object exists and does nothing otherwise, so the game also runs without the page. Strings going
 * to the page are read there with UTF8ToString. Strings coming back are allocated with _malloc in
 * JavaScript and freed here by TakePageString.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/race.h"

// The page (index.html) defines murkhollowPage; without it, as under a bare runner, the
// notices go nowhere.
EM_JS(void, PageNotice, (const char* text, int ended), {
  if (typeof murkhollowPage != "undefined") murkhollowPage.notice(UTF8ToString(text), ended != 0);
});

// With no page script, a frame may always be drawn.
EM_JS(int, PageReady, (), {
  return typeof murkhollowPage == "undefined" || murkhollowPage.ready();
});

EM_JS(void, PageDrawn, (), {
  if (typeof murkhollowPage != "undefined") murkhollowPage.drawn();
});

// The page gets the time of each game frame from performance.now(), the same clock
// emscripten_get_now reads.
EM_JS(void, PageTick, (), {
  if (typeof murkhollowPage != "undefined") murkhollowPage.tick(performance.now());
});

// The page's share script (replay_share.js) defines murkhollowShare.
EM_JS(char*, PageReplayAsked, (), {
  const asked = typeof murkhollowShare != "undefined" ? murkhollowShare.request() : "";
  const size = lengthBytesUTF8(asked || "") + 1;
  const pointer = _malloc(size);
  stringToUTF8(asked || "", pointer, size);
  return pointer;
});

EM_JS(void, PageReplayProblem, (const char* text), {
  if (typeof murkhollowShare != "undefined") murkhollowShare.refused(UTF8ToString(text));
});

// finish_ms and frames are passed to the page as plain numbers.
EM_JS(void, PageReplayOver, (int finish_ms, int frames), {
  if (typeof murkhollowShare != "undefined") murkhollowShare.over(finish_ms, frames);
});

void PageReplayWatched(int finish_ms, int frames) { PageReplayOver(finish_ms, frames); }

EM_JS(void, PageReplayDivergence, (const char* text), {
  if (typeof murkhollowShare != "undefined") murkhollowShare.diverged(UTF8ToString(text));
});

void PageReplayDiverged(const std::string& what) { PageReplayDivergence(what.c_str()); }

// The page's race script (page_race.js) defines murkhollowRace.
EM_JS(char*, PageRaceCode, (), {
  const code = typeof murkhollowRace != "undefined" ? String(murkhollowRace.code || "") : "";
  const size = lengthBytesUTF8(code) + 1;
  const pointer = _malloc(size);
  stringToUTF8(code, pointer, size);
  return pointer;
});

// Copies the test bytes into Emscripten's in-memory file system and returns that file's path. It
// returns null when no Uint8Array is set, which TakePageString turns into an empty string.
EM_JS(char*, PageTestFeedPath, (), {
  if (!(globalThis.murkhollowTestFeed instanceof Uint8Array)) return 0;
  FS.writeFile("/fed-run.mhr", globalThis.murkhollowTestFeed);
  const size = lengthBytesUTF8("/fed-run.mhr") + 1;
  const pointer = _malloc(size);
  stringToUTF8("/fed-run.mhr", pointer, size);
  return pointer;
});

namespace {
// A string the page's script made with _malloc, taken over.
std::string TakePageString(char* text) {
  // A null pointer means the page had nothing to give.
  if (!text) return "";
  std::string result = text;
  // The page's _malloc is this module's malloc, so std::free releases it once the text is copied.
  std::free(text);
  return result;
}
}  // namespace

std::string PageReplayRequest() { return TakePageString(PageReplayAsked()); }
std::string PageRace() {
  const std::string code = TakePageString(PageRaceCode());
  // A code that fails ValidRaceCode reads the same as no race at all.
  return ValidRaceCode(code) ? code : "";
}
std::string PageTestFeed() { return TakePageString(PageTestFeedPath()); }
void PageReplayRefused(const std::string& problem) { PageReplayProblem(problem.c_str()); }
void ShowPageMessage(const std::string& message) { PageNotice(message.c_str(), 0); }
void ShowEndPage() { PageNotice("Thanks for playing Murkhollow.", 1); }
// Any nonzero answer from the page allows drawing.
bool PageMayDraw() { return PageReady() != 0; }
void PageFrameDrawn() { PageDrawn(); }
void LogGameFrame() { PageTick(); }
