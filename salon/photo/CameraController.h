#pragma once
// Takes the level's photo: the whole finished frame, saved as
// <data>/Orvanta/TempImages_pic.png (8-bit RGB, the screen's size; every photo replaces
// the last) and shown in the level controller's FinalImg.
//
// The frame is read on the main loop once it has been drawn; the PNG encode and the
// write run off the main loop (PhotoWriter), and the steps after the write (the path,
// the photo read back into FinalImg, showing again what the photo sequence hid) run
// on the main loop once it has finished. A failed write keeps the earlier photo, logs
// an error naming the file, leaves FinalImg as it was and still shows the hidden
// objects again. Each photo written is also added to the album (AlbumWriter) in the
// same write; an album that cannot take it is logged and changes nothing else.

#include <string>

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
  // then saves the picture. Ends once the save has finished.
  eng::Routine CaptureScreenShot(eng::Ref<eng::GameObject> toHide, eng::Ref<eng::GameObject> toShow);
  // Writes `texture` to <data>/<folderName>/<pictureName>.png and puts the photo into
  // the level controller's FinalImg. Ends once the write has finished (a later save
  // waits for an earlier one).
  eng::Routine SaveAutoImageForSharing(eng::TextureRef texture, std::string folderName, std::string pictureName);
  // The picture at `path` as a sprite over the whole image, pivot at the centre; null
  // when the path is empty, missing or unreadable.
  static eng::SpriteRef LoadSprite(const std::string& path);

  void OnEnable() override;
  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<CameraController>& ops);

 private:
  eng::Routine Save(PhotoWriter::Picture picture, std::string folderName, std::string pictureName);
  eng::Routine FinishWrite();
  void ShowHiddenObjects();

  std::string fileNameByDate;     // suffix of the picture name
  std::string fileName;           // kept for the scene data; unused
  std::string imageFinalPath;     // the last picture saved
  eng::TextureRef textureToSave;  // the last captured screen image, once it is written

  PhotoWriter writer_;
};
