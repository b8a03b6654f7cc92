#pragma once
// The finger cursor of the particle tools (colour spray, dryer, curlers, straightener)
// and of the scissors trail. It follows the held pointer, runs the tool's particles in
// the tool's colour, and parks itself aside on release. It also owns the game's one
// hair colour palette, HairColors: entry i is hair colour number i (the locks colour
// their cut-hair particles from it). The last created cursor is `_Instance`.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace eng {
class GameObject;
}

class FingerMove : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> Pars;  // 0 colour spray, 1 dryer air, 2 curler steam
  eng::PrefabRef TrailTemplate;                     // the scissors / trimmer trail
  eng::Ref<eng::Camera> cam;
  std::vector<eng::Color> HairColors;  // the palette, by hair colour number
  eng::Ref<eng::GameObject> obbjj;     // the trail made last
  static inline eng::Ref<FingerMove> _Instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
