/*
 * Runs three independent things from Start: a timed scene change, a logo fill and, through Update,
 * the typing. None waits for another.
 */
#include "dressup/LoadingAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiTweens.h"

void LoadingAnimation::Start() {
  textComponent = gameObject().GetComponent<eng::ui::Text>();
  if (textComponent) textComponent->text = currentText;
  StartCoroutine(OpenScene());
  if (LogoImage) eng::tw::DOFillAmount(*LogoImage, 1.0F, 4.0F);
}

eng::Routine LoadingAnimation::OpenScene() {
  co_await eng::WaitForSeconds{delay};
  eng::SceneManager::LoadScene(SceneName);
}

void LoadingAnimation::Update() {
  // Lengths are compared in bytes, so text preset in currentText counts as typed and ends the
  // typing sooner.
  if (currentText.size() >= fullText.size() || index < 0 || static_cast<std::size_t>(index) >= fullText.size()) {
    return;
  }
  timer += eng::Time::deltaTime();
  if (timer < typingSpeed) return;
  const auto at = static_cast<std::size_t>(index);
  const int length = CharacterLength(fullText, at);
  currentText.append(fullText, at, static_cast<std::size_t>(length));
  if (textComponent) textComponent->text = currentText;
  // The overshoot is dropped: with typingSpeed 0.1 and frames of 0.25 s, one character appears
  // each frame.
  timer = 0.0F;
  index += length;
}

int LoadingAnimation::CharacterLength(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 1;
  // The lead byte's high bits give the length: 0xC3 masked with 0xE0 is 0xC0, so 2 bytes.
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
  }
  // A character cut off by the end of the text counts as 1, which also keeps the append within it.
  if (at + static_cast<std::size_t>(length) > text.size()) return 1;
  for (int k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]) & 0xC0U) != 0x80U) return 1;
  }
  return length;
}

void LoadingAnimation::Inspect(eng::Inspector& out) {
  out("fullText", fullText)("currentText", currentText)("typingSpeed", typingSpeed)("timer", timer);
  out("index", index)("SceneName", SceneName)("textComponent", textComponent)("LogoImage", LogoImage)("delay", delay);
}
