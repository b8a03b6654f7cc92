#pragma once
// One lock of the character's hair: a scene object tagged "Hair" with a box collider and
// a child, the strand, whose sprite and vertical scale show the lock. The tools change
// its length, direction, style, colour and drawing order.
//
// Units and conventions: the lock's own length is its local scale y, the strand length
// the strand's local scale y; every scale written here is (x, y, 0) with x kept. The
// pointer is MainController::instance->_CharacterAnimation->mouseWorldPos (x and y).
// The lock's object layer is 10 + its palette colour number (the colour layer, 10..18):
// the colour spray moves it there, curlers, straightener and scissors read it.
//
// Sprite table: each of the three arrays (one per curl variant) holds 24 sprites, 8
// colour rows of 3 position variants; colour 7 lives in row 4 and colours 4, 5, 6 in
// rows 5, 6, 7 (see ColourRow).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
class GameObject;
}

class Hair : public eng::Component {
 public:
  // --- Appearance (the scene sets the renderer, the sprite tables and the strand) ---
  eng::Ref<eng::SpriteRenderer> _sprietRendereHair;
  std::vector<eng::SpriteRef> _spriteHair_0;  // curl variant 0: 24 sprites
  std::vector<eng::SpriteRef> _spriteHair_1;  // curl variant 1
  std::vector<eng::SpriteRef> _spriteHair_2;  // curl variant 2
  eng::Ref<eng::GameObject> _hair;            // the strand; carries the dryer effect HairAnim

 private:
  eng::Vec2 _startScale;      // captured by StartGame
  eng::Vec2 _startScaleHair;  // captured by StartGame
  float _startRot = 0.0F;     // local z rotation in degrees, captured by StartGame
  float _xScale = 0.0F;
  float _timeCount = 0.5F;  // seconds; a drying count-down that no rule reads

 public:
  float leng = 0.0F;  // rest length that cutting, growing, washing and the towel restore

 private:
  bool combo = false;     // the comb pulls the lock
  bool comboEnd = false;  // the lock follows comb or pointer; also "towel ease done"
  bool _towel = false;    // the towel holds the lock
  eng::Vec3 _posCombo;    // where the comb last touched the lock
  eng::Vec2 posInput;     // pointer position of the last distance re-layer

 public:
  float distsnse = 0.0F;  // 10 x distance to the pointer at the last distance re-layer

 private:
  int _idHairPos = 0;  // position variant 0..2

 public:
  int _idHairColor = 0;  // colour number shown 0..7; -1 after a reset

 private:
  int _idHairCurlet = 0;  // curl variant 0..2; -1 after a reset

 public:
  int layer = 0;            // drawing layer; the renderer's sorting order follows it
  bool comboLayer = false;  // re-layer by distance to the pointer every frame

 private:
  float yLenge = 0.0F;  // collider y offset; 0.6 after a reset

 public:
  int _comboLayer = 0;  // `layer` as captured by StartGame
  bool used = false;
  std::string _HairStyle;                 // "Straight", "Curl1", "Curl2", or empty for none
  eng::Ref<eng::ParticleSystem> HairPar;  // the cut-hair particles
  static inline eng::Ref<Hair> Instance;  // the first lock registered; nothing reads it

 private:
  bool Press = false;
  float LengthBlower = 0.0F;  // lock length held while drying
  float _HairLength = 0.0F;   // strand length when begun

 public:
  eng::Ref<eng::Camera> cam;

 private:
  eng::Vec2 worldPoint;  // pointer position taken while drying or cutting

 public:
  // Lifecycle: registration, rest values, and the per-frame towel, comb and dryer logic.
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- Appearance and layering ---
  void StartGame();
  void SetSpriteHair(int id);
  void SetHaire(int idSprite, float lenj);
  void SetColor(int idColor);
  void SetCurlet(int idCurlet);
  void ChangeLayer(int idNew);
  void ComboLayer();
  void LauerValue(int idVal);

  // --- Tools ---
  void RayCa();
  void SetHairdryer(eng::Vec3 pos);
  void SetComb(eng::Vec3 pos);
  void SetComb();
  void EndCombo();
  void EntTowel();
  // Whether the towel holds the lock up now (its length is the towel's, not a cut).
  [[nodiscard]] bool heldByTowel() const { return _towel; }
  void SetScisors();
  void SetHairGrow();
  void SetPhoto();
  void SetShower();

  // Colour row of the sprite table for a colour number 0..7 (colour 7 sits in row 4).
  static int ColourRow(int colour);

  void Inspect(eng::Inspector& out) override;

 private:
  [[nodiscard]] const std::vector<eng::SpriteRef>* Table(int curl) const;
  void ShowSprite(int colour, int pos, int curl);
  void AimAt(eng::Vec3 target);
  void ShowerLayering();
  [[nodiscard]] float StrandLength() const;
  void SetStrandLength(float y);
  [[nodiscard]] float OwnLength() const;
  void SetOwnLength(float y);
  [[nodiscard]] int ColourNumber() const;  // colour layer - 10

  eng::Ref<eng::Component> hairAnim_;  // the strand's dryer effect, once found
};
