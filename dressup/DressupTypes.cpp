#include "dressup/DressupTypes.h"

#include "dressup/CharAnim.h"
#include "dressup/EyeBlinkBoy.h"
#include "dressup/EyeLensMovement.h"
#include "dressup/HairAnim.h"
#include "dressup/SettingPanel.h"
#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"

void RegisterDressupTypes() {
  using eng::ComponentTypes;
  ComponentTypes::Add<CharAnim>();
  ComponentTypes::Add<EyeBlinkBoy>();
  ComponentTypes::Add<EyeLensMovement>();
  ComponentTypes::Add<HairAnim>();
  ComponentTypes::Add<SettingPanel>();
  ComponentTypes::Add<SoundManagerObj>();
}
