#pragma once
// The salon level's hub, one per level scene, reached through MainController::instance.
// It holds the tool flags that the locks and tool objects read every frame, the stage
// (0..7, one stage container shown at a time), the eleven tool sounds, the character's
// face and the list of foam bubbles, and it runs the two bubble sequences.
//
// Tool buttons call the *_Click handlers; each resets every tool, sets its own flags,
// marks its button ("ToolAnim"), plays the standard click, vibrates and, for some
// tools, asks the loading screen for a paced interstitial. Stage steps report a
// "Progression" event through the loading screen. Every reference is a field the
// scene fills.
//
// Our own level components name the controller in the scene file and listen to its
// signals instead of reading its flags every frame: ToolChanged when the tool flags
// (or the chosen colour) change, StageChanged with the new stage after a step, and
// DryerPressChanged when BlowerPress goes on or off.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Tween.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "salon/BubbleWork.h"
#include "salon/CharacterAnimation.h"
#include "salon/photo/CameraController.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

namespace eng {
class GameObject;
}

class MainController : public eng::Component {
 public:
  // --- Style sprites: one per hair colour number ---
  std::vector<eng::SpriteRef> Curl1_Sps;
  std::vector<eng::SpriteRef> Curl2_Sps;
  std::vector<eng::SpriteRef> Strght_Sps;
  // --- Face ---
  std::vector<eng::SpriteRef> AllExpressions_sp;  // expressions 0..3: neutral, comb/curl, grow, cut
  eng::SpriteRef EyeBlink;                        // the face with the eyes shut
  eng::Ref<eng::GameObject> REyes;
  eng::Ref<eng::GameObject> LEyes;
  eng::Ref<eng::GameObject> LeftEyeLash;
  eng::Ref<eng::GameObject> RightEyelash;
  eng::Ref<eng::SpriteRenderer> face_sp;
  // --- Tool flags ---
  int HairColor_Selected = 0;  // colour number of the last colour button
  bool Cutting_bool = false;
  bool Shower_Bool = false;
  bool Blower_bool = false;
  bool Destroy_Bubbles = false;
  bool TrimmBool = false;
  bool BlowerPress = false;  // the dryer is held on the hair (set by the locks each frame)
  bool moving = false;
  bool ScissorBool = false;
  bool Grower_bool = false;
  bool Curl1_bool = false;
  bool Curl2_bool = false;
  bool Braid_bool = false;
  bool Straight_bool = false;
  bool Color_Bool = false;
  bool Shampo_Bool = false;
  bool Comb_Bool = false;
  // --- Stages ---
  eng::Ref<eng::GameObject> HairWashing;           // the washing set-up, shown by the shampoo button
  std::vector<eng::Ref<eng::GameObject>> AllCont;  // the 8 stage containers

 private:
  int cont = 0;  // current stage 0..7

 public:
  std::vector<eng::Ref<BubbleWork>> spawnedObjects;  // live foam bubbles, oldest first
  std::vector<eng::Ref<eng::Animator>> AllTools;     // one per tool button, bool "ToolAnim"

 private:
  int SoundCount = 0;  // 0..3, advanced by the reset and Soundfunc; nothing reads it

 public:
  // --- Tool sounds, in the order they are stopped ---
  eng::Ref<eng::AudioSource> ShampoSound;
  eng::Ref<eng::AudioSource> ShowerSound;
  eng::Ref<eng::AudioSource> BubbleSound;
  eng::Ref<eng::AudioSource> DryerSound;
  eng::Ref<eng::AudioSource> CombSound;
  eng::Ref<eng::AudioSource> GrowSound;
  eng::Ref<eng::AudioSource> ScssorSound;
  eng::Ref<eng::AudioSource> towelSound;
  eng::Ref<eng::AudioSource> TrimmerSound;
  eng::Ref<eng::AudioSource> CurlSound;
  eng::Ref<eng::AudioSource> SpraySound;
  eng::Ref<eng::GameObject> Cutting_Particle;

 private:
  eng::Vec3 Cpos;
  bool onetime = false;

 public:
  eng::Vec2 CombPos;

 private:
  int colorNu = 0;  // 0..2, advanced by each colour button and Colorfunc; nothing reads it

 public:
  eng::Ref<eng::GameObject> EmptyObj;  // its transform: where the dryer blows the bubbles from
  eng::Ref<eng::GameObject> CombObj;   // the comb shown beside the scissors, grower and comb
  eng::Ref<eng::GameObject> TutorialObj;
  eng::Ref<eng::GameObject> Leftbtn;            // the back arrow
  eng::Ref<eng::GameObject> rightBtn;           // the forward arrow
  eng::Ref<eng::GameObject> CustomRatingPanel;  // may be absent
  eng::Ref<CharacterAnimation> _CharacterAnimation;
  eng::Ref<eng::ui::Image> FinalImg;
  eng::Ref<eng::ui::RectTransform> _Bg;  // slides 20 canvas units per stage
  std::string CharacterName;             // sent in analytics events
  static inline eng::Ref<MainController> instance;
  eng::Ref<eng::ui::Button> ShampooButton;
  eng::Ref<eng::ui::Button> RestartBtn;  // hidden when begun, shown once a tool reaches the hair
  static inline int LevelNo = 0;         // photos taken in this run of the app

 private:
  bool DestroyOneTime = true;  // no bubble clearing is running
  bool ok = true;              // no bubble blow-away is running
  bool express = true;
  bool eyeblink = true;
  eng::Ref<eng::GameObject> currbtn;  // the tool button pressed last
  eng::Ref<eng::GameObject> currBtn;  // recorded by GetName_Click

 public:
  // --- Photo, rating and completion objects ---
  eng::Ref<CameraController> _CameraController;
  std::vector<eng::Ref<eng::GameObject>> ObjtoFalse;  // hidden while the photo is taken
  eng::Ref<eng::ui::Image> FlashImage;
  eng::Ref<eng::GameObject> ZoomObj;
  eng::Ref<eng::GameObject> ZoomImage;
  eng::Ref<eng::GameObject> PicPanel;
  eng::Ref<eng::GameObject> Emojis;
  eng::Ref<eng::GameObject> finalbtn;  // its transform: the final buttons
  std::vector<eng::Ref<eng::GameObject>> Stars;

  void Awake() override;
  void Start() override;
  void Update() override;

  // --- Tools ---
  void Bool_False();
  void Blower_Click();
  void Scissor_Click();
  void Grower_Click();
  void Curl_Click();
  void Curl2_Click();
  void Straight_Click();
  void Color_Click(int i);
  void Comb_Click();
  void Shower_Click();
  void Shampoo_Click();

  // --- Stages: Left_Click steps forward, Right_Click back. A step that would leave
  // stages 0..7 (the table swipe does not look at the arrows) is refused: nothing
  // happens at all. ---
  void Left_Click();
  void Right_Click();

  // --- Face ---
  void ExpressionChanges(int i);
  void EyeBlinking();

  // --- Foam ---
  void DestroyBubbles();
  // The dryer blowing the foam away from EmptyObj; the caller starts it on its own
  // component. One runs at a time; the others end at once.
  eng::Routine BlowerDirection(eng::Vec3 Pos);
  // True when a BlowerDirection started now would blow the foam (there is foam and no
  // blow-away runs); the locks skip starting one that would end at once.
  [[nodiscard]] bool BlowAwayWouldRun() const { return ok && !spawnedObjects.empty(); }

  // The hair colour layers 10..18 (one per palette colour) never touch each other; the
  // controller sets this when created, for the whole physics world.
  static constexpr int kFirstHairLayer = 10;
  static constexpr int kLastHairLayer = 18;
  static void IgnoreHairLayerContacts();

  void ObjctFalse(bool act);
  void CallAd();
  void Soundfunc();
  void Colorfunc();
  void GetName_Click();

  // --- Photo, rating and completion (MainControllerPhoto.cpp) ---
  // The photo button: zoom pulse, flash, capture, then the rating panel on every
  // second photo of the run (the 1st, 3rd, ...) until the player has rated, else the
  // celebration at once.
  void TakePic();
  // A star of the rating panel, num 0..4 for the first to the fifth; negative closes.
  void StarsClick(int num);
  void RateUs();
  void NoThanksToCloseRating();
  void FinalBtns();  // back to "Selection"

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<MainController>& ops);

  // --- Signals ---
  // Sent as a tool button, the reset or a stage step sets the flags. The flags are also
  // written straight by the scene (the trimmer button sets TrimmBool after
  // Scissor_Click), the shower head (Shower_Bool on its release) and the locks
  // (BlowerPress, in their update, which comes before the controller's): the controller
  // sends for those when it updates, so a listener hears of every change before the
  // late update of the frame it happened in.
  eng::Signal<> ToolChanged;
  eng::Signal<int> StageChanged;  // the stage now shown, 0..7
  eng::Signal<bool> DryerPressChanged;
  [[nodiscard]] int Stage() const { return cont; }

 private:
  // Sends ToolChanged and DryerPressChanged for what differs from what they last said.
  void SendChanges();
  [[nodiscard]] std::uint32_t ToolState() const;
  std::uint32_t toolsSaid_ = 0;
  bool pressSaid_ = false;
  // Bool_False without its signal: a tool button sends one when its own flags are set.
  void ResetTools();
  eng::Routine ClearBubbles();
  void StopToolSounds();
  // Reset, remember and mark the pressed button; the shared start of every tool button.
  void SelectTool();
  void ToolFeedback(int vibrateMs, bool pacedAd);
  void AskPacedInterstitial();
  void ReportStage(const char* levelName);
  void ShowStage();
  void SlideBackground();

  // Where _Bg stood when begun: stage s has it kBgStep * s canvas units left of that.
  float _BgStartX = 0.0F;
  eng::Tween _BgSlide;  // the slide running now, replaced by the next step

  // --- Photo, rating and completion ---
  eng::Routine PhotoSequence();
  eng::Routine Celebration();
  // Each showing of the rating panel takes one answer (the first star or closing
  // press) and closes once, whatever else reaches StarsClick or the close.
  bool ratingAnswered_ = false;
  bool ratingClosed_ = false;
};
