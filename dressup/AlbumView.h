#pragma once
// The album on the selection screen: the photos of the album folder (AlbumWriter) as
// thumbnails, newest first, in rows of `columns` cells from the top left of
// `Thumbnails`. A tap on a thumbnail shows that photo in `LargeImage`; a tap on the
// large view closes it.
//
// The folder is read each time the view is shown. Thumbnails are decoded off the main
// loop (AlbumLoader) and appear as they are ready, over a plain cell; at most
// AlbumWriter::kCapacity of them, each at most `thumbnailPixels` on its longer side.
// A cell shows the part of its photo round `thumbnailFocus` that is `thumbnailZoom` of
// the photo's height tall and as wide as the cell's shape asks: the client sits in the
// middle of every photo, so a close crop shows her face large in a small cell (a zoom of
// 1 shows the whole height). The large view shows the thumbnail at once and the photo at
// full size once decoded;
// only the photo on show is kept at full size, and closing releases it. With
// `LargePanel` (a veil and a frame round `LargeImage`) the panel comes and goes with the
// large view, and a tap anywhere on it closes it. A file in the folder that is not an
// album photo, or one that cannot be read, is left out with one warning naming it.

#include <memory>
#include <string>
#include <vector>

#include "dressup/AlbumLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class AlbumView : public eng::Component {
 public:
  eng::Ref<eng::ui::RectTransform> Thumbnails;  // the cells are made as its children
  eng::Ref<eng::ui::Image> LargeImage;          // the large view (hidden until a tap); a tap on it closes it
  eng::Ref<eng::GameObject> LargePanel;         // optional: shown with the large view; a tap on it closes it
  eng::Ref<eng::GameObject> EmptyHint;          // optional: shown while the album has no photo
  int columns = 6;
  eng::Vec2 cellSize{280.0F, 158.0F};               // canvas units
  eng::Vec2 spacing{20.0F, 20.0F};                  // between cells, canvas units
  eng::Color cellColor{0.93F, 0.89F, 0.91F, 1.0F};  // a cell before its thumbnail is ready
  int thumbnailPixels = 320;                        // the longer side of a decoded thumbnail
  eng::Vec2 thumbnailFocus{0.5F, 0.5F};             // the crop's centre: fractions of the photo, from its top left
  float thumbnailZoom = 1.0F;                       // the crop's height: a share of the photo's height (0..1]
  std::string folder;                               // empty: the album of the persistent data folder

  // Reads the folder again and makes the cells (each showing does).
  void Refresh();
  // Shows photo `index` (0 = the newest shown) large; nothing for an index out of range.
  void ShowLarge(int index);
  void CloseLarge();

  // The photos shown, newest first.
  [[nodiscard]] std::vector<std::string> photos() const;
  // The cell of photo `index` (as photos() counts), or null.
  [[nodiscard]] eng::GameObject* Cell(int index) const;
  // The photo on show large (as photos() counts), or -1.
  [[nodiscard]] int shownLarge() const;
  // The part of a width x height photo a cell of `cellSize` shows (pixels from the top
  // left), as the focus and zoom say, kept inside the photo.
  [[nodiscard]] eng::RectInt ThumbnailCrop(int width, int height) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<AlbumView>& ops);

 private:
  struct Entry {
    std::string path;
    eng::Ref<eng::GameObject> cell;
    eng::Ref<eng::ui::Image> image;
    eng::SpriteRef whole;  // the whole thumbnail: the large view's stand-in until the photo is read
    bool skipped = false;  // it could not be read: left out
  };

  void ShowEntry(std::size_t slot);
  void ClearCells();
  void Layout();
  [[nodiscard]] int SlotOf(int index) const;

  std::vector<Entry> entries_;  // newest first, the skipped ones included
  int shown_ = -1;              // the slot on show large
  AlbumLoader thumbnails_;
  AlbumLoader large_;
  eng::Ref<eng::ui::Button> closeButton_;
  eng::ScopedConnection closeClick_;
};
