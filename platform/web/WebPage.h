#pragma once
// The browser page the WebAssembly build runs in (index.html beside this file, and
// pre.js, which the module carries): its address, its canvas, the frames the browser
// brings, the data folder in the browser's storage, and what the game tells the page and
// the page asks of the game. The only way the game reaches the page: nothing outside
// platform/ includes an Emscripten header.
//
// The page runs on one thread: the main loop is the browser's, and every call here is
// made from it.

#include <functional>
#include <string>
#include <string_view>

namespace web {

// The data folder: IndexedDB through Emscripten's file system. pre.js mounts it and
// reads back what the browser kept before main() runs, so the game finds its store,
// consent, unlocked clients and album as it left them.
inline constexpr const char* kDataFolder = "/data";

// The value of `name` in the page address's query ("?script=scripts/flow.txt"), or
// empty when it has none.
std::string QueryParameter(std::string_view name);

struct CssSize {
  int width = 0;
  int height = 0;
};
// The canvas as the page lays it out (it fills the window), in CSS pixels.
CssSize CanvasSize();

// Milliseconds since the page began to load (performance.now()).
double NowMs();

// Waits until the browser has carried out every drawing command given so far (on WebGL,
// by reading a pixel back; nothing to wait for on the software renderer): measurements
// only, a game's frame never waits so.
void FinishDrawing();

// Runs `frame` each time the browser draws (requestAnimationFrame) until it returns
// false. Returns at once: main() ends and the module lives on in the page.
void RunFrames(std::function<bool()> frame);

// Writes the data folder through to the browser's storage. Calls while a write runs
// make one more write once it is done: what was saved meanwhile is in it.
void SaveDataFolder();

// Calls `fn` when the page is hidden (another tab, the phone locked or the page
// closing): the last chance to save, as a phone's game saves when it goes to the
// background.
void OnPageHidden(std::function<void()> fn);

// The page's questions to the game (its tests and tools): `name` called from the page
// with a text argument, answering a text. A later call with the same name replaces it.
void Answer(std::string_view name, std::function<std::string(const std::string&)> fn);

// Tells the page: `json` becomes salonGame.reports[key], and the window hears the
// event "salon-<key>".
void Report(std::string_view key, const std::string& json);

// Offers the file at `path` to the player as a download named `fileName` (the page's
// "save the photo" button); Withdraw takes the offer back.
void OfferDownload(const std::string& path, const std::string& fileName);
void WithdrawDownload();

// Opens a web link in a new tab of the browser.
void OpenInNewTab(const std::string& url);

// The phone's vibration for `milliseconds` (0: stop), where the browser has it.
void VibrateFor(int milliseconds);

// What the browser says of the device: its memory in MB (0 when it does not say) and
// its language tag ("de-DE").
int DeviceMemoryMB();
std::string LanguageTag();

}  // namespace web
