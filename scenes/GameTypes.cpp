#include "scenes/GameTypes.h"

#include "dressup/DressupTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "salon/SalonTypes.h"
#include "scenes/BackHairColour.h"
#include "scenes/BackHairCut.h"
#include "scenes/BackgroundSlide.h"
#include "scenes/BlinkTogether.h"
#include "scenes/CelebrationBurst.h"
#include "scenes/DryerPose.h"
#include "scenes/RestPlace.h"
#include "scenes/LevelBanner.h"
#include "scenes/PhotoFit.h"
#include "scenes/RestartLevel.h"
#include "scenes/ScreenScaleSprites.h"
#include "scenes/ShowerFollow.h"
#include "scenes/ShowerHose.h"
#include "scenes/ShowerSpray.h"
#include "scenes/SplashAfterConsent.h"
#include "scenes/SprayBurst.h"
#include "scenes/StageTools.h"
#include "scenes/StrokeToolLook.h"
#include "scenes/ThemeBackdrop.h"
#include "scenes/ToolCursorLook.h"
#include "scenes/ToolTray.h"
#include "scenes/TowelTool.h"
#include "scenes/WetHair.h"
#include "startup/StartupTypes.h"
#include "tools/ToolTypes.h"

void RegisterGameTypes() {
  using eng::ComponentTypes;
  RegisterStartupTypes();
  RegisterSalonTypes();
  RegisterToolTypes();
  RegisterDressupTypes();
  ComponentTypes::Add<BackHairColour>();
  ComponentTypes::Add<BackHairCut>();
  ComponentTypes::Add<BackgroundSlide>();
  ComponentTypes::Add<BlinkTogether>();
  ComponentTypes::Add<CelebrationBurst>();
  ComponentTypes::Add<DryerPose>();
  ComponentTypes::Add<RestPlace>();
  ComponentTypes::Add<LevelBanner>();
  ComponentTypes::Add<PhotoFit>();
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
