#pragma once
// A splash loading screen on a UI text: types `fullText` out one character at a time,
// `typingSpeed` seconds apart and at most one a frame, fills `LogoImage` to 1 over 4 s,
// and opens `SceneName` `delay` seconds (game time) after it was begun, typed out or
// not. Characters are whole UTF-8 characters, so a partly typed text never ends in
// half of one.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadingAnimation : public eng::Component {
 public:
  std::string fullText;
  std::string currentText;
  float typingSpeed = 0.1F;  // seconds a character
  float timer = 0.0F;        // seconds since the last character
  int index = 0;             // byte offset in fullText of the next character
  std::string SceneName;
  eng::Ref<eng::ui::Text> textComponent;  // its own text, taken when begun
  eng::Ref<eng::ui::Image> LogoImage;     // a filled image
  float delay = 0.0F;                     // seconds from being begun to opening SceneName

  void Start() override;
  void Update() override;

  // Bytes of the UTF-8 character starting at text[at]: 1 to 4, and 1 for a byte that
  // does not start a whole character (it is then typed on its own).
  static int CharacterLength(const std::string& text, std::size_t at);

  void Inspect(eng::Inspector& out) override;

 private:
  eng::Routine OpenScene();
};
