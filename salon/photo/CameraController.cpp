#include "salon/photo/CameraController.h"

#include <utility>

#include "platform/device/DeviceServices.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Sprite.h"
#include "salon/MainController.h"
#include "salon/photo/AlbumWriter.h"

namespace {
constexpr const char* kPhotoFolder = "Orvanta";
constexpr const char* kPhotoName = "TempImages";

eng::SpriteRef PhotoSprite(eng::TextureRef texture, const std::string& path) {
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return eng::sprites::Create(std::move(texture), {}, {0.5F, 0.5F}, eng::kDefaultPixelsPerUnit, std::move(name));
}
}  // namespace

void CameraController::TakeAutoScreenShot() {
  fileNameByDate = "_pic";
  StartCoroutine(CaptureScreenShot(nullptr, nullptr));
  eng::Debug::Log("AutoShot");
}

void CameraController::ShareAutoImage() {}

eng::Routine CameraController::CaptureScreenShot(eng::Ref<eng::GameObject> toHide, eng::Ref<eng::GameObject> toShow) {
  if (toHide) toHide->SetActive(false);
  if (toShow) toShow->SetActive(true);
  // The pixels are read once this frame has been drawn. Only the bare read happens on
  // the main loop; the picture is built, encoded and written beside it.
  co_await eng::WaitForEndOfFrame{};
  PhotoWriter::Picture shot;
  eng::ScreenCapture::ReadScreenRGB(shot.rgb, shot.width, shot.height);
  co_await eng::WaitForEndOfFrame{};
  if (toHide) toHide->SetActive(true);
  if (toShow) toShow->SetActive(false);
  co_await Save(std::move(shot), kPhotoFolder, kPhotoName + fileNameByDate);
  eng::Debug::Log("CaputerShot");
}

eng::Routine CameraController::SaveAutoImageForSharing(eng::TextureRef texture, std::string folderName,
                                                       std::string pictureName) {
  PhotoWriter::Picture picture;
  picture.texture = std::move(texture);
  co_await Save(std::move(picture), std::move(folderName), std::move(pictureName));
}

eng::Routine CameraController::Save(PhotoWriter::Picture picture, std::string folderName, std::string pictureName) {
  const std::string& data = eng::Engine::Current().persistentDataPath();
  if (data.empty()) {
    // A memory-only engine (a tool or test run) has nowhere to keep photos.
    eng::Debug::LogError("CameraController: no persistent data folder, the photo is not saved");
    ShowHiddenObjects();
    co_return;
  }
  const std::string folder = eng::files::Join(data, folderName);
  const std::string path = eng::files::Join(folder, pictureName + ".png");
  // Two photos in quick succession: the second write waits for the first.
  while (writer_.Busy()) {
    co_await eng::NextFrame{};
  }
  // Every photo is also kept in the album, beside the photo file.
  if (writer_.Start(std::move(picture), folder, path, AlbumWriter::Folder(data))) {
    co_await FinishWrite();
  } else {
    eng::Debug::LogError("CameraController: no picture to save to '" + path + "'");
    ShowHiddenObjects();
  }
}

void CameraController::OnEnable() {
  // Hidden during a write, the sequence waiting for it ended: finish it now.
  if (writer_.Busy()) StartCoroutine(FinishWrite());
}

eng::Routine CameraController::FinishWrite() {
  while (!writer_.Finished()) {
    co_await eng::NextFrame{};
  }
  PhotoWriter::Result saved = writer_.Take();
  textureToSave = std::move(saved.picture);
  if (saved.written) {
    imageFinalPath = saved.path;
    // The file stays as it is until the next photo replaces this one on screen: once
    // drawn, the picture is kept by the renderer alone.
    if (saved.readBack) saved.readBack->ReloadableFrom(saved.path);
    eng::SpriteRef photo = saved.readBack ? PhotoSprite(std::move(saved.readBack), saved.path) : nullptr;
    if (!photo) eng::Debug::LogWarning("CameraController: the photo at '" + saved.path + "' cannot be read back");
    if (!saved.albumWritten) {
      eng::Debug::LogError("CameraController: cannot add the photo to the album at '" + saved.albumPath +
                           "': " + saved.albumError + "; the album keeps its earlier photos");
    } else if (!saved.albumError.empty()) {
      eng::Debug::LogWarning("CameraController: the album at '" + saved.albumPath + "': " + saved.albumError);
    }
    eng::DeviceServices::Get().OfferPhoto(saved.path);
    MainController* mc = MainController::instance.get();
    if (mc != nullptr && mc->FinalImg) {
      mc->FinalImg->sprite = photo;
      mc->FinalImg->SetNativeSize();
    }
  } else {
    eng::Debug::LogError("CameraController: cannot save the photo to '" + saved.path + "': " + saved.error +
                         "; the previous photo is kept");
  }
  ShowHiddenObjects();
}

void CameraController::ShowHiddenObjects() {
  // Whatever happened to the file, the level's buttons come back.
  if (MainController* mc = MainController::instance.get()) mc->ObjctFalse(true);
}

eng::SpriteRef CameraController::LoadSprite(const std::string& path) {
  if (path.empty() || !eng::files::Exists(path)) return nullptr;
  auto bytes = eng::files::ReadAll(path);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<eng::Texture>(1, 1);
  if (!texture->LoadImage(*bytes)) return nullptr;
  return PhotoSprite(std::move(texture), path);
}

void CameraController::Inspect(eng::Inspector& out) {
  out("fileNameByDate", fileNameByDate)("fileName", fileName)("imageFinalPath", imageFinalPath);
  // Captured pixels have no asset name: their size ("1920x1080"), never read from a file.
  out("textureToSave", textureToSave
                           ? std::to_string(textureToSave->width()) + "x" + std::to_string(textureToSave->height())
                           : std::string());
}

void CameraController::Operations(eng::Operations<CameraController>& ops) {
  ops("TakeAutoScreenShot", &CameraController::TakeAutoScreenShot)("ShareAutoImage", &CameraController::ShareAutoImage);
}
