#pragma once
// The scripted player QA drives the game with: one command a line, played against the
// engine at a fixed 60 frames a second of game time.
//
//   wait SECONDS          let the game run
//   press X Y             put the finger down (reference-screen pixels, origin top left)
//   move X Y SECONDS      drag the held finger in a straight line
//   release               lift the finger
//   tap X Y               press and release
//   click NAME            press and release on the centre of the active UI button NAME,
//                         in whatever scene it is (also the persistent objects and the
//                         SDKs' own dialogs; a name may have spaces: "Manage options");
//                         a button under something else (a loading panel, a shown ad)
//                         is not there until that is gone
//   click? NAME           the same when NAME is there; otherwise nothing (a step that
//                         only a first run has: the policy panel, the consent form)
//   waitfor SECONDS NAME  let the game run until the button NAME can be clicked, at most
//                         SECONDS; then go on either way
//   shot FILE             the current frame as a PNG in the output folder
//   dump FILE             an inspector dump (JSON) in the output folder, with the active
//                         scene's name and build index
//   save FILE             the active scene as a scene file (as in assets/scenes/), which
//                         the scene reader builds again as it is now
//   # ...                 a comment; blank lines are skipped
//
// Positions are in pixels of the 1920 x 1080 reference screen and are scaled to the
// real screen size. A wait or a move lasts at most kMaxSeconds (an hour of game time). A
// bad line stops the run with its line number.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameDriver.h"

namespace qa {

struct ScriptCommand {
  enum class Kind { Wait, Press, Move, Release, Tap, Click, ClickIfThere, WaitFor, Shot, Dump, Save };
  Kind kind = Kind::Wait;
  float x = 0;
  float y = 0;
  float seconds = 0;
  std::string arg;  // button name or file name
  int line = 0;
};

// The longest wait or move, in seconds of game time.
inline constexpr float kMaxSeconds = 3600.0F;

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  bool ok = true;
  int errorLine = 0;
  std::string error;  // "line 3: ..." when !ok
};

ParsedScript ParseScript(std::string_view text);

// What the runner needs from the presentation layer.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Writes the frame last drawn as a PNG; false with a message on failure.
  virtual bool SaveShot(const std::string& path, std::string& error) = 0;
  // Screen-pixel centre of the active UI button (or other element that takes a press)
  // whose object is named `name`.
  virtual std::optional<eng::Vec2> ButtonCenter(std::string_view name) = 0;
  // Adds "sprite" and "sortingOrder" (or nulls) to an object's dump entry.
  virtual void DescribeObject(const eng::GameObject& go, nlohmann::json& entry) = 0;
};

// The inspector dump: {"scene": name, "buildIndex": n, "objects": [{path, active, layer,
// tag, position, rotation, scale, sprite, sortingOrder, components: {ClassName: {field:
// value}}}]}.
nlohmann::json DumpScene(eng::Engine& engine, ScriptHost& host);

class ScriptRunner {
 public:
  static constexpr float kFrameRate = 60.0F;
  static constexpr float kReferenceWidth = 1920.0F;
  static constexpr float kReferenceHeight = 1080.0F;

  ScriptRunner(eng::FrameDriver& driver, ScriptHost& host, std::string outDir);

  // Plays the commands; false with "line N: ..." in error() on the first failure.
  bool Run(const std::vector<ScriptCommand>& commands);
  // The same play a frame at a time, for a caller whose frames come from elsewhere (a
  // browser's main loop, which must return between frames): Start, then Advance once
  // each time a frame is due. Advance plays the commands up to and including the
  // script's next frame (commands that take none, such as shot or click? of a button
  // that is not there, run in the same call) and says whether the script goes on;
  // once it says false the script has ended: error() is empty, or says why it stopped.
  void Start(std::vector<ScriptCommand> commands);
  bool Advance();
  [[nodiscard]] bool finished() const { return next_ >= commands_.size() || !error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }
  // Files written by shot and dump, in order.
  [[nodiscard]] const std::vector<std::string>& written() const { return written_; }
  // The lines of click? whose button was not there.
  [[nodiscard]] const std::vector<int>& skipped() const { return skipped_; }
  // Called after every frame (the window back-end presents it and pumps its events).
  std::function<void()> afterFrame;
  // Called with each file as soon as shot or dump has written it.
  std::function<void(const std::string&)> onWritten;

 private:
  bool Fail(const ScriptCommand& c, const std::string& message);
  // One frame of the script: a step of the driver, then afterFrame.
  void Frame();
  // Plays commands_[next_] on from its step_; true when it stepped a frame and is not
  // done, false when it is done (next_ moves on) or failed.
  bool Play(const ScriptCommand& c, bool& stepped);
  [[nodiscard]] eng::Vec2 ToScreen(float x, float y) const;
  [[nodiscard]] std::optional<std::string> OutputPath(const std::string& file) const;

  eng::FrameDriver& driver_;
  ScriptHost& host_;
  std::string outDir_;
  std::string error_;
  std::vector<std::string> written_;
  std::vector<int> skipped_;
  // Where the play stands: the command, the frames it has run, a move's ends.
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  int step_ = 0;
  eng::Vec2 moveFrom_;
  eng::Vec2 moveTo_;
};

}  // namespace qa
