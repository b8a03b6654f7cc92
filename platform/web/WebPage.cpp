#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

// The JavaScript half lives in pre.js (Module.salon*), which the page's own script sees
// as salonGame. (JavaScript bodies: not for the C++ formatter.)
// clang-format off
EM_JS(void, salon_web_query, (const char* name, char* out, int size), {
  var v = new URLSearchParams(location.search).get(UTF8ToString(name));
  stringToUTF8(v === null ? "" : v, out, size);
});
EM_JS(void, salon_web_save_data, (), { Module.salonSaveData(); });
EM_JS(void, salon_web_report, (const char* key, const char* json), {
  Module.salonReport(UTF8ToString(key), UTF8ToString(json));
});
EM_JS(void, salon_web_offer, (const char* path, const char* name), {
  Module.salonOffer(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, salon_web_withdraw, (), { Module.salonOffer("", ""); });
EM_JS(void, salon_web_open, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank");
  if (w) {
    w.opener = null;  // the new tab cannot reach back into the game
  } else {
    console.warn("salon: the browser did not open " + UTF8ToString(url));
  }
});
// A pixel read back waits for every command before it (finish() alone may return at
// once in a browser).
EM_JS(void, salon_web_finish_drawing, (), {
  if (typeof GLctx === "undefined" || !GLctx) return;
  var pixel = new Uint8Array(4);
  GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
});
EM_JS(void, salon_web_vibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(int, salon_web_memory_mb, (), {
  return navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0;
});
EM_JS(void, salon_web_language, (char* out, int size), { stringToUTF8(navigator.language || "", out, size); });
// clang-format on

std::function<bool()>& FrameFn() {
  static std::function<bool()> fn;
  return fn;
}

void OneFrame(void* /*unused*/) {
  if (!FrameFn() || !FrameFn()()) emscripten_cancel_main_loop();
}

using Answers = std::map<std::string, std::function<std::string(const std::string&)>, std::less<>>;
Answers& AnswerTable() {
  static Answers answers;
  return answers;
}

std::string Text(void (*read)(char*, int)) {
  std::vector<char> buf(4096, '\0');
  read(buf.data(), static_cast<int>(buf.size()));
  return buf.data();
}

}  // namespace

// The page's one way in: salonGame.call(name, argument) in pre.js. The answer stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salon_web_call(const char* name, const char* argument) {
  static std::string answer;
  answer.clear();
  const Answers& answers = AnswerTable();
  if (auto it = answers.find(std::string_view(name)); it != answers.end()) {
    answer = it->second(argument != nullptr ? argument : "");
  }
  return answer.c_str();
}

namespace web {

std::string QueryParameter(std::string_view name) {
  const std::string key(name);
  std::vector<char> buf(4096, '\0');
  salon_web_query(key.c_str(), buf.data(), static_cast<int>(buf.size()));
  return buf.data();
}

CssSize CanvasSize() {
  double w = 0;
  double h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

double NowMs() { return emscripten_get_now(); }

void RunFrames(std::function<bool()> frame) {
  FrameFn() = std::move(frame);
  // 0 frames a second: at the browser's own pace (requestAnimationFrame); no simulated
  // endless loop, so main() returns and the page goes on.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 0);
}

void FinishDrawing() { salon_web_finish_drawing(); }

void SaveDataFolder() { salon_web_save_data(); }

void OnPageHidden(std::function<void()> fn) {
  Answer("page hidden", [fn = std::move(fn)](const std::string&) {
    fn();
    return std::string();
  });
}

void Answer(std::string_view name, std::function<std::string(const std::string&)> fn) {
  AnswerTable()[std::string(name)] = std::move(fn);
}

void Report(std::string_view key, const std::string& json) {
  const std::string k(key);
  salon_web_report(k.c_str(), json.c_str());
}

void OfferDownload(const std::string& path, const std::string& fileName) {
  salon_web_offer(path.c_str(), fileName.c_str());
}

void WithdrawDownload() { salon_web_withdraw(); }

void OpenInNewTab(const std::string& url) { salon_web_open(url.c_str()); }

void VibrateFor(int milliseconds) { salon_web_vibrate(milliseconds > 0 ? milliseconds : 0); }

int DeviceMemoryMB() { return salon_web_memory_mb(); }

std::string LanguageTag() { return Text(salon_web_language); }

}  // namespace web
