/*
 * Makes the dress-up component classes known to the engine's type registry, one Add for each
 * class. The registration is by C++ type alone: no name, order or option is passed here. Selectors
 * that offer button operations and plain animations without any go through the same call.
 */
#include "dressup/DressupTypes.h"

#include "dressup/AlbumView.h"
#include "dressup/AnimButton.h"
#include "dressup/BlushesController.h"
#include "dressup/BtnAnim.h"
#include "dressup/CharAnim.h"
#include "dressup/EarRingsController.h"
#include "dressup/EyeBlinkBoy.h"
#include "dressup/EyeLensMovement.h"
#include "dressup/EyeShadowController.h"
#include "dressup/GlassesController.h"
#include "dressup/HairAnim.h"
#include "dressup/HandIndi.h"
#include "dressup/HatsController.h"
#include "dressup/LashesController.h"
#include "dressup/LipstickController.h"
#include "dressup/LoadingAnimation.h"
#include "dressup/NecklessController.h"
#include "dressup/ObjEnable.h"
#include "dressup/Rotatebutton.h"
#include "dressup/ScaleButton.h"
#include "dressup/Scene_Manager.h"
#include "dressup/SettingPanel.h"
#include "dressup/SoundManagerObj.h"
#include "dressup/SplashObj.h"
#include "dressup/StarParticle.h"
#include "dressup/TableImg.h"
#include "dressup/ThemeSelectonController.h"
#include "dressup/Tutorial.h"
#include "dressup/TutorialCheck.h"
#include "dressup/Unlocking.h"
#include "platform/engine/ComponentTypes.h"

// There is no guard against a second call: it simply runs each Add again, so it relies on Add
// accepting a type it already has.
void RegisterDressupTypes() {
  using eng::ComponentTypes;
  // A new component needs both its header above and a line here, since Add is instantiated with
  // the class itself. The list is kept in alphabetical order, matching the includes, which makes a
  // missing entry easy to spot.
  ComponentTypes::Add<AlbumView>();
  ComponentTypes::Add<AnimButton>();
  ComponentTypes::Add<BlushesController>();
  ComponentTypes::Add<BtnAnim>();
  ComponentTypes::Add<CharAnim>();
  ComponentTypes::Add<EarRingsController>();
  ComponentTypes::Add<EyeBlinkBoy>();
  ComponentTypes::Add<EyeLensMovement>();
  ComponentTypes::Add<EyeShadowController>();
  ComponentTypes::Add<GlassesController>();
  ComponentTypes::Add<HairAnim>();
  ComponentTypes::Add<HandIndi>();
  ComponentTypes::Add<HatsController>();
  ComponentTypes::Add<LashesController>();
  ComponentTypes::Add<LipstickController>();
  ComponentTypes::Add<LoadingAnimation>();
  ComponentTypes::Add<NecklessController>();
  ComponentTypes::Add<ObjEnable>();
  ComponentTypes::Add<Rotatebutton>();
  ComponentTypes::Add<ScaleButton>();
  ComponentTypes::Add<Scene_Manager>();
  ComponentTypes::Add<SettingPanel>();
  ComponentTypes::Add<SoundManagerObj>();
  ComponentTypes::Add<SplashObj>();
  ComponentTypes::Add<StarParticle>();
  ComponentTypes::Add<TableImg>();
  ComponentTypes::Add<ThemeSelectonController>();
  ComponentTypes::Add<Tutorial>();
  ComponentTypes::Add<TutorialCheck>();
  ComponentTypes::Add<Unlocking>();
}
