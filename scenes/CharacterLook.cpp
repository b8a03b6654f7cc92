#include "scenes/CharacterLook.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "dressup/BlushesController.h"
#include "dressup/EyeShadowController.h"
#include "dressup/LashesController.h"
#include "dressup/LipstickController.h"
#include "dressup/Scene_Manager.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/MainController.h"
#include "salon/ScreenScaleSprites.h"
#include "salon/hair/BackHairColour.h"
#include "salon/hair/BackHairCut.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairLocks.h"
#include "salon/hair/HairTest.h"
#include "salon/tools/stroke/ComdPos.h"
#include "scenes/Art.h"

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr const char* kRig = "Character";
constexpr const char* kHead = "Character/Tilt/Head";
constexpr const char* kHairRoot = "Character/Tilt/Head/Hair";
constexpr const char* kLockParticles = "HairParticles";
constexpr const char* kLockTemplate = "Prefabs/HairLock";
constexpr const char* kBitsTemplate = "Prefabs/HairBits";
constexpr const char* kController = "Character";
// The head turns about the neck, this high above the character's origin ("Tilt").
constexpr float kNeckY = 0.9F;

Vec2 Num2(const nlohmann::json& j) {
  return j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()
             ? Vec2{j[0].get<float>(), j[1].get<float>()}
             : Vec2{};
}

void Missing(const std::string& what) { eng::Debug::LogError("Salon: the scene file has no " + what); }

eng::SpriteRenderer* Renderer(const eng::SceneLoad& load, const std::string& path) {
  GameObject* go = load.Find(path);
  eng::SpriteRenderer* sr = go != nullptr ? go->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (sr == nullptr) Missing(path + " with a SpriteRenderer");
  return sr;
}

// The first component of each kind the character's own parts go to, in one pass over
// the file's objects. The stroke tool and the layout keep lists of the locks of their
// own (their `_hair` and `hair`), given here from the hair root's HairLocks; the rest of
// the level reads the locks from HairLocks, named in the scene file.
struct Holders {
  MainController* controller = nullptr;
  ComdPos* stroke = nullptr;
  HairTest* layout = nullptr;
  BackHairColour* colour = nullptr;
  ScreenScaleSprites* sharp = nullptr;
  LipstickController* lipstick = nullptr;
  LashesController* lashes = nullptr;
  EyeShadowController* shadow = nullptr;
  BlushesController* blush = nullptr;
  Scene_Manager* navigation = nullptr;

  explicit Holders(const eng::SceneLoad& load) {
    for (const auto& [path, go] : load.objects) {
      for (const auto& c : go->components()) {
        Take(c.get(), controller) || Take(c.get(), stroke) || Take(c.get(), layout) || Take(c.get(), colour) ||
            Take(c.get(), sharp) || Take(c.get(), lipstick) || Take(c.get(), lashes) || Take(c.get(), shadow) ||
            Take(c.get(), blush) || Take(c.get(), navigation);
      }
    }
    Check(controller);
    Check(stroke);
    Check(layout);
    Check(colour);
    Check(sharp);
    Check(lipstick);
    Check(lashes);
    Check(shadow);
    Check(blush);
    Check(navigation);
  }
  template <class T>
  static bool Take(eng::Component* c, T*& slot) {
    if (slot != nullptr || typeid(*c) != typeid(T)) return false;
    slot = static_cast<T*>(c);
    return true;
  }
  template <class T>
  static void Check(T* slot) {
    if (slot == nullptr) Missing("component " + eng::ComponentTypes::ShortTypeName(typeid(T)));
  }
};

// The character's controller: the file's, with the head's moves made about this
// character's own head height (the file gives them as offsets from it).
eng::ControllerRef ControllerFor(const eng::ResourceStore& resources, const std::string& character, float headY) {
  const std::string name = std::string(kController) + " (" + character + ")";
  if (eng::ControllerRef known = eng::LoadController(resources, name)) {
    if (!known->states.empty()) return known;
  }
  std::string error;
  eng::ControllerRef base = eng::LoadController(resources, kController, &error);
  if (!base) {
    eng::Debug::LogError("Salon: " + error);
    return nullptr;
  }
  auto own = std::make_shared<eng::AnimatorController>(*base);
  own->name = name;
  for (auto& state : own->states) {
    if (!state.clip) continue;
    auto clip = std::make_shared<eng::AnimationClip>(*state.clip);
    for (auto& curve : clip->curves) {
      if (curve.path != "Tilt/Head" || curve.property != eng::AnimProperty::LocalPositionY) continue;
      for (auto& key : curve.curve.keys) key.value = headY + key.value;
    }
    state.clip = std::move(clip);
  }
  eng::RegisterController(own);
  return own;
}

// j[key], or null when j is not an object or has no such key.
const nlohmann::json& Key(const nlohmann::json& j, const char* key) {
  static const nlohmann::json kNone;
  if (!j.is_object()) return kNone;
  auto it = j.find(key);
  return it != j.end() ? *it : kNone;
}

std::vector<eng::SpriteRef> Sprites(Art& art, const nlohmann::json& names) {
  std::vector<eng::SpriteRef> out;
  if (!names.is_array()) return out;
  for (const auto& n : names) out.push_back(art.Sprite(n.is_string() ? n.get<std::string>() : std::string()));
  return out;
}

// Her make-up and accessories on the rig: each kind's renderers (a pair: the character's
// right, the selectors' "_R", at the viewer's left) and where her art puts them
// (characters.<Name>.dressUp: relative to her head, the necklace to her).
struct DressUpPiece {
  const char* kind = nullptr;
  const char* right = nullptr;  // or the one renderer
  const char* left = nullptr;
  bool onBody = false;  // placed relative to the character, under the body
};
constexpr DressUpPiece kDressUpPieces[] = {
    {"lipstick", "Character/Tilt/Head/Lipstick", nullptr},
    {"lashes", "Character/Tilt/Head/LashesR", "Character/Tilt/Head/LashesL"},
    {"eyeShadow", "Character/Tilt/Head/EyeShadowR", "Character/Tilt/Head/EyeShadowL"},
    {"blush", "Character/Tilt/Head/BlushR", "Character/Tilt/Head/BlushL"},
    {"earrings", "Character/Tilt/Head/EarringR", "Character/Tilt/Head/EarringL"},
    {"hat", "Character/Tilt/Head/Hat", nullptr},
    {"glasses", "Character/Tilt/Head/Glasses", nullptr},
    // Relative to the character: the body does not lean with the head.
    {"necklace", "Character/Body/Necklace", nullptr, true},
};

void DressUp(const eng::SceneLoad& load, Art& artSet, const nlohmann::json& art, const std::string& who,
             const Holders& holders) {
  const nlohmann::json& places = Key(art, "dressUp");
  for (const DressUpPiece& piece : kDressUpPieces) {
    const nlohmann::json& p = Key(places, piece.kind);
    const bool pair = piece.left != nullptr;
    const char* needs = pair ? "\"leftAt\" and \"rightAt\"" : "\"at\"";
    if (!p.is_object() || (pair ? !p.contains("leftAt") || !p.contains("rightAt") : !p.contains("at"))) {
      eng::Debug::LogError(eng::Str("Salon: ", who, "'s art has no dressUp ", piece.kind, " with ", needs));
      continue;
    }
    const float scale = Key(p, "scale").is_number() ? Key(p, "scale").get<float>() : 1.0F;
    auto put = [&](const char* path, Vec2 at) {
      GameObject* go = load.Find(path);
      if (go == nullptr) return Missing(path);
      // The body follows its art's offset from the character.
      const eng::Transform* parent = go->transform().parent();
      const eng::Vec3 base = piece.onBody && parent != nullptr ? parent->localPosition() : eng::Vec3{};
      go->transform().SetLocalPosition({at.x - base.x, at.y - base.y, 0});
      go->transform().SetLocalScale({scale, scale, 1.0F});
    };
    // The "_R" renderer is the viewer's left.
    put(piece.right, Num2(Key(p, pair ? "leftAt" : "at")));
    if (pair) put(piece.left, Num2(Key(p, "rightAt")));
  }
  // Her own make-up sprites, by item.
  if (auto* s = holders.lipstick) s->AllLipstick_sp = Sprites(artSet, Key(Key(places, "lipstick"), "sprites"));
  if (auto* s = holders.lashes) {
    s->AllLashes_sp_R = Sprites(artSet, Key(Key(places, "lashes"), "left"));
    s->AllLashes_sp_L = Sprites(artSet, Key(Key(places, "lashes"), "right"));
  }
  if (auto* s = holders.shadow) {
    s->AllEyeShadow_sp_R = Sprites(artSet, Key(Key(places, "eyeShadow"), "left"));
    s->AllEyeShadow_sp_L = Sprites(artSet, Key(Key(places, "eyeShadow"), "right"));
  }
  if (auto* s = holders.blush) {
    s->AllBlushes_sp_R = Sprites(artSet, Key(Key(places, "blush"), "left"));
    s->AllBlushes_sp_L = Sprites(artSet, Key(Key(places, "blush"), "right"));
  }
}

}  // namespace

CharacterLook::CharacterLook(eng::Engine& engine, Art& art, CharacterData character)
    : engine_(engine), art_(art), ch_(std::move(character)) {}

void CharacterLook::Created(GameObject& go, const std::string& path) {
  if (path == kHead) {
    BackPieces(go);
  } else if (path == kHairRoot) {
    Locks(go);
  } else if (path == kLockParticles) {
    LockParticles(go);
  }
}

void CharacterLook::BackPieces(GameObject& head) {
  const int startColour = ch_.locks.front().colour;
  const nlohmann::json& cuts = art_.manifest()["characters"][ch_.art]["backHairCuts"];
  const bool halves = cuts.is_object() && cuts["left"].is_array() && !cuts["left"].empty() &&
                      cuts["right"].is_array() && cuts["right"].size() == cuts["left"].size();
  auto place = [&](const std::string& name, const HairPieceData& p, const std::string& prefix) {
    GameObject& go = engine_.CreateObject(name, &head.transform());
    go.transform().SetLocalPosition({p.x, p.y, 0});
    auto& sr = go.AddComponent<eng::SpriteRenderer>();
    sr.sprite = art_.Sprite(prefix + std::to_string(startColour));
    sr.SetSortingLayerName("Character");
    sr.sortingOrder = p.order;
    return &sr;
  };
  for (std::size_t i = 0; i < ch_.backHair.size(); ++i) {
    const HairPieceData& p = ch_.backHair[i];
    if (i == 0 && halves) {
      halves_.push_back(place(p.name + "Left", p, cuts["left"][0].get<std::string>()));
      halves_.push_back(place(p.name + "Right", p, cuts["right"][0].get<std::string>()));
      continue;
    }
    backPieces_.push_back(place(p.name, p, p.spritePrefix));
    backPrefixes_.push_back(p.spritePrefix);
  }
  wholeBackPieces_ = backPieces_.size();
  if (ch_.hairCap) {
    backPieces_.push_back(place(ch_.hairCap->name, *ch_.hairCap, ch_.hairCap->spritePrefix));
    backPrefixes_.push_back(ch_.hairCap->spritePrefix);
  }
}

void CharacterLook::Locks(GameObject& hairRoot) {
  hairLocks_ = hairRoot.GetComponent<HairLocks>();
  if (hairLocks_ == nullptr) {
    Missing(std::string("HairLocks on ") + kHairRoot);
    hairLocks_ = &hairRoot.AddComponent<HairLocks>();
  }
  eng::PrefabRef lock = engine_.resources().LoadPrefab(kLockTemplate);
  if (!lock) return Missing(std::string("template ") + kLockTemplate);
  std::vector<eng::SpriteRef> tables[3] = {art_.LockTable(0), art_.LockTable(1), art_.LockTable(2)};
  static constexpr int kPositionIds[3] = {1, 7, 9};  // the sprite ids of positions 0, 1, 2
  for (const LockData& d : ch_.locks) {
    GameObject& go = engine_.Instantiate(*lock, &hairRoot.transform());
    go.name = d.name;
    go.SetLayer(MainController::kFirstHairLayer + d.colour);
    go.transform().SetLocalPosition({d.x, d.y, 0});
    go.transform().SetLocalRotationZ(d.rotation);
    go.transform().SetLocalScale({1.0F, d.length, 1.0F});
    auto* hair = go.GetComponent<Hair>();
    if (hair == nullptr) return Missing(std::string("Hair on ") + kLockTemplate);
    const auto& table = tables[d.curl];
    const auto entry = static_cast<std::size_t>(art_.TableEntry(d.colour, d.position));
    if (eng::SpriteRenderer* sr = hair->_sprietRendereHair.get()) {
      sr->sprite = entry < table.size() ? table[entry] : art_.Sprite("missing_lock");
    }
    // The sprite tables are the art's (its hairLocks.tables), shared by every lock.
    hair->_spriteHair_0 = tables[0];
    hair->_spriteHair_1 = tables[1];
    hair->_spriteHair_2 = tables[2];
    hair->_HairStyle = d.style;
    hair->SetSpriteHair(kPositionIds[d.position]);
    locks_.push_back(hair);
    hairLocks_->locks.emplace_back(*hair);
  }
}

void CharacterLook::LockParticles(GameObject& root) {
  eng::PrefabRef bits = engine_.resources().LoadPrefab(kBitsTemplate);
  if (!bits) return Missing(std::string("template ") + kBitsTemplate);
  for (const LockData& d : ch_.locks) {
    GameObject& go = engine_.Instantiate(*bits, &root.transform());
    go.name = d.name + "Par";
    lockParticles_.push_back(&go);
  }
}

void CharacterLook::Apply(const eng::SceneLoad& load) {
  const nlohmann::json& art = art_.manifest()["characters"][ch_.art];
  const Vec2 at = Num2(art["position"]);
  const Vec2 head = Num2(art["head"]);
  GameObject* rig = load.Find(kRig);
  if (rig == nullptr) return Missing(kRig);

  // The character and the chair she sits on; the upper body turns at the neck.
  rig->name = ch_.name;
  rig->transform().SetLocalPosition({at.x, at.y, 0});
  bool body = false;
  bool neck = false;
  for (const auto& p : art["pieces"]) {
    const std::string sprite = p.value("sprite", "");
    const int order = p.value("order", 0);
    const eng::Vec3 offset{p.value("x", 0.0F), p.value("y", 0.0F), 0};
    if (sprite == "chair") {
      if (GameObject* chair = load.Find("Chair"))
        chair->transform().SetLocalPosition({at.x + offset.x, at.y + offset.y, 0});
      continue;
    }
    if (order == 1 || order == 9 || order >= 4) continue;  // hair and head parts: below
    const bool isBody = order == 3;
    if ((isBody && body) || (!isBody && neck)) continue;  // one of each in the rig
    (isBody ? body : neck) = true;
    if (eng::SpriteRenderer* sr = Renderer(load, std::string(kRig) + (isBody ? "/Body" : "/Neck"))) {
      sr->transform().SetLocalPosition(offset);
      sr->sprite = art_.Sprite(sprite);
      sr->sortingOrder = order;
    }
  }
  if (GameObject* h = load.Find(kHead)) h->transform().SetLocalPosition({head.x, head.y - kNeckY, 0});
  std::string lower = ch_.art;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (auto* sr = Renderer(load, std::string(kHead) + "/HeadShape")) sr->sprite = art_.Sprite(lower + "_head");
  const std::string firstFace = art["expressions"].empty() ? std::string() : art["expressions"][0].get<std::string>();
  eng::SpriteRenderer* face = Renderer(load, std::string(kHead) + "/Face");
  if (face != nullptr) face->sprite = art_.Sprite(firstFace);

  // Eyes: each eye's container sits at the character's origin, so a pupil's local place
  // is its place relative to the character (the pupils look at the finger from there).
  const auto& f = art["face"];
  const auto& orders = f["orders"];
  for (const auto& [eye, side] : {std::pair{"LEyes", "left"}, std::pair{"REyes", "right"}}) {
    const std::string root = std::string(kHead) + "/" + eye;
    if (GameObject* e = load.Find(root)) e->transform().SetLocalPosition({-head.x, -head.y, 0});
    const std::string s = side;
    for (const auto& [part, key, sprite, order] :
         {std::tuple{"EyeWhite", s + "Eye", "eyeWhite", orders.value("eyeWhite", 6)},
          std::tuple{"Pupil", s + "Pupil", "pupil", orders.value("pupil", 7)},
          std::tuple{"Eyelid", s + "Eyelid", "eyelid", orders.value("eyelid", 8)}}) {
      if (auto* sr = Renderer(load, root + "/" + part)) {
        const Vec2 p = head + Num2(f[key]);
        sr->transform().SetLocalPosition({p.x, p.y, 0});
        sr->sprite = art_.Sprite(f.value(sprite, ""));
        sr->sortingOrder = order;
      }
    }
  }
  for (const auto& [lash, key, sprite] :
       {std::tuple{"LeftEyeLash", "leftLash", "lashLeft"}, std::tuple{"RightEyelash", "rightLash", "lashRight"}}) {
    if (auto* sr = Renderer(load, std::string(kHead) + "/" + lash)) {
      const Vec2 p = Num2(f[key]);
      sr->transform().SetLocalPosition({p.x, p.y, 0});
      sr->sprite = art_.Sprite(f.value(sprite, ""));
      sr->sortingOrder = orders.value("lash", 8);
    }
  }
  if (auto* animator = rig->GetComponent<eng::Animator>()) {
    animator->runtimeAnimatorController = ControllerFor(engine_.resources(), ch_.name, head.y - kNeckY);
  }

  // The controller: the character's faces and name; the celebrations above her head and
  // the dryer's centre at it.
  const Holders holders(load);
  if (auto* mc = holders.controller) {
    mc->AllExpressions_sp.clear();
    for (const auto& name : art["expressions"]) mc->AllExpressions_sp.push_back(art_.Sprite(name.get<std::string>()));
    mc->EyeBlink = art_.Sprite(art.value("eyeBlink", ""));
    mc->CharacterName = ch_.name;
  }
  // Her level's restart reports her name, as its stage steps do.
  if (auto* nav = holders.navigation) nav->SceneName = ch_.name;
  for (const char* burst : {"Celebration0", "Celebration1"}) {
    if (GameObject* go = load.Find(burst)) go->transform().SetLocalPosition({0, head.y + 1.0F, 0});
  }
  if (GameObject* centre = load.Find("BlowCentre")) centre->transform().SetLocalPosition({head.x, head.y, 0});

  DressUp(load, art_, art, ch_.name, holders);

  // The hair: the locks' particles, the stroke tool's and the layout's lists of them, the
  // layout text, the back-hair colour.
  for (std::size_t i = 0; i < locks_.size() && i < lockParticles_.size(); ++i) {
    locks_[i]->HairPar = *lockParticles_[i]->GetComponent<eng::ParticleSystem>();
  }
  if (auto* stroke = holders.stroke; stroke != nullptr && hairLocks_ != nullptr) stroke->_hair = hairLocks_->locks;
  if (auto* layout = holders.layout) {
    layout->hair.clear();
    for (Hair* h : locks_) layout->hair.emplace_back(h->gameObject());
    layout->hairInfo.name = ch_.layoutPath;
    // The look's copy of the text goes to the layout (a long text: not copied again); a
    // second build reads the file.
    std::optional<std::string> text = std::exchange(ch_.layoutText, std::nullopt);
    if (!text) text = engine_.resources().LoadText(ch_.layoutPath);
    if (text) {
      layout->hairInfo.text = std::move(*text);
    } else {
      eng::Debug::LogError(eng::Str("Salon: no hair layout ", engine_.resources().AssetPath(ch_.layoutPath)));
    }
  }
  if (auto* colour = holders.colour) {
    colour->pieces.clear();
    for (std::size_t i = 0; i < backPieces_.size(); ++i) colour->pieces.push_back({*backPieces_[i], backPrefixes_[i]});
    colour->colour = ch_.locks.front().colour;
  }
  // The halved back hair is as short as the locks over each half.
  if (auto* colour = holders.colour; colour != nullptr && halves_.size() == 2) {
    const nlohmann::json& cuts = art["backHairCuts"];
    auto& cut = colour->gameObject().AddComponent<BackHairCut>();
    cut.colour = *colour;
    for (const auto& b : cuts["bottoms"]) cut.bottoms.push_back(b.get<float>());
    for (const char* side : {"left", "right"}) {
      BackHairCut::Side s;
      s.renderer = *halves_[cut.sides.size()];
      for (const auto& prefix : cuts[side]) s.cuts.push_back(prefix.get<std::string>());
      const bool left = std::string(side) == "left";
      for (Hair* h : locks_) {
        if ((h->transform().localPosition().x < 0.0F) == left) s.locks.emplace_back(*h);
      }
      cut.sides.push_back(std::move(s));
    }
  }
  // The back hair is drawn from screen-scale copies too: the back pieces after the
  // neck, the cap at the end, as the rig lists its still sprites.
  if (auto* sharp = holders.sharp) {
    auto place = sharp->renderers.begin();
    for (auto it = sharp->renderers.begin(); it != sharp->renderers.end(); ++it) {
      if (it->get() != nullptr && it->get()->gameObject().name == "Neck") place = it + 1;
    }
    std::vector<eng::Ref<eng::SpriteRenderer>> back;
    for (eng::SpriteRenderer* half : halves_) back.emplace_back(*half);
    for (std::size_t i = 0; i < wholeBackPieces_; ++i) back.emplace_back(*backPieces_[i]);
    sharp->renderers.insert(place, back.begin(), back.end());
    for (std::size_t i = wholeBackPieces_; i < backPieces_.size(); ++i) sharp->renderers.emplace_back(*backPieces_[i]);
  }
}
