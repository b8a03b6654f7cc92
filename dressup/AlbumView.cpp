/*
 * Shows the album as a grid of buttons, with one photo at a time large. Refresh lists the folder,
 * makes an entry for each file and starts the thumbnail batch; Update polls both loaders and puts
 * finished pictures in place. Inside, a photo is known by its slot in entries_, which is also its
 * index in the thumbnail batch and holds until the next Refresh. The public methods count only the
 * entries not skipped, and SlotOf and shownLarge convert between the two.
 */
#include "dressup/AlbumView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "salon/photo/AlbumWriter.h"

namespace {
std::string FileName(const std::string& path) {
  // "a/b.png" gives "b.png"; a path without a slash is returned whole.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void AlbumView::OnEnable() { Refresh(); }

void AlbumView::OnDisable() {
  // Hidden, nothing takes the pictures: the decoding stops and its memory goes.
  thumbnails_.Cancel();
  large_.Cancel();
}

void AlbumView::Refresh() {
  // The old batch has to go before the entries do: its pictures carry indexes into them, and Start
  // refuses a new batch while one is pending.
  thumbnails_.Cancel();
  CloseLarge();
  ClearCells();
  const std::string where = folder.empty() ? AlbumWriter::Folder(gameObject().engine().persistentDataPath()) : folder;
  AlbumWriter::Listing listing;
  // With neither a data path nor a folder set, the listing stays empty and the view has no photos.
  if (!gameObject().engine().persistentDataPath().empty() || !folder.empty()) listing = AlbumWriter::List(where);
  for (const std::string& name : listing.foreign) {
    eng::Debug::LogWarning("AlbumView: left out '" + eng::files::Join(where, name) + "': not an album photo");
  }
  const std::size_t shown = std::min<std::size_t>(listing.entries.size(), AlbumWriter::kCapacity);
  std::vector<std::string> paths;
  // Without `Thumbnails` the entries are still made and decoded, just without cells, so ShowLarge
  // keeps working.
  eng::GameObject* parent = Thumbnails ? &Thumbnails->gameObject() : nullptr;
  for (std::size_t slot = 0; slot < shown; ++slot) {
    Entry entry;
    entry.path = listing.entries[slot].path;
    if (parent != nullptr) {
      eng::GameObject& cell = gameObject().engine().CreateObject(FileName(entry.path), &parent->transform());
      auto& image = cell.AddComponent<eng::ui::Image>();
      image.color = cellColor;
      image.preserveAspect = true;
      auto& button = cell.AddComponent<eng::ui::Button>();
      // Captures the slot, not a pointer to the entry: entries_ grows during this loop and may
      // move its elements. The view is held by a Ref and tested at the click.
      button.onClick.AddListener([self = eng::Ref<AlbumView>(this), slot] {
        if (AlbumView* v = self.get()) v->ShowEntry(slot);
      });
      entry.cell = cell;
      entry.image = image;
    }
    paths.push_back(entry.path);
    entries_.push_back(std::move(entry));
  }
  Layout();
  if (!paths.empty()) thumbnails_.Start(std::move(paths), thumbnailPixels, thumbnailPixels);
}

void AlbumView::Update() {
  for (AlbumLoader::Picture& p : thumbnails_.Take()) {
    Entry& entry = entries_[p.index];
    if (!p.texture) {
      eng::Debug::LogWarning("AlbumView: left out '" + p.path + "': " + p.error);
      // Marked, not erased, so that later slots still match the indexes of the running batch and
      // those held by the buttons.
      entry.skipped = true;
      if (entry.cell) entry.cell->SetActive(false);
      // It may have been tapped before its decoding failed.
      if (shown_ == static_cast<int>(p.index)) CloseLarge();
      Layout();
      continue;
    }
    // Worked out before the texture is moved away below. Both sprites use the same texture: the
    // whole of it for the large view, the crop for the cell.
    const eng::RectInt crop = ThumbnailCrop(p.texture->width(), p.texture->height());
    entry.whole = eng::sprites::Create(p.texture, {}, {0.5F, 0.5F}, eng::kDefaultPixelsPerUnit, FileName(p.path));
    if (entry.image) {
      entry.image->sprite =
          eng::sprites::Create(std::move(p.texture), crop, {0.5F, 0.5F}, eng::kDefaultPixelsPerUnit, FileName(p.path));
      entry.image->color = eng::Color::White();
    }
    // Tapped before its thumbnail was ready: the thumbnail stands in until the photo is.
    if (shown_ == static_cast<int>(p.index) && LargeImage && !LargeImage->sprite) LargeImage->sprite = entry.whole;
  }
  for (AlbumLoader::Picture& p : large_.Take()) {
    // Compared by path because a large batch has a single file, whose index is always 0.
    if (shown_ < 0 || entries_[static_cast<std::size_t>(shown_)].path != p.path) continue;
    if (!p.texture) {
      eng::Debug::LogWarning("AlbumView: cannot show '" + p.path + "' large: " + p.error);
      // The thumbnail, if there is one, stays on show in place of the photo.
      continue;
    }
    if (LargeImage) {
      LargeImage->sprite =
          eng::sprites::Create(std::move(p.texture), {}, {0.5F, 0.5F}, eng::kDefaultPixelsPerUnit, FileName(p.path));
      LargeImage->color = eng::Color::White();
    }
  }
}

void AlbumView::ShowLarge(int index) {
  const int slot = SlotOf(index);
  if (slot >= 0) ShowEntry(static_cast<std::size_t>(slot));
}

void AlbumView::ShowEntry(std::size_t slot) {
  if (slot >= entries_.size() || entries_[slot].skipped || !LargeImage) return;
  // The large view closes on a tap: its own button, or one made for it.
  eng::GameObject& large = LargePanel ? *LargePanel : LargeImage->gameObject();
  auto* button = large.GetComponent<eng::ui::Button>();
  if (button == nullptr) button = &large.AddComponent<eng::ui::Button>();
  // Connects once for each button; without this test every photo opened would add another listener
  // to the same one.
  if (closeButton_.get() != button) {
    closeButton_ = button;
    closeClick_ = button->onClick.AddListener([self = eng::Ref<AlbumView>(this)] {
      if (AlbumView* v = self.get()) v->CloseLarge();
    });
  }
  shown_ = static_cast<int>(slot);
  const Entry& entry = entries_[slot];
  LargeImage->preserveAspect = true;
  // Null while the thumbnail is still being decoded; Update then fills it in.
  LargeImage->sprite = entry.whole;
  LargeImage->gameObject().SetActive(true);
  if (LargePanel) LargePanel->SetActive(true);
  // Start returns false while an earlier photo is pending, so that one is dropped first. This can
  // wait for the file in progress.
  large_.Cancel();
  large_.Start({entry.path}, 0, 0);
}

void AlbumView::CloseLarge() {
  large_.Cancel();
  // Refresh relies on this before it clears the entries: shownLarge uses any shown_ of 0 or more
  // as an index without a range test.
  shown_ = -1;
  if (LargePanel) LargePanel->SetActive(false);
  if (!LargeImage) return;
  LargeImage->sprite = nullptr;  // the photo at full size goes with it
  LargeImage->gameObject().SetActive(false);
}

void AlbumView::ClearCells() {
  for (Entry& e : entries_) {
    if (!e.cell) continue;
    e.cell->SetActive(false);  // gone from this frame on; removed at its end
    gameObject().engine().Destroy(*e.cell);
  }
  entries_.clear();
}

void AlbumView::Layout() {
  // At least one column, since the position is found by dividing by it.
  const int perRow = std::max(1, columns);
  int k = 0;
  for (Entry& e : entries_) {
    if (e.skipped || !e.cell) continue;
    auto* rect = e.cell->GetComponent<eng::ui::RectTransform>();
    // Anchored to the parent's top left corner, where y grows upwards, so lower rows have a
    // negative y.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0F, 1.0F};
    rect->sizeDelta = cellSize;
    // `k` counts only the cells laid out, so a skipped photo leaves no gap. With 6 columns, cells
    // of 280 x 158 and spacing 20, k = 7 is column 1 of row 1, at (300, -178).
    const int column = k % perRow;
    const int row = k / perRow;
    rect->anchoredPosition = {static_cast<float>(column) * (cellSize.x + spacing.x),
                              -static_cast<float>(row) * (cellSize.y + spacing.y)};
    ++k;
  }
  if (EmptyHint) EmptyHint->SetActive(k == 0);
}

// For a 320 x 180 thumbnail, a 280 x 158 cell, zoom 0.5 and a centred focus: h = 90, w = 90 * 280
// / 158 = 159.5, x = 80.25 and y = 45, rounded to {80, 45, 159, 90}.
eng::RectInt AlbumView::ThumbnailCrop(int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  // A zoom outside 0 to 1 counts as 1, the whole height.
  const float zoom = thumbnailZoom > 0.0F && thumbnailZoom < 1.0F ? thumbnailZoom : 1.0F;
  const float aspect = cellSize.y > 0.0F ? cellSize.x / cellSize.y : 1.0F;
  const float h = std::min(static_cast<float>(height), zoom * static_cast<float>(height));
  const float w = std::min(static_cast<float>(width), h * aspect);
  // Near an edge the crop slides back inside rather than shrinking. `size` is never more than
  // `whole` here, so the bounds given to clamp are in order.
  auto place = [](float centre, float size, float whole) { return std::clamp(centre - size / 2, 0.0F, whole - size); };
  const float x = place(thumbnailFocus.x * static_cast<float>(width), w, static_cast<float>(width));
  const float y = place(thumbnailFocus.y * static_cast<float>(height), h, static_cast<float>(height));
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
          static_cast<int>(std::lround(h))};
}

std::vector<std::string> AlbumView::photos() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (!e.skipped) out.push_back(e.path);
  return out;
}

// With slot 1 of three skipped, index 1 gives slot 2. A negative index matches nothing and gives
// -1, like one past the end.
int AlbumView::SlotOf(int index) const {
  int k = 0;
  for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
    if (entries_[slot].skipped) continue;
    if (k++ == index) return static_cast<int>(slot);
  }
  return -1;
}

eng::GameObject* AlbumView::Cell(int index) const {
  const int slot = SlotOf(index);
  // Also null for a photo whose entry was made without a cell.
  return slot < 0 ? nullptr : entries_[static_cast<std::size_t>(slot)].cell.get();
}

int AlbumView::shownLarge() const {
  if (shown_ < 0 || entries_[static_cast<std::size_t>(shown_)].skipped) return -1;
  int k = 0;
  // The reverse of SlotOf: the photos not skipped ahead of this slot. Slot 2 with slot 1 skipped
  // gives 1.
  for (int slot = 0; slot < shown_; ++slot) k += entries_[static_cast<std::size_t>(slot)].skipped ? 0 : 1;
  return k;
}

void AlbumView::Inspect(eng::Inspector& out) {
  out("Thumbnails", Thumbnails)("LargeImage", LargeImage)("LargePanel", LargePanel)("EmptyHint", EmptyHint)("columns",
                                                                                                            columns);
  out("cellSize", cellSize)("spacing", spacing)("cellColor", cellColor)("thumbnailPixels", thumbnailPixels);
  out("thumbnailFocus", thumbnailFocus)("thumbnailZoom", thumbnailZoom);
  out("folder", folder)("photos", photos())("shownLarge", shownLarge());
}

void AlbumView::Operations(eng::Operations<AlbumView>& ops) {
  ops("Refresh", &AlbumView::Refresh)("ShowLarge", &AlbumView::ShowLarge)("CloseLarge", &AlbumView::CloseLarge);
}
