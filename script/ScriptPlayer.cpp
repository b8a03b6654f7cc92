/*
 * Turns script text into checked commands and plays them against the engine one frame at a time.
 * ParseScript rejects a script as a whole, so the runner starts with commands whose arguments and
 * press/release order have been checked. Advance calls Play on the current command until a frame
 * has been stepped; next_ and step_ remember where to resume. A failure is carried by error_,
 * which ends the play.
 */
#include "script/ScriptPlayer.h"

#include <cmath>
#include <sstream>

#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InspectorJson.h"
#include "platform/engine/SceneFile.h"

namespace qa {
namespace {

// Splits on any whitespace, so tabs, indentation and the carriage return of a CRLF line end never
// reach a word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The words from `first` on, one space apart: a name with spaces in it.
std::string Rest(const std::vector<std::string>& w, std::size_t first) {
  // Runs of spaces inside a name come out as one, because the line was already split into words.
  std::string out;
  for (std::size_t i = first; i < w.size(); ++i) out += (i == first ? "" : " ") + w[i];
  return out;
}

// stof accepts a numeric prefix, so the whole word must be used up: "12px" uses 2 of 4 characters
// and is refused. "inf" and "nan" parse but are refused as not finite, and an out-of-range value
// arrives as an exception.
std::optional<float> Number(const std::string& s) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Output names are plain file names: no folders, no climbing out of the output folder.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
         name != ".." && name.find("..") == std::string::npos;
}

std::string TooLong(const char* verb, const std::string& seconds) {
  return std::string(verb) + " of " + seconds + " seconds is longer than the limit of " +
         std::to_string(static_cast<int>(kMaxSeconds)) + " seconds (an hour of game time)";
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  // Clears the commands read so far, so a failed parse never leaves a half script to run. It fills
  // `out` itself, which is why callers whose helper has already failed just return `out`.
  auto fail = [&](int line, const std::string& message) {
    out.ok = false;
    out.errorLine = line;
    out.error = "line " + std::to_string(line) + ": " + message;
    out.commands.clear();
    return out;
  };
  // Follows the finger through the script as it is read, so a move or release without a press is
  // caught before anything plays.
  bool held = false;
  int lineNo = 0;
  size_t pos = 0;
  // The end position counts as a line of its own, so pos is set past text.size() to stop the loop.
  // Empty text gives one blank line and parses as an empty, valid script.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = (nl == std::string_view::npos) ? text.size() + 1 : nl + 1;
    ++lineNo;
    // A '#' starts a comment anywhere in the line, so a button or file name cannot contain one.
    if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    std::vector<std::string> w = Words(raw);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    const std::string& verb = w[0];
    // n leaves out the verb itself: "move X Y SECONDS" has n = 3 and four words. Extra words are
    // an error too.
    auto needArgs = [&](size_t n, const char* usage) -> bool {
      return w.size() == n + 1 || (fail(lineNo, usage), false);
    };
    auto num = [&](size_t i, float& into, const char* what) -> bool {
      auto v = Number(w[i]);
      if (!v) {
        fail(lineNo, std::string(what) + " \"" + w[i] + "\" is not a number");
        return false;
      }
      into = *v;
      return true;
    };
    if (verb == "wait") {
      if (!needArgs(1, "usage: wait SECONDS") || !num(1, c.seconds, "seconds")) return out;
      if (c.seconds < 0) return fail(lineNo, "wait needs a time of 0 or more seconds");
      if (c.seconds > kMaxSeconds) return fail(lineNo, TooLong("wait", w[1]));
      c.kind = ScriptCommand::Kind::Wait;
    } else if (verb == "press" || verb == "tap") {
      if (!needArgs(2, verb == "press" ? "usage: press X Y" : "usage: tap X Y") || !num(1, c.x, "X") ||
          !num(2, c.y, "Y")) {
        return out;
      }
      if (held) return fail(lineNo, verb + " while the finger is already down (release first)");
      c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Tap;
      // Only press leaves the finger down; a tap lifts it within the same command.
      held = verb == "press";
    } else if (verb == "move") {
      if (!needArgs(3, "usage: move X Y SECONDS") || !num(1, c.x, "X") || !num(2, c.y, "Y") ||
          !num(3, c.seconds, "seconds")) {
        return out;
      }
      if (!held) return fail(lineNo, "move needs a held finger (press first)");
      if (c.seconds < 0) return fail(lineNo, "move needs a time of 0 or more seconds");
      if (c.seconds > kMaxSeconds) return fail(lineNo, TooLong("move", w[3]));
      c.kind = ScriptCommand::Kind::Move;
    } else if (verb == "release") {
      if (!needArgs(0, "usage: release")) return out;
      if (!held) return fail(lineNo, "release without a press");
      c.kind = ScriptCommand::Kind::Release;
      held = false;
    } else if (verb == "click" || verb == "click?") {
      if (w.size() < 2) return fail(lineNo, "usage: " + verb + " NAME");
      if (held) return fail(lineNo, verb + " while the finger is down (release first)");
      c.kind = verb == "click" ? ScriptCommand::Kind::Click : ScriptCommand::Kind::ClickIfThere;
      c.arg = Rest(w, 1);
    } else if (verb == "waitfor") {
      if (w.size() < 3) return fail(lineNo, "usage: waitfor SECONDS NAME");
      if (!num(1, c.seconds, "seconds")) return out;
      if (c.seconds < 0) return fail(lineNo, "waitfor needs a time of 0 or more seconds");
      if (c.seconds > kMaxSeconds) return fail(lineNo, TooLong("waitfor", w[1]));
      c.kind = ScriptCommand::Kind::WaitFor;
      c.arg = Rest(w, 2);
    } else if (verb == "shot" || verb == "dump" || verb == "save") {
      if (!needArgs(1, ("usage: " + verb + " FILE").c_str())) return out;
      if (!IsPlainFileName(w[1]))
        return fail(lineNo, "\"" + w[1] + "\" must be a plain file name in the output folder");
      c.kind = verb == "shot"   ? ScriptCommand::Kind::Shot
               : verb == "dump" ? ScriptCommand::Kind::Dump
                                : ScriptCommand::Kind::Save;
      c.arg = w[1];
    } else {
      return fail(lineNo, "unknown command \"" + verb + "\"");
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

// Lists the engine's objects except those hidden in the hierarchy or being removed; inactive ones
// are kept and marked by "active".
nlohmann::json DumpScene(eng::Engine& engine, ScriptHost& host) {
  nlohmann::json objects = nlohmann::json::array();
  for (eng::GameObject* go : engine.AllObjects()) {
    if (go->hiddenInHierarchy || go->IsBeingRemoved()) continue;
    const eng::Transform& t = go->transform();
    nlohmann::json e;
    e["path"] = go->Path();
    e["active"] = go->activeInHierarchy();
    e["layer"] = go->layer();
    e["tag"] = go->tag;
    const eng::Vec3 p = t.position();
    const eng::Vec3 s = t.localScale();
    e["position"] = {eng::ShortestDouble(p.x), eng::ShortestDouble(p.y), eng::ShortestDouble(p.z)};
    e["rotation"] = eng::ShortestDouble(t.rotationZ());
    e["scale"] = {eng::ShortestDouble(s.x), eng::ShortestDouble(s.y), eng::ShortestDouble(s.z)};
    // Set to null before the host is asked, so both keys exist even when it adds nothing.
    e["sprite"] = nullptr;
    e["sortingOrder"] = nullptr;
    host.DescribeObject(*go, e);
    nlohmann::ordered_json comps = nlohmann::ordered_json::object();
    for (const auto& c : go->components()) comps[c->TypeName()] = eng::InspectToJson(*c);
    e["components"] = comps;
    objects.push_back(std::move(e));
  }
  const eng::SceneInfo scene = engine.activeScene();
  return {{"scene", scene.name}, {"buildIndex", scene.buildIndex}, {"objects", std::move(objects)}};
}

ScriptRunner::ScriptRunner(eng::FrameDriver& driver, ScriptHost& host, std::string outDir)
    : driver_(driver), host_(host), outDir_(std::move(outDir)) {
  // Each step is 1/60 s of game time however long it really takes, which is what lets seconds be
  // turned into frame counts.
  driver_.SetDelta(1.0F / kFrameRate);
}

// Returns false so that Play can return it directly. Play also returns false for a finished
// command, so Advance tells the two apart by error_.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
  error_ = "line " + std::to_string(c.line) + ": " + message;
  return false;
}

void ScriptRunner::Frame() {
  driver_.Step();
  if (afterFrame) afterFrame();
}

// Scales each axis on its own: x = 960 on a screen 1280 wide becomes 640.
eng::Vec2 ScriptRunner::ToScreen(float x, float y) const {
  auto& e = driver_.engine();
  return {x * static_cast<float>(e.screenWidth()) / kReferenceWidth,
          y * static_cast<float>(e.screenHeight()) / kReferenceHeight};
}

// The folder is made when a file is first needed. The name is joined as it stands; ParseScript has
// already limited it to a plain file name.
std::optional<std::string> ScriptRunner::OutputPath(const std::string& file) const {
  if (!eng::files::CreateDirectories(outDir_)) return std::nullopt;
  return eng::files::Join(outDir_, file);
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  Start(commands);
  while (Advance()) {
  }
  return error_.empty();
}

// Resets the position and the error but not written_ or skipped_, which go on growing over several
// plays by the same runner.
void ScriptRunner::Start(std::vector<ScriptCommand> commands) {
  commands_ = std::move(commands);
  next_ = 0;
  step_ = 0;
  error_.clear();
}

// With "wait 1" then "shot", calls 1 to 60 each step a frame and return true, and call 61 takes
// the shot and returns false. With the wait alone, call 60 already returns false.
bool ScriptRunner::Advance() {
  while (!finished()) {
    bool stepped = false;
    const bool more = Play(commands_[next_], stepped);
    // Checked before next_ moves on, because a failed command also reports that it has no more to
    // do.
    if (!error_.empty()) return false;
    if (!more) {
      ++next_;
      // Play reads step_ 0 as the start of a command, so it must be reset whenever next_ moves.
      step_ = 0;
    }
    if (stepped) return !finished();
  }
  return false;
}

// Called again for the same command until it returns false, with step_ holding the frames it has
// already run. Each call steps at most one frame, and a command that steps none lets Advance go
// straight on to the next.
bool ScriptRunner::Play(const ScriptCommand& c, bool& stepped) {
  using K = ScriptCommand::Kind;
  auto frame = [&] {
    Frame();
    stepped = true;
    ++step_;
  };
  switch (c.kind) {
    case K::Wait: {
      // Rounded to the nearest frame: 0.5 s is 30 frames, and anything under half a frame is 0,
      // which steps nothing.
      const int n = static_cast<int>(std::lround(c.seconds * kFrameRate));
      if (step_ >= n) return false;
      frame();
      return step_ < n;
    }
    case K::Press:
      driver_.Press(ToScreen(c.x, c.y));
      frame();
      return false;
    case K::Move: {
      // At least one frame, so a move of 0 seconds still reaches its target and the game sees it.
      const int n = std::max(1, static_cast<int>(std::lround(c.seconds * kFrameRate)));
      if (step_ == 0) {
        // The ends are fixed on the first frame; reading the pointer again later would start each
        // step from a point already moved.
        moveFrom_ = driver_.pointer();
        moveTo_ = ToScreen(c.x, c.y);
      }
      // step_ + 1 makes the last frame land on the target: over 3 frames the finger is at 1/3, 2/3
      // and 3/3 of the way.
      driver_.MoveTo(moveFrom_ + (moveTo_ - moveFrom_) * (static_cast<float>(step_ + 1) / static_cast<float>(n)));
      frame();
      return step_ < n;
    }
    case K::Release:
      driver_.Release();
      frame();
      return false;
    case K::Tap:
      // The press and the release get a frame each, so the game runs once with the finger down
      // before it is lifted.
      if (step_ == 0) {
        driver_.Press(ToScreen(c.x, c.y));
        frame();
        return true;
      }
      driver_.Release();
      frame();
      return false;
    case K::WaitFor: {
      const int limit = static_cast<int>(std::lround(c.seconds * kFrameRate));
      // Looked up before each frame, so a button already there costs no time. "waitfor 2 NAME"
      // runs at most 120 frames, and running out is not an error.
      if (step_ >= limit || host_.ButtonCenter(c.arg)) return false;
      frame();
      return true;
    }
    case K::Click:
    case K::ClickIfThere: {
      // The second frame of a click only lifts the finger. The button is not looked up again,
      // since the press may have made it disappear.
      if (step_ > 0) {
        driver_.Release();
        frame();
        return false;
      }
      auto centre = host_.ButtonCenter(c.arg);
      if (!centre && c.kind == K::ClickIfThere) {
        // No frame is stepped, so the next command runs in the same Advance call.
        skipped_.push_back(c.line);
        return false;
      }
      if (!centre) return Fail(c, "no active button named \"" + c.arg + "\"");
      driver_.Press(*centre);
      frame();
      return true;
    }
    // Steps no frame: the picture is of the frame the last stepping command left.
    case K::Shot: {
      auto path = OutputPath(c.arg);
      std::string err;
      if (!path) return Fail(c, "cannot create the output folder " + outDir_);
      if (!host_.SaveShot(*path, err)) return Fail(c, "shot failed: " + err);
      written_.push_back(*path);
      if (onWritten) onWritten(*path);
      return false;
    }
    case K::Save: {
      auto path = OutputPath(c.arg);
      if (!path) return Fail(c, "cannot create the output folder " + outDir_);
      std::string err;
      // Saves the roots of the active scene only, whereas a dump walks all the engine's objects.
      const auto& roots = driver_.engine().activeSceneRef().roots();
      if (!eng::files::WriteAtomic(*path, eng::scenefile::Format(eng::scenefile::Save(roots)), &err)) {
        return Fail(c, "save failed: " + err);
      }
      written_.push_back(*path);
      return false;
    }
    case K::Dump: {
      auto path = OutputPath(c.arg);
      if (!path) return Fail(c, "cannot create the output folder " + outDir_);
      std::string err;
      // Names and texts come from data files: bytes that are not UTF-8 are written as
      // replacement characters rather than stopping the dump.
      const std::string text =
          DumpScene(driver_.engine(), host_).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (!eng::files::WriteAtomic(*path, text, &err)) {
        return Fail(c, "dump failed: " + err);
      }
      written_.push_back(*path);
      if (onWritten) onWritten(*path);
      return false;
    }
  }
  return false;
}

}  // namespace qa
