#pragma once
// What the scripted player needs from the game's presentation: the frame as a PNG, the
// screen centre of a UI button by its object's name, and each object's sprite and
// sorting order for the inspector dump. Works on the headless and the window back-end
// (a window's frame is drawn again before it is read: once shown it is gone).

#include "platform/ui/AppRunner.h"
#include "script/ScriptPlayer.h"

class GameScriptHost : public qa::ScriptHost {
 public:
  GameScriptHost(eng::Engine& engine, eng::ui::Presentation& presentation)
      : engine_(engine), presentation_(presentation) {}

  bool SaveShot(const std::string& path, std::string& error) override;
  std::optional<eng::Vec2> ButtonCenter(std::string_view name) override;
  void DescribeObject(const eng::GameObject& go, nlohmann::json& entry) override;

 private:
  eng::Engine& engine_;
  eng::ui::Presentation& presentation_;
};
