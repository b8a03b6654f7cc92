/*
 * Holds the state of a level: the tool in hand, the stage, the face and the foam. A tool button
 * clears the old tool, raises its own flag and then calls SendChanges, which tells listeners only
 * what differs from the last time. Stage buttons put the tools down, move cont by one, switch the
 * stage's container and slide the background. The foam routines share spawnedObjects, with
 * DestroyOneTime and ok as their gates. Update silences the tools on release and polls for
 * changes.
 */
#include "salon/MainController.h"

#include <functional>

#include "dressup/SoundManagerObj.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTweens.h"
#include "startup/LoadingAd.h"

namespace {

// cont runs from 0 to this value, which makes eight stages.
constexpr int kLastStage = 7;
constexpr float kBgStep = 20.0F;  // canvas units the background slides per stage

// The helpers here accept an unset reference, so a scene that leaves a field empty loses just that
// effect.
void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Stop(const eng::Ref<eng::AudioSource>& s) {
  if (s) s->Stop();
}

eng::Animator* AnimatorOf(eng::GameObject* go) { return go != nullptr ? go->GetComponent<eng::Animator>() : nullptr; }

// The loading screen lives in the first scene; a level opened on its own (a developer
// run) has none, and then the paced ads and stage reports are left out.
LoadingAd* Loading() {
  LoadingAd* loading = LoadingAd::_instance.get();
  if (loading == nullptr) eng::Debug::LogWarning("MainController: no loading screen, nothing reported or shown");
  return loading;
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------

void MainController::Awake() {
  // The first live controller stays registered; one in a newly loaded level takes over
  // because the old one went with its scene.
  if (!instance) instance = this;
  // Done by each controller that awakes, even when another one is already registered as instance.
  IgnoreHairLayerContacts();
}

void MainController::IgnoreHairLayerContacts() {
  // Lock colliders are triggers, and any trigger pair reports contacts: without this
  // every pair of the level's overlapping locks would be a contact at every step.
  for (int a = kFirstHairLayer; a <= kLastHairLayer; ++a) {
    // b starts at a, so a layer is also paired with itself and no pair is visited twice; three
    // layers would take six calls.
    for (int b = a; b <= kLastHairLayer; ++b) eng::Physics2D::IgnoreLayerCollision(a, b, true);
  }
}

void MainController::Start() {
  cont = 0;
  colorNu = 0;
  SoundCount = 0;
  moving = false;
  onetime = true;
  // Also advances SoundCount, so it stands at 1, not 0, once Start is over.
  Bool_False();
  BlowerPress = false;
  SetActive(REyes, true);
  SetActive(LEyes, true);
  if (RestartBtn) RestartBtn->gameObject().SetActive(false);
  // SlideBackground measures every stage's place from this x, so it has to be taken before the
  // first slide.
  if (_Bg) _BgStartX = _Bg->anchoredPosition.x;
}

void MainController::Update() {
  // Lifting the finger silences every tool; the tool itself stays selected.
  if (eng::Input::GetMouseButtonUp(0)) {
    StopToolSounds();
    BlowerPress = false;
  }
  // Tells the release handled above in the same frame, and picks up flags that were changed
  // without a call to SendChanges.
  SendChanges();
}

// --- Signals -----------------------------------------------------------------------------

std::uint32_t MainController::ToolState() const {
  // Packs the 13 flags into one number, the first at bit 12 and Comb_Bool at bit 0. Color_Bool
  // lands on bit 2, and the colour's low eight bits go to bits 16 to 23, clear of the flags:
  // colour 3 gives 0x30004. A tool flag missing from this list would never cause a ToolChanged.
  // BlowerPress is left out because it has a signal of its own.
  const bool flags[] = {Blower_bool, Cutting_bool, Shower_Bool,   TrimmBool,  ScissorBool, Grower_bool, Curl1_bool,
                        Curl2_bool,  Braid_bool,   Straight_bool, Color_Bool, Shampo_Bool, Comb_Bool};
  std::uint32_t state = 0;
  for (bool f : flags) state = (state << 1U) | (f ? 1U : 0U);
  // The chosen colour matters while the spray is the tool.
  return Color_Bool ? (state | (static_cast<std::uint32_t>(HairColor_Selected & 0xFF) << 16U)) : state;
}

void MainController::SendChanges() {
  if (const std::uint32_t now = ToolState(); now != toolsSaid_) {
    // Stored before the signal goes out, so a listener that leads back into SendChanges does not
    // set off the same signal again. The dryer's press below follows the same order.
    toolsSaid_ = now;
    ToolChanged.Emit();
  }
  if (BlowerPress != pressSaid_) {
    pressSaid_ = BlowerPress;
    DryerPressChanged.Emit(BlowerPress);
  }
}

// --- Tools -------------------------------------------------------------------------------

void MainController::Bool_False() {
  // Puts every tool down and tells it at once; ResetTools alone stays silent.
  ResetTools();
  SendChanges();
}

// Clears the tool state without telling anyone, so that a button can raise its new flag first.
// Listeners then hear one change from the old tool to the new one, with no moment of having no
// tool in between.
void MainController::ResetTools() {
  Blower_bool = false;
  Cutting_bool = false;
  Shower_Bool = false;
  TrimmBool = false;
  BlowerPress = false;
  ScissorBool = false;
  Grower_bool = false;
  Curl1_bool = false;
  Curl2_bool = false;
  Braid_bool = false;
  Straight_bool = false;
  Color_Bool = false;
  Shampo_Bool = false;
  Comb_Bool = false;
  for (const auto& a : AllTools) {
    if (a) a->SetBool("ToolAnim", false);
  }
  // Cycles through 0 to 3 and moves on at every reset, so picking a tool or changing the stage
  // advances it too.
  SoundCount = (SoundCount + 1) % 4;
  StopToolSounds();
  // Hidden by default; the buttons whose tool goes with the comb show it again afterwards.
  SetActive(CombObj, false);
}

// Called on release and on every reset; a tool sound missing from this list would be stopped by
// neither.
void MainController::StopToolSounds() {
  Stop(ShampoSound);
  Stop(ShowerSound);
  Stop(BubbleSound);
  Stop(DryerSound);
  Stop(CombSound);
  Stop(GrowSound);
  Stop(ScssorSound);
  Stop(towelSound);
  Stop(TrimmerSound);
  Stop(CurlSound);
  Stop(SpraySound);
}

// Must run before the new flag is raised, because it clears them all. The button to animate is
// whatever the event system has selected; without an event system currbtn becomes null and just
// the animation is left out.
void MainController::SelectTool() {
  ResetTools();
  eng::ui::EventSystem* events = eng::ui::EventSystem::current().get();
  currbtn = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  if (eng::Animator* a = AnimatorOf(currbtn.get())) a->SetBool("ToolAnim", true);
}

void MainController::ToolFeedback(int vibrateMs, bool pacedAd) {
  eng::DeviceServices::Get().Vibrate(vibrateMs);
  if (pacedAd) AskPacedInterstitial();
}

void MainController::AskPacedInterstitial() {
  // The coroutine is started on the loading screen, not on this controller, so it belongs to that
  // object.
  if (LoadingAd* loading = Loading()) loading->StartCoroutine(loading->AdShowAfterDelay());
}

// The pattern of the tool buttons: SelectTool first, then the flag, then SendChanges, so that
// listeners already find the new tool when they are told. The comb stays hidden, as ResetTools
// left it.
void MainController::Blower_Click() {
  SelectTool();
  Blower_bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  ToolFeedback(5, false);
}

// The one button that raises two flags; both are set before SendChanges, so listeners hear a
// single change.
void MainController::Scissor_Click() {
  SelectTool();
  ScissorBool = true;
  Cutting_bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  SetActive(CombObj, true);
  ToolFeedback(10, true);
}

void MainController::Grower_Click() {
  SelectTool();
  Grower_bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  // Has to follow SelectTool, whose reset hides the comb.
  SetActive(CombObj, true);
  ToolFeedback(10, true);
}

void MainController::Curl_Click() {
  SelectTool();
  Curl1_bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  SetActive(CombObj, false);
  ToolFeedback(10, true);
}

void MainController::Curl2_Click() {
  SelectTool();
  Curl2_bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  SetActive(CombObj, false);
  ToolFeedback(10, false);
}

void MainController::Straight_Click() {
  SelectTool();
  Straight_bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  SetActive(CombObj, false);
  ToolFeedback(10, true);
}

void MainController::Color_Click(int i) {
  SelectTool();
  Color_Bool = true;
  // Set before SendChanges because ToolState packs it. Going from colour 2 to colour 5 with the
  // spray already in hand changes the state from 0x20004 to 0x50004, so ToolChanged goes out
  // although the flags are the same.
  HairColor_Selected = i;
  SendChanges();
  // Cycles through 0, 1 and 2 with each pick, whichever colour was chosen.
  colorNu = (colorNu + 1) % 3;
  SoundManagerObj::PlayClick();
  SetActive(CombObj, false);
  ToolFeedback(10, true);
}

void MainController::Comb_Click() {
  SelectTool();
  Comb_Bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  SetActive(CombObj, true);
  ToolFeedback(10, false);
}

void MainController::Shower_Click() {
  SelectTool();
  Shower_Bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  ToolFeedback(10, false);
}

// Does not go through SelectTool: it animates ShampooButton itself, so the highlight does not
// depend on what the event system has selected, and currbtn keeps its old value.
void MainController::Shampoo_Click() {
  SetActive(HairWashing, true);
  ResetTools();
  if (ShampooButton) {
    if (eng::Animator* a = AnimatorOf(&ShampooButton->gameObject())) a->SetBool("ToolAnim", true);
  }
  Shampo_Bool = true;
  SendChanges();
  SoundManagerObj::PlayClick();
  eng::DeviceServices::Get().Vibrate(10);
  SetActive(CombObj, false);
}

// --- Stages ------------------------------------------------------------------------------

void MainController::ShowStage() {
  // All containers go off before the current one comes on, so at most one shows. A stage beyond
  // the end of AllCont shows none, but StageChanged is still sent, after the switch.
  for (const auto& c : AllCont) SetActive(c, false);
  if (cont < static_cast<int>(AllCont.size())) SetActive(AllCont[static_cast<std::size_t>(cont)], true);
  StageChanged.Emit(cont);
}

void MainController::SlideBackground() {
  if (!_Bg) return;
  // Every stage has its own place. Sliding by a step from wherever the background is
  // would leave it between places when a tap lands mid-slide (quick taps), so the new
  // slide replaces the running one and heads for the stage's place.
  _BgSlide.Kill();
  // Counted from the start place, not from the current one: with a start of 0, stage 3 always
  // means x = -60, however many slides were cut short.
  _BgSlide = eng::tw::DOAnchorPosX(*_Bg, _BgStartX - kBgStep * static_cast<float>(cont), 0.4F, false);
}

// Runs the loading screen's StartLoading with a callback that does nothing; without a loading
// screen the stage changes all the same.
void MainController::ReportStage(const char* levelName) {
  if (LoadingAd* loading = Loading()) {
    loading->StartCoroutine(loading->StartLoading([] {}, CharacterName, levelName));
  }
}

// Moves one stage forward, against what the name suggests: rightBtn is the way on and Leftbtn the
// way back, and the report says "RightClick".
void MainController::Left_Click() {
  if (cont >= kLastStage) return;  // a swipe past the last stage
  // Tools are put down before cont changes, so listeners hear of the tool first and of the stage
  // afterwards.
  Bool_False();
  for (const auto& a : AllTools) {
    if (a) a->SetBool("ToolAnim", false);
  }
  ++cont;
  // From stage 4 on the way back is closed and the foam goes.
  if (cont >= 4) {
    // Going from stage 3 to 4 is the first step that lands here; stages 1 to 3 show the way back.
    SetActive(Leftbtn, false);
    DestroyBubbles();
  } else {
    SetActive(Leftbtn, true);
  }
  if (cont == kLastStage) {
    SetActive(rightBtn, false);
    SetActive(Leftbtn, false);
  }
  ShowStage();
  SoundManagerObj::PlayClick();
  SlideBackground();
  ReportStage("RightClick");
}

// Moves one stage back and reports "LeftClick". The way back disappears at stage 0, where there is
// nowhere left to go.
void MainController::Right_Click() {
  if (cont <= 0) return;  // a swipe before the first stage
  Bool_False();
  for (const auto& a : AllTools) {
    if (a) a->SetBool("ToolAnim", false);
  }
  --cont;
  if (cont == 0) SetActive(Leftbtn, false);
  ShowStage();
  SoundManagerObj::PlayClick();
  SlideBackground();
  ReportStage("LeftClick");
}

// --- Face --------------------------------------------------------------------------------

void MainController::ExpressionChanges(int i) {
  // An index outside the list keeps the current face sprite, but the lashes below still follow it:
  // they show for 0 and hide for anything else.
  if (face_sp && i >= 0 && i < static_cast<int>(AllExpressions_sp.size())) {
    face_sp->sprite = AllExpressions_sp[static_cast<std::size_t>(i)];
  }
  SetActive(LeftEyeLash, i == 0);
  SetActive(RightEyelash, i == 0);
}

// Hides the eye objects and shows the closed-eye face. The lashes are not touched;
// CharacterAnimation brings the eyes back when the finger lifts.
void MainController::EyeBlinking() {
  SetActive(REyes, false);
  SetActive(LEyes, false);
  if (face_sp) face_sp->sprite = EyeBlink;
}

// --- Foam --------------------------------------------------------------------------------

void MainController::DestroyBubbles() {
  // The flag is true while no clearing runs; ClearBubbles lowers it at its start and raises it
  // again at its end.
  if (!DestroyOneTime) return;  // a clearing is running
  StartCoroutine(ClearBubbles());
}

eng::Routine MainController::ClearBubbles() {
  DestroyOneTime = false;
  if (spawnedObjects.empty()) {
    DestroyOneTime = true;
    co_return;
  }
  // The count is read again at every step: bubbles made meanwhile go too.
  for (std::size_t i = 0; i < spawnedObjects.size(); ++i) {
    // Goes by index because the list may grow during the wait below, which would break an
    // iterator. An entry may already be gone, hence the test.
    if (BubbleWork* b = spawnedObjects[i].get()) b->OnFalse(0.2F);
    // Staggers the pops: 50 bubbles take at least half a second from the first to the last.
    co_await eng::WaitForSeconds{0.01F};
  }
  co_await eng::WaitForSeconds{0.05F};
  // Drops the references only; the removal itself was scheduled by OnFalse.
  spawnedObjects.clear();
  DestroyOneTime = true;
}

eng::Routine MainController::BlowerDirection(eng::Vec3 Pos) {
  // Runs on the calling lock: hold the controller by reference, it may go first.
  eng::Ref<MainController> self(this);
  // ok is the gate: while one gust runs, calls from other locks end here, so the same bubbles are
  // not sent off twice.
  if (spawnedObjects.empty() || !ok) co_return;
  ok = false;
  eng::Vec3 from = EmptyObj ? EmptyObj->transform().position() : eng::Vec3{};
  // The direction runs from EmptyObj to Pos and the bubbles fly the opposite way. From the origin
  // to Pos (3, 4, 0) the length is 5 and the direction (0.6, 0.8, 0), so the target is (-9, -12,
  // 0). When both points coincide the direction is zero, which avoids a division by zero and makes
  // the origin the target.
  eng::Vec3 d = Pos - from;
  float len = d.Length();
  eng::Vec3 dir = len > 0.00001F ? d / len : eng::Vec3{};
  // Every bubble heads for the same world point, 15 units from the origin.
  const eng::Vec3 target = dir * -15.0F;
  for (const auto& ref : spawnedObjects) {
    BubbleWork* b = ref.get();
    if (b == nullptr) continue;
    // Random times spread the bubbles out; those slower than 0.6 s have shrunk away before they
    // arrive.
    eng::tw::DOMove(b->transform(), target, eng::Random::Range(0.4F, 0.7F), false);
    b->OnFalse(0.6F);
  }
  co_await eng::WaitForSeconds{1.0F};
  // The level may have been left during the wait; without this test the lines below would write to
  // a controller that no longer exists.
  if (!self) co_return;
  // By now every bubble blown away has passed its 0.6 s, so the list can be emptied and the next
  // gust let in.
  spawnedObjects.clear();
  ok = true;
}

// --- Other buttons -----------------------------------------------------------------------

void MainController::ObjctFalse(bool act) {
  // Sets the objects to act, so despite the name true shows them.
  for (const auto& go : ObjtoFalse) SetActive(go, act);
}

void MainController::CallAd() { AskPacedInterstitial(); }

void MainController::Soundfunc() { SoundCount = (SoundCount + 1) % 4; }

void MainController::Colorfunc() { colorNu = (colorNu + 1) % 3; }

// Stores the selected button in currBtn, a different field from the currbtn that SelectTool
// writes.
void MainController::GetName_Click() {
  eng::ui::EventSystem* events = eng::ui::EventSystem::current().get();
  currBtn = events != nullptr ? events->currentSelectedGameObject() : nullptr;
}

void MainController::Inspect(eng::Inspector& out) {
  out("Curl1_Sps", Curl1_Sps)("Curl2_Sps", Curl2_Sps);
  out("Strght_Sps", Strght_Sps)("AllExpressions_sp", AllExpressions_sp);
  out("EyeBlink", EyeBlink)("REyes", REyes)("LEyes", LEyes)("LeftEyeLash", LeftEyeLash);
  out("RightEyelash", RightEyelash)("face_sp", face_sp)("HairColor_Selected", HairColor_Selected);
  out("Cutting_bool", Cutting_bool)("Shower_Bool", Shower_Bool)("Blower_bool", Blower_bool);
  out("Destroy_Bubbles", Destroy_Bubbles)("TrimmBool", TrimmBool)("BlowerPress", BlowerPress)("moving", moving);
  out("ScissorBool", ScissorBool)("Grower_bool", Grower_bool)("Curl1_bool", Curl1_bool)("Curl2_bool", Curl2_bool);
  out("Braid_bool", Braid_bool)("Straight_bool", Straight_bool)("Color_Bool", Color_Bool);
  out("Shampo_Bool", Shampo_Bool)("Comb_Bool", Comb_Bool)("HairWashing", HairWashing)("AllCont", AllCont);
  out("cont", cont)("spawnedObjects", spawnedObjects)("AllTools", AllTools)("SoundCount", SoundCount);
  out("ShampoSound", ShampoSound)("ShowerSound", ShowerSound)("BubbleSound", BubbleSound);
  out("DryerSound", DryerSound)("CombSound", CombSound)("GrowSound", GrowSound)("ScssorSound", ScssorSound);
  out("towelSound", towelSound)("TrimmerSound", TrimmerSound)("CurlSound", CurlSound)("SpraySound", SpraySound);
  out("Cutting_Particle", Cutting_Particle)("Cpos", Cpos)("onetime", onetime)("CombPos", CombPos);
  out("colorNu", colorNu)("EmptyObj", EmptyObj)("CombObj", CombObj)("TutorialObj", TutorialObj);
  out("Leftbtn", Leftbtn)("rightBtn", rightBtn)("CustomRatingPanel", CustomRatingPanel);
  out("_CharacterAnimation", _CharacterAnimation)("FinalImg", FinalImg)("_Bg", _Bg)("CharacterName", CharacterName);
  out("instance", std::as_const(instance))("ShampooButton", ShampooButton)("RestartBtn", RestartBtn);
  out("LevelNo", std::as_const(LevelNo));
  out("DestroyOneTime", DestroyOneTime)("ok", ok)("express", express)("eyeblink", eyeblink);
  out("currbtn", currbtn)("currBtn", currBtn);
  out("_CameraController", _CameraController);
  out("ObjtoFalse", ObjtoFalse)("FlashImage", FlashImage)("ZoomObj", ZoomObj)("ZoomImage", ZoomImage);
  out("PicPanel", PicPanel)("Emojis", Emojis)("finalbtn", finalbtn)("Stars", Stars);
}

// Offers these methods under text names. The text is separate from the C++ name, so renaming a
// method leaves it as it was for whoever looks the operation up.
void MainController::Operations(eng::Operations<MainController>& ops) {
  ops("Shampoo_Click", &MainController::Shampoo_Click)("Shower_Click", &MainController::Shower_Click);
  ops("Blower_Click", &MainController::Blower_Click)("Comb_Click", &MainController::Comb_Click);
  ops("Scissor_Click", &MainController::Scissor_Click)("Grower_Click", &MainController::Grower_Click);
  ops("Curl_Click", &MainController::Curl_Click)("Curl2_Click", &MainController::Curl2_Click);
  ops("Straight_Click", &MainController::Straight_Click)("Color_Click", &MainController::Color_Click);
  ops("Left_Click", &MainController::Left_Click)("Right_Click", &MainController::Right_Click);
  ops("Bool_False", &MainController::Bool_False)("DestroyBubbles", &MainController::DestroyBubbles);
  ops("ExpressionChanges", &MainController::ExpressionChanges)("GetName_Click", &MainController::GetName_Click);
  ops("TakePic", &MainController::TakePic)("StarsClick", &MainController::StarsClick)("RateUs",
                                                                                      &MainController::RateUs);
  ops("NoThanksToCloseRating", &MainController::NoThanksToCloseRating)("FinalBtns", &MainController::FinalBtns);
}
