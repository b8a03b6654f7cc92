/*
 * Builds the consent form once, hidden, and then follows the consent SDK: each late update
 * compares whether a form is on screen with what was last shown, and opens or closes the panel on
 * a change. Opening copies the stored answer into a working copy, which the switches flip and the
 * switch pictures are redrawn from. A click that decides sends an answer to the SDK and hides
 * nothing itself; the panel closes once the SDK reports no form. The pictures are computed pixel
 * by pixel from a distance function, the two largest only while the form is open.
 */
#include "platform/sdk/ConsentDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sdk {
namespace {

using eng::Color;
using eng::Color32;
using eng::Vec2;

// Signed distance (pixels) from p to a rounded rectangle of half size (hx, hy) and
// corner radius r centred at the origin: negative inside.
float RoundedDistance(float px, float py, float hx, float hy, float r) {
  // qx and qy measure how far the point lies beyond the centre of its nearest corner circle. With
  // both positive the distance is to that circle, otherwise to the nearer straight side. For a 104
  // x 104 square with radius 30, the centre gives -22 - 30 = -52 and the sharp corner (52, 52)
  // gives about 42.4 - 30 = 12.4, outside.
  float qx = std::fabs(px) - (hx - r);
  float qy = std::fabs(py) - (hy - r);
  float ox = std::max(qx, 0.0F);
  float oy = std::max(qy, 0.0F);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0F) - r;
}

// The rows of the shapes below are mirror images about their centre, and the distance
// only falls moving inwards, so each row is computed from its left edge up to the first
// pixel that is fully inside (every pixel nearer the centre is the same) and mirrored.
// Start-up draws some of these at 1400 x 1000: the whole-area loop cost 50 ms.

// An anti-aliased rounded rectangle with an optional border, drawn at its pixel size.
constexpr Vec2 kCard{1320, 920};  // the form's card, in canvas units

eng::SpriteRef Rounded(const std::string& name, int w, int h, float r, Color32 fill, Color32 border = {},
                       float borderWidth = 0) {
  // Starts all zero, so a pixel left unwritten would be transparent.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  const float hx = static_cast<float>(w) / 2;
  const float hy = static_cast<float>(h) / 2;
  auto put = [&](std::size_t i, const std::uint8_t c[4]) { std::memcpy(&px[i], c, 4); };
  const std::uint8_t inside[4] = {fill.r, fill.g, fill.b, fill.a};
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w * 4;
    // Rounding up includes the middle column of an odd width: for w = 5, x runs 0 to 2 and x = 2
    // is its own mirror image.
    for (int x = 0; x < (w + 1) / 2; ++x) {
      // The half pixel moves the sample to the pixel's centre, which makes the left and right
      // halves exact mirrors.
      float d = RoundedDistance(static_cast<float>(x) + 0.5F - hx, static_cast<float>(y) + 0.5F - hy, hx, hy, r);
      // A one-pixel ramp across the edge: a centre right on the outline (d = 0) is half covered, d
      // = -0.5 or less is full, d = 0.5 or more is empty.
      float cover = std::clamp(0.5F - d, 0.0F, 1.0F);
      // The fill's share against the border, the same ramp moved inwards by the border's width.
      // With a width of 3, d = -1 gives 0 (all border), d = -3 gives 0.5 and d = -3.5 gives 1.
      // Without a border it stays 1, so the border colour drops out of the mix.
      float inner = borderWidth > 0 ? std::clamp(0.5F - (d + borderWidth), 0.0F, 1.0F) : 1.0F;
      const std::size_t left = row + static_cast<std::size_t>(x) * 4;
      const std::size_t right = row + static_cast<std::size_t>(w - 1 - x) * 4;
      // Both must be full: cover alone already reaches 1 inside the border, and stopping there
      // would paint the fill over it. The run goes from this pixel to its mirror image, both
      // included, and ends the row.
      if (cover == 1.0F && inner == 1.0F) {
        for (std::size_t i = left; i <= right; i += 4) put(i, inside);
        break;
      }
      auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(a) * (1 - inner) + static_cast<float>(b) * inner));
      };
      // Only alpha is scaled by the coverage; the colour channels keep their full value, so the
      // alpha is not premultiplied.
      const std::uint8_t c[4] = {
          mix(border.r, fill.r), mix(border.g, fill.g), mix(border.b, fill.b),
          static_cast<std::uint8_t>(std::lround(static_cast<float>(mix(border.a, fill.a)) * cover))};
      put(left, c);
      put(right, c);
    }
  }
  return eng::sprites::FromPixels(name, w, h, std::move(px));
}

// A soft shadow for a card of w x h: the rounded shape blurred over `blur` pixels.
eng::SpriteRef Shadow(int w, int h, float r, float blur) {
  // A margin of `blur` pixels on each side: the 1320 x 920 card with a blur of 40 gives 1400 x
  // 1000, the size Build gives the shadow's object.
  const int sw = w + static_cast<int>(2 * blur);
  const int sh = h + static_cast<int>(2 * blur);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(sw) * sh * 4);
  const float hx = static_cast<float>(w) / 2;
  const float hy = static_cast<float>(h) / 2;
  for (int y = 0; y < sh; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * sw * 4;
    for (int x = 0; x < (sw + 1) / 2; ++x) {
      float d = RoundedDistance(static_cast<float>(x) + 0.5F - static_cast<float>(sw) / 2,
                                static_cast<float>(y) + 0.5F - static_cast<float>(sh) / 2, hx, hy, r);
      // Runs from 0 at half a blur inside the outline to 1 a whole blur outside it, where the
      // picture ends. With a blur of 40, d = -20 gives 0, d = 0 gives 1/3 and d = 40 gives 1.
      float t = std::clamp((d + blur * 0.5F) / (blur * 1.5F), 0.0F, 1.0F);
      // Squaring makes the fade soft at its outer end: alpha is 115 of 255 in the middle, 51 on
      // the outline and 0 at the margin's edge.
      float a = 0.45F * (1 - t) * (1 - t);
      const std::uint8_t c[4] = {20, 20, 20, static_cast<std::uint8_t>(std::lround(255 * a))};
      const std::size_t left = row + static_cast<std::size_t>(x) * 4;
      const std::size_t right = row + static_cast<std::size_t>(sw - 1 - x) * 4;
      // From here to the mirrored pixel t stays 0, so one colour fills the rest of the row.
      if (t == 0.0F) {
        for (std::size_t i = left; i <= right; i += 4) std::memcpy(&px[i], c, 4);
        break;
      }
      std::memcpy(&px[left], c, 4);
      std::memcpy(&px[right], c, 4);
    }
  }
  return eng::sprites::FromPixels("ConsentShadow", sw, sh, std::move(px));
}

// A switch: a pill with a white knob, on the right when on.
eng::SpriteRef Switch(bool on) {
  const int w = 92;
  const int h = 52;
  Color32 track = on ? Color32{26, 115, 232, 255} : Color32{189, 193, 198, 255};
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  // The knob's centre lies 26 pixels from the end it rests at (92 - 66 = 26); with a radius of 20
  // that leaves 6 pixels of track around it. Being off centre, it rules out the mirrored rows used
  // above, so every pixel is computed.
  const float kx = on ? 66.0F : 26.0F;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x) + 0.5F;
      float fy = static_cast<float>(y) + 0.5F;
      float d = RoundedDistance(fx - 46, fy - 26, 46, 26, 26);
      float cover = std::clamp(0.5F - d, 0.0F, 1.0F);
      float knob = std::clamp(0.5F - (std::hypot(fx - kx, fy - 26) - 20), 0.0F, 1.0F);
      std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
      // The knob blends the track towards white. It lies wholly within the pill, so alpha needs
      // the pill's coverage alone.
      auto mix = [&](std::uint8_t a) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * (1 - knob) + 255 * knob));
      };
      px[i] = mix(track.r);
      px[i + 1] = mix(track.g);
      px[i + 2] = mix(track.b);
      px[i + 3] = static_cast<std::uint8_t>(std::lround(255 * cover));
    }
  }
  return eng::sprites::FromPixels(on ? "ConsentSwitchOn" : "ConsentSwitchOff", w, h, std::move(px));
}

constexpr Color kInk{0.13F, 0.13F, 0.14F, 1};
constexpr Color kGrey{0.37F, 0.39F, 0.41F, 1};
// The same blue as the primary button's fill and the track of a switch that is on.
constexpr Color kBlue{26 / 255.0F, 115 / 255.0F, 232 / 255.0F, 1};

eng::GameObject& Child(eng::GameObject& parent, const std::string& name, Vec2 size, Vec2 at) {
  eng::GameObject& go = parent.engine().CreateObject(name, &parent.transform());
  auto& rect = go.AddComponent<eng::ui::RectTransform>();
  rect.sizeDelta = size;
  rect.anchoredPosition = at;
  return go;
}

eng::ui::Text& AddText(eng::GameObject& go, const std::string& text, int size, Color color,
                       eng::ui::TextAnchor anchor = eng::ui::TextAnchor::MiddleCenter, bool bold = false) {
  auto& t = go.AddComponent<eng::ui::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  t.fontStyle = bold ? eng::ui::FontStyle::Bold : eng::ui::FontStyle::Normal;
  // Labels lie over buttons and rows; left out of the raycast, they let the click through to what
  // is beneath.
  t.raycastTarget = false;
  return t;
}

// The sprite may be null: the dimming layer is colour only, and the card and shadow get their
// pictures when the form opens.
eng::ui::Image& AddImage(eng::GameObject& go, eng::SpriteRef sprite, Color color = Color::White()) {
  auto& img = go.AddComponent<eng::ui::Image>();
  img.sprite = std::move(sprite);
  img.color = color;
  return img;
}

}  // namespace

ConsentDialog& ConsentDialog::Create(eng::Engine& engine) {
  // Stays in scope until the return, so it also spans the objects that Build creates.
  eng::Engine::Batch batch(engine);
  eng::GameObject& go = engine.CreateObject("Consent Dialog");
  go.hiddenInHierarchy = true;
  engine.MarkPersistent(go);
  go.AddComponent<eng::ui::Canvas>().sortingOrder = kSortingOrder;
  auto& dialog = go.AddComponent<ConsentDialog>();
  // Comes after AddComponent because Build hangs its objects under this component's transform. It
  // must run once, before the first LateUpdate, which works through the references it fills.
  dialog.Build();
  return dialog;
}

eng::ui::Button& ConsentDialog::AddButton(Page& page, eng::GameObject& parent, const std::string& caption, Vec2 at,
                                          bool primary, void (ConsentDialog::*click)()) {
  // The first call draws both pictures and later calls share them, whichever page the button is
  // on.
  if (!buttonPrimary_) {
    buttonPrimary_ = Rounded("ConsentButtonPrimary", 360, 96, 48, {26, 115, 232, 255});
    buttonSecondary_ = Rounded("ConsentButtonSecondary", 360, 96, 48, {255, 255, 255, 255}, {170, 180, 196, 255}, 3);
  }
  eng::GameObject& go = Child(parent, caption, {360, 96}, at);
  AddImage(go, primary ? buttonPrimary_ : buttonSecondary_);
  auto& button = go.AddComponent<eng::ui::Button>();
  AddText(Child(go, "Text", {340, 90}, {}), caption, 30, primary ? Color::White() : kBlue,
          eng::ui::TextAnchor::MiddleCenter, true);
  // The listener holds a Ref rather than the bare pointer and tests it at each click, so a click
  // that finds no dialog does nothing.
  eng::Ref<ConsentDialog> self(this);
  button.onClick.AddListener([self, click] {
    if (auto* d = self.get()) (d->*click)();
  });
  // Recorded under its caption for FindButton, which searches one page's list.
  page.buttons.emplace_back(caption, button);
  return button;
}

void ConsentDialog::Build() {
  eng::Engine& engine = gameObject().engine();
  std::string app = Consent().settings().appName;
  const Vec2 card = kCard;

  eng::GameObject& panel = engine.CreateObject("Panel", &transform());
  panel.AddComponent<eng::ui::RectTransform>().Stretch();
  panel_ = panel;
  eng::GameObject& dim = engine.CreateObject("Dim", &panel.transform());
  dim.AddComponent<eng::ui::RectTransform>().Stretch();
  AddImage(dim, nullptr, Color(0, 0, 0, 0.55F));  // also takes the clicks meant for the game
  shadow_ = AddImage(Child(panel, "Shadow", {card.x + 80, card.y + 80}, {0, -14}), nullptr);
  // Clicks beside the card then land on the dimming layer, not on the shadow.
  shadow_->raycastTarget = false;
  eng::GameObject& body = Child(panel, "Card", card, {});
  card_ = AddImage(body, nullptr);

  eng::GameObject& icon = Child(body, "AppIcon", {104, 104}, {0, 352});
  AddImage(icon, Rounded("ConsentIcon", 104, 104, 30, {232, 93, 150, 255}));
  AddText(Child(icon, "Initial", {104, 104}, {}), app.empty() ? "?" : app.substr(0, 1), 58, Color::White(),
          eng::ui::TextAnchor::MiddleCenter, true);
  title_ = AddText(Child(body, "Title", {1220, 110}, {0, 242}), "", 36, kInk, eng::ui::TextAnchor::MiddleCenter, true);

  // Page 1: what the app asks for, and the three choices.
  eng::GameObject& main = Child(body, "Main", card, {});
  main_.root = main;
  const char* asked[] = {
      "Personalised advertising and content, advertising and content measurement, audience research and "
      "services development",
      "Store and/or access information on a device"};
  for (int i = 0; i < 2; ++i) {
    float y = i == 0 ? 115.0F : 20.0F;
    AddText(Child(main, "Bullet", {40, 90}, {-540, y}), "\u2022", 34, kBlue, eng::ui::TextAnchor::UpperCenter, true);
    AddText(Child(main, "Purpose", {1060, 90}, {20, y}), asked[i], 30, kInk, eng::ui::TextAnchor::UpperLeft);
  }
  AddText(Child(main, "Details", {1120, 170}, {0, -140}),
          "Your personal data will be processed and information from your device (cookies, unique identifiers "
          "and other device data) may be stored by, accessed by and shared with our advertising partners. "
          "You can change your choices at any time in the app's settings.",
          25, kGrey, eng::ui::TextAnchor::MiddleLeft);
  AddButton(main_, main, "Manage options", {-400, -340}, false, &ConsentDialog::ManageClicked);
  AddButton(main_, main, "Do not consent", {0, -340}, false, &ConsentDialog::RejectClicked);
  AddButton(main_, main, "Consent", {400, -340}, true, &ConsentDialog::ConsentClicked);

  // Page 2: a row per purpose in two columns: the consent switch on the left, the
  // legitimate-interest switch (where there is one) on the right, under a heading each.
  eng::GameObject& purposes = Child(body, "Choices", card, {});
  purposes_.root = purposes;
  // Both must exist before the rows below, which start with the off picture; RefreshSwitches puts
  // in the real state when a form opens.
  switchOn_ = Switch(true);
  switchOff_ = Switch(false);
  const eng::SpriteRef rowSprite = Rounded("ConsentRow", 600, 70, 20, {241, 243, 247, 255});
  const auto& names = ump::PurposeNames();
  eng::Ref<ConsentDialog> self(this);
  // The offsets line each heading up with its switches. In the left column the consent heading
  // starts at -315 - 130 - 150 = -595 and the switches at -597; the other heading ends at -30 and
  // its switches at -33.
  for (float x : {-315.0F, 315.0F}) {
    AddText(Child(purposes, "Consent heading", {300, 30}, {x - 130, 192}), "Consent", 19, kGrey,
            eng::ui::TextAnchor::MiddleLeft, true);
    AddText(Child(purposes, "Legitimate interest heading", {300, 30}, {x + 135, 192}), "Legitimate interest", 19, kGrey,
            eng::ui::TextAnchor::MiddleRight, true);
  }
  for (int i = 0; i < ump::kPurposeCount; ++i) {
    const int purpose = i + 1;
    // Purposes 1 to 6 fill the left column and the rest the right, so purpose 7 (i = 6) is row 0
    // on the right. Rows are 70 high at steps of 78, leaving gaps of 8.
    int column = i < 6 ? 0 : 1;
    int row = column == 0 ? i : i - 6;
    eng::GameObject& go = Child(purposes, "Purpose " + std::to_string(purpose), {600, 70},
                                {column == 0 ? -315.0F : 315.0F, 140.0F - 78.0F * static_cast<float>(row)});
    AddImage(go, rowSprite);
    // The whole row is the consent button, so a tap on the name flips the switch too.
    auto& button = go.AddComponent<eng::ui::Button>();
    button.onClick.AddListener([self, purpose] {
      if (auto* d = self.get()) d->TogglePurpose(purpose);
    });
    purposes_.buttons.emplace_back("Purpose " + std::to_string(purpose), button);
    // Index i here must match character i of the answer's string: RefreshSwitches pairs them by
    // position.
    switches_.emplace_back(AddImage(Child(go, "Switch", {76, 43}, {-244, 0}), switchOff_));
    switches_.back()->raycastTarget = false;
    const bool interest = ump::LegitimateInterestAllowed(purpose);
    // The name's box ends before the right-hand switch, so long names wrap short of it.
    const float nameWidth = interest ? 380 : 470;
    // The box always starts at -190, right of the consent switch. At 380 wide it ends at 190,
    // short of the other switch, whose left edge is 244 - 38 = 206; at 470 it ends at 280, inside
    // the row's edge at 300.
    AddText(Child(go, "Name", {nameWidth, 66}, {-190 + nameWidth / 2, 0}),
            std::to_string(purpose) + ". " + names[static_cast<std::size_t>(i)], 22, kInk,
            eng::ui::TextAnchor::MiddleLeft);
    if (!interest) {
      // An empty reference holds the place, so later purposes keep their index; RefreshSwitches
      // skips it.
      interestSwitches_.emplace_back();
      continue;
    }
    // Drawn over its row, so it takes its own taps.
    eng::GameObject& li = Child(go, "Legitimate interest", {76, 43}, {244, 0});
    interestSwitches_.emplace_back(AddImage(li, switchOff_));
    auto& liButton = li.AddComponent<eng::ui::Button>();
    liButton.onClick.AddListener([self, purpose] {
      if (auto* d = self.get()) d->ToggleLegitimateInterest(purpose);
    });
    purposes_.buttons.emplace_back("Legitimate interest " + std::to_string(purpose), liButton);
  }
  // Shares the first page's handler: it consents to everything whatever the switches show, and
  // differs only in the screen number, 2 instead of 1.
  AddButton(purposes_, purposes, "Accept all", {-200, -375}, false, &ConsentDialog::ConsentClicked);
  AddButton(purposes_, purposes, "Confirm choices", {200, -375}, true, &ConsentDialog::ConfirmClicked);

  // Matches shown_, which starts false; LateUpdate acts only when the two states differ.
  panel.SetActive(false);
}

void ConsentDialog::ShowPage(bool purposes) {
  // Screen and FindButton read this flag, so it has to change together with the page's visibility.
  purposesPage_ = purposes;
  if (auto* m = main_.root.get()) m->SetActive(!purposes);
  if (auto* p = purposes_.root.get()) p->SetActive(purposes);
  std::string app = Consent().settings().appName;
  // Empty when no form is open; an empty value equals no kind, so the title falls through to the
  // asking one.
  auto kind = Consent().FormOnScreen();
  if (auto* t = title_.get()) {
    if (purposes) {
      t->text = "Manage your data choices";
    } else if (kind == ump::FormKind::PrivacyOptions) {
      t->text = "Your privacy choices for " + app;
    } else {
      t->text = app + " asks for your consent to use your personal data to:";
    }
  }
  RefreshSwitches();
}

void ConsentDialog::RefreshSwitches() {
  auto show = [this](const std::vector<eng::Ref<eng::ui::Image>>& images, const std::string& values) {
    // Stops at the shorter of the two, so a short string leaves the remaining switches as they
    // were. Any character other than '1' shows as off.
    for (std::size_t i = 0; i < images.size() && i < values.size(); ++i) {
      if (auto* img = images[i].get()) img->sprite = values[i] == '1' ? switchOn_ : switchOff_;
    }
  };
  show(switches_, answer_.purposeConsents);
  show(interestSwitches_, answer_.purposeLegitimateInterests);
}

void ConsentDialog::LateUpdate() {
  bool open = Consent().FormOnScreen().has_value();
  // Acts on the change alone; otherwise every frame would reload the stored answer and wipe out
  // what the player has just switched.
  if (open == shown_) return;
  shown_ = open;
  if (open) {
    // Loaded before ShowPage, which draws the switches from it. Choices left unconfirmed in an
    // earlier form are overwritten here.
    answer_ = Consent().StoredAnswer();
    ShowPage(false);
    PaintCard(true);
  }
  // The pictures are painted before the panel appears and dropped after it is hidden, so the card
  // is not shown without its picture.
  if (auto* p = panel_.get()) p->SetActive(open);
  if (!open) PaintCard(false);
}

// The card and its shadow are nearly screen-sized pictures (some 20 MB with the
// renderer's copies): drawn when the form opens and let go when it closes, as the
// form shows once or twice a run.
void ConsentDialog::PaintCard(bool open) {
  auto* shadow = shadow_.get();
  auto* card = card_.get();
  if (shadow == nullptr || card == nullptr) return;
  if (!open) {
    shadow->sprite = nullptr;
    card->sprite = nullptr;
    return;
  }
  // Already painted, so the costly drawing is not repeated.
  if (card->sprite) return;
  const int w = static_cast<int>(kCard.x);
  const int h = static_cast<int>(kCard.y);
  // The corner radius of 40 must equal the card's below for the shadow to follow its outline; the
  // blur of 40 must fit the 80 units added to the shadow's object in Build.
  shadow->sprite = Shadow(w, h, 40, 40);
  card->sprite = Rounded("ConsentCard", w, h, 40, {255, 255, 255, 255});
}

// The page the answer came from goes into the TC string as its consent screen.
int ConsentDialog::Screen() const { return purposesPage_ ? 2 : 1; }

void ConsentDialog::ConsentClicked() { Consent().AnswerForm(ump::FormAnswer::ConsentToAll(Screen())); }
void ConsentDialog::RejectClicked() { Consent().AnswerForm(ump::FormAnswer::ConsentToNone(Screen())); }
// Leaves the working answer alone, so the switches show the choices loaded when the form opened.
void ConsentDialog::ManageClicked() { ShowPage(true); }
void ConsentDialog::ConfirmClicked() {
  // A copy takes the screen number, so the working answer stays as the switches left it.
  ump::FormAnswer answer = answer_;
  answer.consentScreen = Screen();
  Consent().AnswerForm(answer);
}

namespace {

void Flip(std::string& values, int purpose) {
  // Purposes count from 1 and characters from 0. Numbers outside the string are ignored, so
  // nothing is written beyond it; with "010", purpose 2 gives "000" and purpose 4 changes nothing.
  if (purpose < 1 || static_cast<std::size_t>(purpose) > values.size()) return;
  char& c = values[static_cast<std::size_t>(purpose - 1)];
  c = c == '1' ? '0' : '1';
}

}  // namespace

void ConsentDialog::TogglePurpose(int purpose) {
  Flip(answer_.purposeConsents, purpose);
  RefreshSwitches();
}

void ConsentDialog::ToggleLegitimateInterest(int purpose) {
  // Such a purpose has no switch, but this method is public and can be called directly; the check
  // keeps its character unchanged.
  if (!ump::LegitimateInterestAllowed(purpose)) return;
  Flip(answer_.purposeLegitimateInterests, purpose);
  RefreshSwitches();
}

bool ConsentDialog::visible() const {
  // Reads the panel's own flag, which LateUpdate sets, so a form the SDK has just opened counts as
  // visible only after that update.
  auto* p = panel_.get();
  return p != nullptr && p->activeSelf();
}

eng::ui::Button* ConsentDialog::FindButton(const std::string& caption) const {
  if (!visible()) return nullptr;
  // Only the page on show is searched: "Consent" is not found while the choices are displayed, nor
  // "Purpose 3" on the first page.
  const Page& page = purposesPage_ ? purposes_ : main_;
  for (const auto& [name, button] : page.buttons) {
    if (name == caption) return button.get();
  }
  return nullptr;
}

}  // namespace sdk
