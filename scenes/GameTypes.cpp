/*
 * Registers component types with the engine in one call: first the groups that have a Register
 * function of their own, then the types that are added here one by one. Registering the selection
 * scene runs it once, and the salon's Build runs it before each load of its scene file, so it is
 * called repeatedly within a run.
 */
#include "scenes/GameTypes.h"

#include "dressup/DressupTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "salon/BackgroundSlide.h"
#include "salon/BlinkTogether.h"
#include "salon/LevelBanner.h"
#include "salon/RestartLevel.h"
#include "salon/SalonTypes.h"
#include "salon/ScreenScaleSprites.h"
#include "salon/StageTools.h"
#include "salon/ThemeBackdrop.h"
#include "salon/ToolTray.h"
#include "salon/hair/BackHairColour.h"
#include "salon/hair/BackHairCut.h"
#include "salon/hair/HairLocks.h"
#include "salon/hair/WetHair.h"
#include "salon/photo/CelebrationBurst.h"
#include "salon/photo/PhotoFit.h"
#include "salon/tools/ToolTypes.h"
#include "salon/tools/cursor/DryerPose.h"
#include "salon/tools/cursor/ToolCursorLook.h"
#include "salon/tools/shower/ShowerFollow.h"
#include "salon/tools/shower/ShowerHose.h"
#include "salon/tools/shower/ShowerSpray.h"
#include "salon/tools/shower/SprayBurst.h"
#include "salon/tools/sponge/RestPlace.h"
#include "salon/tools/stroke/StrokeToolLook.h"
#include "salon/tools/towel/TowelTool.h"
#include "scenes/SplashAfterConsent.h"
#include "startup/StartupTypes.h"

void RegisterGameTypes() {
  using eng::ComponentTypes;
  // Runs again each time a level is built, so whatever these four functions do must stand being
  // repeated, as must each Add below.
  RegisterStartupTypes();
  RegisterSalonTypes();
  RegisterToolTypes();
  RegisterDressupTypes();
  // Each type is named as a template argument, so a new entry here also needs its header among the
  // includes above. A type that one of the four functions above already adds needs no line of its
  // own.
  ComponentTypes::Add<BackHairColour>();
  ComponentTypes::Add<BackHairCut>();
  ComponentTypes::Add<BackgroundSlide>();
  ComponentTypes::Add<BlinkTogether>();
  ComponentTypes::Add<CelebrationBurst>();
  ComponentTypes::Add<DryerPose>();
  ComponentTypes::Add<RestPlace>();
  ComponentTypes::Add<LevelBanner>();
  ComponentTypes::Add<PhotoFit>();
  ComponentTypes::Add<HairLocks>();
  ComponentTypes::Add<RestartLevel>();
  ComponentTypes::Add<ScreenScaleSprites>();
  ComponentTypes::Add<ShowerFollow>();
  ComponentTypes::Add<ShowerHose>();
  ComponentTypes::Add<ShowerSpray>();
  ComponentTypes::Add<SplashAfterConsent>();
  ComponentTypes::Add<SprayBurst>();
  ComponentTypes::Add<StageTools>();
  ComponentTypes::Add<StrokeToolLook>();
  ComponentTypes::Add<ThemeBackdrop>();
  ComponentTypes::Add<ToolCursorLook>();
  ComponentTypes::Add<ToolTray>();
  ComponentTypes::Add<TowelTool>();
  ComponentTypes::Add<WetHair>();
}
