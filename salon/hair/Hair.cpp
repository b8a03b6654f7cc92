/*
 * Drives one lock through two vertical scales, its own and the strand's, plus a rotation and a
 * drawing order. Tool calls either change these at once or set flags, which Update turns into
 * pulls toward the comb or the pointer on later frames. leng, LengthBlower and _HairLength hold
 * lengths to return to after a stretch, so cutting and growing write both leng and LengthBlower.
 * StartGame must capture scales and rotation before SetHaire restores them. Between tools, the
 * colour travels as the object's layer and the style as _HairStyle.
 */
#include "salon/hair/Hair.h"

#include <cmath>

#include "dressup/HairAnim.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "salon/MainController.h"
#include "salon/tools/cursor/FingerMove.h"

namespace {

constexpr float kAimEpsilon = 0.00001F;

// The shared pointer position; (0, 0) while no controller or character is set up.
eng::Vec2 Pointer() {
  MainController* mc = MainController::instance.get();
  if (mc == nullptr) return {};
  CharacterAnimation* ca = mc->_CharacterAnimation.get();
  return ca != nullptr ? ca->mouseWorldPos.xy() : eng::Vec2{};
}

eng::Vec3 Normalized(eng::Vec3 v) {
  float len = v.Length();
  return len > kAimEpsilon ? v / len : eng::Vec3{};
}

// Entry `index` of a style or face array, or null when the scene gave too few.
eng::SpriteRef Entry(const std::vector<eng::SpriteRef>& sprites, int index, const char* what) {
  if (index >= 0 && index < static_cast<int>(sprites.size())) return sprites[static_cast<std::size_t>(index)];
  eng::Debug::LogWarning(eng::Str("Hair: no ", what, " sprite for colour ", index));
  return nullptr;
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------

void Hair::Awake() {
  if (!Instance) Instance = this;
}

// The scales found now become the rest lengths, so a pose applied later has to refresh leng
// itself, as SetHaire does.
void Hair::Start() {
  leng = OwnLength();
  LengthBlower = OwnLength();
  _HairLength = StrandLength();
  Press = false;
  cam = eng::Camera::main();
  if (HairPar) HairPar->gameObject().SetActive(true);
}

void Hair::Update() {
  MainController* mc = MainController::instance.get();
  const eng::Vec2 p = Pointer();

  // Towel ease: one step in the first frame after the towel let go.
  if (_towel && !comboEnd) {
    // The step covers a share of the gap that grows with frame time: at 1/60 s it is a third, so a
    // strand of 0.4 with leng 1.0 goes to 0.6. comboEnd turns true only above leng - 0.02.
    float t = eng::Clamp01(eng::Time::deltaTime() * 20.0F);
    float strand = StrandLength();
    strand += (leng - strand) * t;
    SetStrandLength(strand);
    if (strand > leng - 0.02F) comboEnd = true;
    _towel = false;
  }
  // Comb pull.
  if (combo && comboEnd) {
    float d = eng::Distance(transform().position().xy(), _posCombo.xy());
    // Stretching ends at twice leng: with leng 1.0 a comb 1.0 away gives length 0.7, and from 2.0
    // on the last length stays while the lock still turns to the comb.
    if (d < 2.0F * leng) SetOwnLength(d * 0.5F + 0.2F);
    AimAt(_posCombo);
  }
  // Towel follow.
  if (_towel && comboEnd) {
    float d = eng::Distance(transform().position().xy(), p);
    // Same formula as for the comb, but it stretches the strand and follows the live pointer
    // instead of a stored point.
    if (d < 2.0F * leng) SetStrandLength(d * 0.5F + 0.2F);
    AimAt(eng::Vec3{p.x, p.y, 0.0F});
  }
  if (comboLayer) ComboLayer();

  // Dryer: every lock, wherever the pointer is on the screen.
  if (mc == nullptr || !mc->Blower_bool) return;
  if (!hairAnim_ && _hair) hairAnim_ = _hair->GetComponent<HairAnim>();
  if (eng::Input::GetMouseButton(0)) {
    mc->BlowerPress = true;
    worldPoint = p;
    // At -1 or lower the press still counts for the controller, but the lock is left alone.
    if (p.y > -1.0F) {
      SetHairdryer(eng::Vec3{p.x, p.y, 0.0F});
      if (hairAnim_) hairAnim_->SetEnabled(true);
    }
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    mc->BlowerPress = false;
    if (hairAnim_) hairAnim_->SetEnabled(false);
    if (mc->DryerSound) mc->DryerSound->Stop();
    eng::DeviceServices::Get().CancelVibration();
  }
}

// --- Appearance --------------------------------------------------------------------------

int Hair::ColourRow(int colour) {
  static constexpr int kRows[8] = {0, 1, 2, 3, 5, 6, 7, 4};
  return (colour >= 0 && colour < 8) ? kRows[colour] : -1;
}

const std::vector<eng::SpriteRef>* Hair::Table(int curl) const {
  switch (curl) {
    case 0:
      return &_spriteHair_0;
    case 1:
      return &_spriteHair_1;
    case 2:
      return &_spriteHair_2;
    default:
      return nullptr;
  }
}

void Hair::ShowSprite(int colour, int pos, int curl) {
  const auto* table = Table(curl);
  int row = ColourRow(colour);
  if (table == nullptr || row < 0 || pos < 0 || pos > 2) return;
  // Each row holds three positions: colour 7 at position 2 lies in row 4, so its index is 4 * 3 +
  // 2 = 14.
  std::size_t index = static_cast<std::size_t>(row) * 3 + static_cast<std::size_t>(pos);
  if (index >= table->size()) {
    eng::Debug::LogWarning(
        eng::Str("Hair ", name(), ": sprite table ", curl, " holds ", table->size(), " sprites, not 24"));
    return;
  }
  if (_sprietRendereHair) _sprietRendereHair->sprite = (*table)[index];
}

// Must run before SetHaire, which would otherwise restore scales of 0, and after layer is set,
// because the renderer and _comboLayer copy it here.
void Hair::StartGame() {
  eng::Vec3 s = transform().localScale();
  _startScale = {s.x, s.y};
  if (_hair) {
    eng::Vec3 hs = _hair->transform().localScale();
    _startScaleHair = {hs.x, hs.y};
    _xScale = hs.x;
  }
  _startRot = transform().localRotationZ();
  if (_sprietRendereHair) _sprietRendereHair->sortingOrder = layer;
  _comboLayer = layer;
}

// Ids 1, 7 and 9 select position 0, 1 and 2; another id keeps the former one. Nothing is redrawn
// until the colour or curl next changes.
void Hair::SetSpriteHair(int id) {
  switch (id) {
    case 1:
      _idHairPos = 0;
      break;
    case 7:
      _idHairPos = 1;
      break;
    case 9:
      _idHairPos = 2;
      break;
    default:
      break;
  }
}

void Hair::SetHaire(int idSprite, float /*lenj*/) {
  // With -1 here, SetColor cannot take the preset's colour for the one already shown and return
  // early.
  _idHairColor = -1;
  _idHairCurlet = -1;
  combo = false;
  comboEnd = false;
  if (_sprietRendereHair) _sprietRendereHair->sortingOrder = layer;
  transform().SetLocalScale({_startScale.x, _startScale.y, 0.0F});
  if (_hair) _hair->transform().SetLocalScale({_startScaleHair.x, _startScaleHair.y, 0.0F});
  transform().SetLocalRotationZ(_startRot);
  // Read after the strand's scale is restored, so leng is the captured length and not a stretched
  // one.
  leng = StrandLength();
  if (auto* box = GetComponent<eng::BoxCollider2D>()) {
    box->SetOffset({0.0F, 0.6F});
    box->SetSize({box->size().x, leng + 1.0F});
  }
  yLenge = 0.6F;
  // Another id ends here: the lock is reset but keeps its sprite, with colour and curl at -1.
  if (idSprite < 0 || idSprite > 5) return;

  struct Preset {
    int curl;
    int colour;
  };
  static constexpr Preset kPresets[6] = {{0, 0}, {0, 0}, {1, 4}, {0, 6}, {2, 6}, {2, 6}};
  const Preset& preset = kPresets[idSprite];
  // Set directly because SetColor draws only with a valid curl. Preset 2 at position 0 thus shows
  // table 1, row 5, index 15, and the SetCurlet below finds its value already set and returns.
  _idHairCurlet = preset.curl;
  SetColor(preset.colour);
  SetCurlet(preset.curl);
  // Preset 5 uses the same sprite as preset 4 with a strand 0.2 shorter, so leng has to be read
  // again.
  if (idSprite == 5) {
    SetStrandLength(StrandLength() - 0.2F);
    leng = StrandLength();
  }
}

// The number is stored even when curl or position is out of range and nothing is drawn, so a later
// SetCurlet can draw with it.
void Hair::SetColor(int idColor) {
  if (idColor == _idHairColor) return;
  if (idColor >= 0 && idColor <= 7 && _idHairPos >= 0 && _idHairPos <= 2 && _idHairCurlet >= 0 && _idHairCurlet <= 2) {
    ShowSprite(idColor, _idHairPos, _idHairCurlet);
  }
  _idHairColor = idColor;
}

void Hair::SetCurlet(int idCurlet) {
  if (idCurlet == _idHairCurlet) return;
  if (idCurlet >= 0 && idCurlet <= 2 && _idHairColor >= 0 && _idHairColor <= 7 && _idHairPos >= 0 && _idHairPos <= 2) {
    ShowSprite(_idHairColor, _idHairPos, idCurlet);
  }
  _idHairCurlet = idCurlet;
}

// --- Layering ----------------------------------------------------------------------------

void Hair::ChangeLayer(int idNew) {
  layer = idNew;
  if (_sprietRendereHair) _sprietRendereHair->sortingOrder = idNew;
  // Otherwise the next Update would overwrite the given layer; EndCombo leaves this flag on.
  comboLayer = false;
}

void Hair::ComboLayer() {
  posInput = Pointer();
  // Ten drawing steps per unit of distance: a lock 1.25 units away gets order 12 + 66 = 78.
  float d = 10.0F * eng::Distance(posInput, transform().position().xy());
  distsnse = d;
  if (layer <= 0) return;
  // Farther from the comb draws above nearer; re-layered locks sit at 66 and up.
  int order = static_cast<int>(d) + 66;
  if (_sprietRendereHair) _sprietRendereHair->sortingOrder = order;
  layer = order;
}

void Hair::LauerValue(int idVal) {
  if (idVal == 1) {
    if (_sprietRendereHair) _sprietRendereHair->sortingOrder = layer;
    return;
  }
  if (idVal != 0) return;
  posInput = Pointer();
  float d = 10.0F * eng::Distance(posInput, transform().position().xy());
  distsnse = d;
  // Nearer the dryer draws above farther.
  if (layer > 0) {
    // At distance 1.25 this gives 65 - 12 = 53. The result never exceeds 65, so it stays below the
    // orders ComboLayer gives.
    int order = 65 - static_cast<int>(d);
    if (_sprietRendereHair) _sprietRendereHair->sortingOrder = order;
    layer = order;
  } else if (layer < 0) {
    // layer itself is kept, so the distance comes off the same base each frame and does not add
    // up: layer -10 at 1.25 units draws at -22.
    if (_sprietRendereHair) _sprietRendereHair->sortingOrder = layer - static_cast<int>(d);
  } else {
    // Moves the lock to the positive branch for the next call; the renderer keeps its order in
    // this one.
    layer = 1;
  }
}

// --- Tools -------------------------------------------------------------------------------

void Hair::RayCa() {
  MainController* mc = MainController::instance.get();
  if (mc == nullptr) return;
  if (mc->RestartBtn) mc->RestartBtn->gameObject().SetActive(true);
  eng::SpriteRenderer* strand = _hair ? _hair->GetComponent<eng::SpriteRenderer>() : nullptr;
  auto setStrand = [strand](const eng::SpriteRef& s) {
    if (strand != nullptr && s) strand->sprite = s;
  };

  // The first flag that is set decides, so one call applies one tool at most.
  if (mc->Color_Bool) {
    mc->EyeBlinking();
    mc->DestroyBubbles();
    const std::vector<eng::SpriteRef>* styles = nullptr;
    if (_HairStyle == "Straight") {
      styles = &mc->Strght_Sps;
    } else if (_HairStyle == "Curl1") {
      styles = &mc->Curl1_Sps;
    } else if (_HairStyle == "Curl2") {
      styles = &mc->Curl2_Sps;
    }
    if (styles == nullptr) return;  // a lock without a style takes no colour
    eng::SpriteRef s = Entry(*styles, mc->HairColor_Selected, _HairStyle.c_str());
    if (!s) return;
    setStrand(s);
    // The object layer is the lock's memory of its colour: colour 3 gives layer 13, and the
    // stylers get 3 back through ColourNumber. The return above skips this when no sprite was
    // found, so layer and picture stay in step.
    gameObject().SetLayer(10 + mc->HairColor_Selected);
  } else if (mc->Curl1_bool) {
    // Styling keeps the colour by taking the same entry from another array; _HairStyle then tells
    // the colour branch which array to use.
    setStrand(Entry(mc->Curl1_Sps, ColourNumber(), "Curl1"));
    _HairStyle = "Curl1";
    mc->ExpressionChanges(1);
  } else if (mc->Curl2_bool) {
    mc->DestroyBubbles();
    setStrand(Entry(mc->Curl2_Sps, ColourNumber(), "Curl2"));
    _HairStyle = "Curl2";
    mc->ExpressionChanges(1);
  } else if (mc->Straight_bool) {
    mc->DestroyBubbles();
    setStrand(Entry(mc->Strght_Sps, ColourNumber(), "Straight"));
    _HairStyle = "Straight";
    mc->ExpressionChanges(1);
  } else if (mc->Shower_Bool) {
    // Wet hair hangs down.
    mc->EyeBlinking();
    // Stops the pulls in Update, which would turn the lock back toward comb or pointer.
    comboEnd = false;
    SetStrandLength(leng);
    transform().SetLocalRotationZ(180.0F);
    mc->DestroyBubbles();
    ShowerLayering();
  }
}

void Hair::ShowerLayering() {
  eng::Vec2 p = Pointer();
  // Re-layers only while the pointer is pressed above y = 2; otherwise the stored layer is shown
  // again. The distance runs from (p.x, 5), so the pointer's height does not matter: 2.5 units
  // give 65 - 25 = 40.
  if (layer > 1 && eng::Input::GetMouseButton(0) && p.y > 2.0F) {
    layer = 65 - static_cast<int>(10.0F * eng::Distance(eng::Vec2{p.x, 5.0F}, transform().position().xy()));
  }
  if (_sprietRendereHair) _sprietRendereHair->sortingOrder = layer;
}

void Hair::SetHairdryer(eng::Vec3 pos) {
  MainController* mc = MainController::instance.get();
  if (mc != nullptr) {
    mc->EyeBlinking();
    // Every lock asks in every drying frame; only one blow-away runs at a time.
    if (mc->BlowAwayWouldRun()) StartCoroutine(mc->BlowerDirection(pos));
  }
  // A dryer straight above gives v = (0, 1) and a half turn, so the lock points down; one to the
  // right gives 90 degrees, and the lock points left.
  eng::Vec3 v = Normalized(pos - transform().position());
  comboEnd = false;
  // The lock's up axis points away from the dryer; a dryer right on the lock leaves it
  // at angle 0 (the + 0 turns -0 into 0, which atan2 would read as a half turn).
  transform().SetRotationZ(std::atan2(v.x, -v.y + 0.0F) * eng::kRad2Deg);
  LauerValue(0);
  // Both scales return to stored lengths, which takes out a stretch left by comb or towel; a cut
  // survives because SetScisors writes it to LengthBlower.
  SetOwnLength(LengthBlower);
  SetStrandLength(_HairLength);
}

void Hair::SetComb(eng::Vec3 pos) {
  if (MainController* mc = MainController::instance.get()) {
    mc->ExpressionChanges(1);
    mc->DestroyBubbles();
  }
  // Only records the pull; Update stretches and turns the lock toward this point each frame until
  // combo or comboEnd is cleared.
  _posCombo = pos;
  combo = true;
  comboEnd = true;
  comboLayer = true;
}

void Hair::SetComb() {
  comboEnd = true;
  _towel = true;
  comboLayer = true;
}

// _towel stays set, and together with the cleared comboEnd it triggers the single ease step in the
// next Update, which then clears it.
void Hair::EndCombo() {
  combo = false;
  comboEnd = false;
  if (layer > 0 && _sprietRendereHair) _sprietRendereHair->sortingOrder = layer;
}

void Hair::EntTowel() { EndCombo(); }

void Hair::SetScisors() {
  MainController* mc = MainController::instance.get();
  if (mc != nullptr) mc->ExpressionChanges(3);
  worldPoint = Pointer();
  if (mc != nullptr) mc->DestroyBubbles();
  comboEnd = true;
  // Cuts from the rest length, not from a stretched one: leng 1.0 becomes 0.97. At 0.17 or less
  // nothing more comes off, and leng returns to 0.35 if the strand is that short too.
  if (OwnLength() > 0.17F) {
    leng -= 0.03F;
    yLenge -= 0.01F;
    if (HairPar) {
      HairPar->transform().SetPosition({worldPoint.x, worldPoint.y, 0.0F});
      FingerMove* finger = FingerMove::_Instance.get();
      int c = ColourNumber();
      if (finger != nullptr && c >= 0 && c < static_cast<int>(finger->HairColors.size())) {
        // Set before Play so that the new burst starts in the lock's colour; without a palette
        // entry the particles still play, in their former colour.
        HairPar->main.startColor = finger->HairColors[static_cast<std::size_t>(c)];
      } else {
        eng::Debug::LogWarning(eng::Str("Hair ", name(), ": no palette colour for colour layer ", c + 10));
      }
      HairPar->Play();
    }
  } else if (StrandLength() <= 0.17F) {
    leng = 0.35F;
    yLenge = 0.4F;
  }
  SetOwnLength(leng);
  LengthBlower = leng;
  SetStrandLength(_HairLength);
}

void Hair::SetHairGrow() {
  if (MainController* mc = MainController::instance.get()) {
    mc->ExpressionChanges(2);
    mc->DestroyBubbles();
  }
  // Update would overwrite the grown length while comb or towel holds the lock, so both holds end
  // first.
  _towel = false;
  combo = false;
  comboEnd = true;
  // Growth starts from the length now shown and stops once it has reached 1.5: 1.45 still becomes
  // 1.53, and 1.53 stays.
  leng = OwnLength();
  if (_sprietRendereHair && !_sprietRendereHair->enabled()) _sprietRendereHair->SetEnabled(true);
  if (leng < 1.5F) {
    leng += 0.08F;
    yLenge += 0.01F;
  }
  SetOwnLength(leng);
  LengthBlower = leng;
  SetStrandLength(_HairLength);
}

void Hair::SetPhoto() {
  eng::Debug::LogError("SetPhoto");
  if (MainController* mc = MainController::instance.get()) mc->ExpressionChanges(2);
  auto* box = GetComponent<eng::BoxCollider2D>();
  // Shortens the strand, where the scissors shorten the lock's own scale: with strand and leng at
  // 1.0 it leaves 0.8 and a collider 1.8 high. At 0.65 or less the strand is set to 0.65.
  if (StrandLength() > 0.65F) {
    leng -= 0.2F;
    yLenge -= 0.1F;
    if (box != nullptr) box->SetOffset({0.0F, yLenge});
  } else {
    leng = 0.65F;
    if (box != nullptr) box->SetOffset({0.0F, 0.3F});
  }
  SetStrandLength(leng);
  if (box != nullptr) box->SetSize({box->size().x, leng + 1.0F});
}

void Hair::SetShower() {
  comboEnd = false;
  SetStrandLength(leng);
  transform().SetRotationZ(180.0F);
  ShowerLayering();
}

// --- Helpers -----------------------------------------------------------------------------

void Hair::AimAt(eng::Vec3 target) {
  // A target to the right gives v = (1, 0) and -90 degrees, which points the up axis right; a
  // target on the lock gives a zero vector and angle 0.
  eng::Vec3 v = Normalized(target - transform().position());
  // The lock's up axis points at the target.
  transform().SetRotationZ(std::atan2(-v.x, v.y) * eng::kRad2Deg);
}

// Without a strand the length reads as 0 and SetStrandLength does nothing.
float Hair::StrandLength() const { return _hair ? _hair->transform().localScale().y : 0.0F; }

void Hair::SetStrandLength(float y) {
  if (!_hair) return;
  eng::Vec3 s = _hair->transform().localScale();
  _hair->transform().SetLocalScale({s.x, y, 0.0F});
}

float Hair::OwnLength() const { return transform().localScale().y; }

void Hair::SetOwnLength(float y) {
  eng::Vec3 s = transform().localScale();
  transform().SetLocalScale({s.x, y, 0.0F});
}

// Negative for an object layer under 10, so users of the number check its range before indexing.
int Hair::ColourNumber() const { return gameObject().layer() - 10; }

void Hair::Inspect(eng::Inspector& out) {
  out("_sprietRendereHair", _sprietRendereHair)("_spriteHair_0", _spriteHair_0);
  out("_spriteHair_1", _spriteHair_1)("_spriteHair_2", _spriteHair_2)("_hair", _hair)("_startScale", _startScale)(
      "_startScaleHair", _startScaleHair);
  out("_startRot", _startRot)("_xScale", _xScale)("_timeCount", _timeCount)("leng", leng)("combo", combo);
  out("comboEnd", comboEnd)("_towel", _towel)("_posCombo", _posCombo)("posInput", posInput)("distsnse", distsnse);
  out("_idHairPos", _idHairPos)("_idHairColor", _idHairColor)("_idHairCurlet", _idHairCurlet)("layer", layer);
  out("comboLayer", comboLayer)("yLenge", yLenge)("_comboLayer", _comboLayer)("used", used);
  out("_HairStyle", _HairStyle)("HairPar", HairPar)("Instance", std::as_const(Instance))("Press", Press);
  out("LengthBlower", LengthBlower)("_HairLength", _HairLength)("cam", cam)("worldPoint", worldPoint);
}
