#pragma once
// Takes the level's photo: the whole finished frame, saved as
// <data>/Orvanta/TempImages_pic.png (8-bit RGB, the screen's size; every photo replaces
// the last) and shown in the level controller's FinalImg.
//
// The frame is read on the main loop once it has been drawn, and a frame later the
// capture ends there: the picture goes into FinalImg from memory, and what the photo
// sequence hid comes back. The PNG encode and the write follow off the main loop
// (PhotoWriter), so neither the photo panel nor the level's buttons wait for the disk.
// A failed write keeps the earlier photo file and logs an error naming it (the panel
// still shows the photo just taken). Each photo written is also added to the album
// (AlbumWriter) in the same write; an album that cannot take it is logged and changes
// nothing else. Photos taken in quick succession are written one after the other.
//
// Hidden or removed during a capture, the controller ends it there: with the frame
// already read the photo is kept (shown, and written as usual), without it there is no
// photo; either way everything hidden for it is shown again. Writes started before
// are finished and taken once it is shown again, and all of them before it is removed.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "salon/photo/PhotoWriter.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class CameraController : public eng::Component {
 public:
  // Capture request of the photo sequence: "_pic" as the name's suffix, nothing hidden
  // or shown by the capture itself.
  void TakeAutoScreenShot();
  // Sharing is not offered in this game; the button does nothing.
  void ShareAutoImage();

  // Hides `toHide` and shows `toShow` (either may be absent) while the frame is read,
  // then shows the picture and saves it. Ends once the save has finished.
  eng::Routine CaptureScreenShot(eng::Ref<eng::GameObject> toHide, eng::Ref<eng::GameObject> toShow);
  // Puts `texture` into the level controller's FinalImg and writes it to
  // <data>/<folderName>/<pictureName>.png. Ends once the write has finished (a later
  // save waits for an earlier one). Nothing may change the texture's pixels after.
  eng::Routine SaveAutoImageForSharing(eng::TextureRef texture, std::string folderName, std::string pictureName);
  // The picture at `path` as a sprite over the whole image, pivot at the centre; null
  // when the path is empty, missing or unreadable.
  static eng::SpriteRef LoadSprite(const std::string& path);

  // A capture has not ended yet, or one of its writes has not been taken.
  [[nodiscard]] bool Saving() const;

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<CameraController>& ops);

 private:
  // One capture from its request until its end.
  struct Capture {
    eng::Ref<eng::GameObject> toHide;
    eng::Ref<eng::GameObject> toShow;
    std::string pictureName;
    std::vector<std::uint8_t> rgb;  // the frame, once read
    int width = 0;
    int height = 0;
    bool read = false;
    bool ended = false;
  };
  // A picture waiting for the writer.
  struct PendingWrite {
    eng::TextureRef picture;
    std::string folder;
    std::string path;
    std::string albumFolder;
    std::uint64_t ticket = 0;
  };

  // Shows again what the capture hid, and saves its frame when it was read; the save's
  // write ticket (0: nothing to write).
  // The caller holds the capture: it leaves captures_ here.
  std::uint64_t EndCapture(const std::shared_ptr<Capture>& held);
  // Shows the picture and queues its write; the write's ticket (0: nothing to write).
  std::uint64_t Save(eng::TextureRef picture, const std::string& folderName, const std::string& pictureName);
  eng::Routine WaitForWrite(std::uint64_t ticket);
  // Takes a finished write and starts the next one waiting.
  void PumpWrites();
  void TakeWrite();
  void ShowHiddenObjects();

  std::string fileNameByDate;     // suffix of the picture name
  std::string fileName;           // kept for the scene data; unused
  std::string imageFinalPath;     // the last picture saved
  eng::TextureRef textureToSave;  // the last captured screen image

  std::vector<std::shared_ptr<Capture>> captures_;  // not ended yet
  std::deque<PendingWrite> queue_;                  // waiting for the writer, oldest first
  std::uint64_t lastTicket_ = 0;
  std::uint64_t writing_ = 0;  // the ticket of the write running, 0 when none
  std::uint64_t taken_ = 0;    // every write up to this ticket is done
  PhotoWriter writer_;
};
