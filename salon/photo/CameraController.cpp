#include "salon/photo/CameraController.h"

#include <algorithm>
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

// The whole picture, pivot at the centre, named after the picture ("TempImages_pic").
eng::SpriteRef PhotoSprite(eng::TextureRef texture, std::string name) {
  return eng::sprites::Create(std::move(texture), {}, {0.5F, 0.5F}, eng::kDefaultPixelsPerUnit, std::move(name));
}

std::string StemOf(const std::string& path) {
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return name;
}
}  // namespace

void CameraController::TakeAutoScreenShot() {
  fileNameByDate = "_pic";
  if (!gameObject().activeInHierarchy()) {
    // No frame can be read without the camera: the photo sequence has hidden the
    // level's buttons for nothing, so they come back at once.
    eng::Debug::LogWarning("CameraController: hidden, the photo is not taken");
    ShowHiddenObjects();
    return;
  }
  StartCoroutine(CaptureScreenShot(nullptr, nullptr));
  eng::Debug::Log("AutoShot");
}

void CameraController::ShareAutoImage() {}

eng::Routine CameraController::CaptureScreenShot(eng::Ref<eng::GameObject> toHide, eng::Ref<eng::GameObject> toShow) {
  auto capture = std::make_shared<Capture>();
  capture->toHide = toHide;
  capture->toShow = toShow;
  capture->pictureName = kPhotoName + fileNameByDate;
  captures_.push_back(capture);
  if (capture->toHide) capture->toHide->SetActive(false);
  if (capture->toShow) capture->toShow->SetActive(true);
  // The pixels are read once this frame has been drawn. Only the bare read happens
  // here; the picture is built a frame later and encoded and written beside the frames.
  co_await eng::WaitForEndOfFrame{};
  if (capture->ended) co_return;  // hidden meanwhile: ended there
  eng::ScreenCapture::ReadScreenRGB(capture->rgb, capture->width, capture->height);
  capture->read = true;
  co_await eng::WaitForEndOfFrame{};
  if (capture->ended) co_return;
  const std::uint64_t ticket = EndCapture(capture);
  co_await WaitForWrite(ticket);
  eng::Debug::Log("CaputerShot");
}

std::uint64_t CameraController::EndCapture(const std::shared_ptr<Capture>& held) {
  Capture& capture = *held;
  capture.ended = true;
  std::erase_if(captures_, [&](const auto& c) { return c == held; });
  if (capture.toHide) capture.toHide->SetActive(true);
  if (capture.toShow) capture.toShow->SetActive(false);
  if (!capture.read) {
    eng::Debug::LogWarning("CameraController: hidden before the frame was read, the photo is not taken");
    ShowHiddenObjects();
    return 0;
  }
  auto picture = std::make_shared<eng::Texture>(capture.width, capture.height, eng::TextureFormat::RGB24);
  picture->CopyFromRGB(capture.rgb.data(), capture.width * 3);
  std::vector<std::uint8_t>().swap(capture.rgb);  // the picture has them now
  return Save(std::move(picture), kPhotoFolder, capture.pictureName);
}

eng::Routine CameraController::SaveAutoImageForSharing(eng::TextureRef texture, std::string folderName,
                                                       std::string pictureName) {
  const std::uint64_t ticket = Save(std::move(texture), folderName, pictureName);
  co_await WaitForWrite(ticket);
}

std::uint64_t CameraController::Save(eng::TextureRef picture, const std::string& folderName,
                                     const std::string& pictureName) {
  if (!picture) {
    eng::Debug::LogError("CameraController: no picture to save as '" + pictureName + "'");
    ShowHiddenObjects();
    return 0;
  }
  // The photo is on screen before its file exists: the panel never waits for the disk.
  textureToSave = picture;
  if (MainController* mc = MainController::instance.get(); mc != nullptr && mc->FinalImg) {
    mc->FinalImg->sprite = PhotoSprite(picture, pictureName);
    mc->FinalImg->SetNativeSize();
  }
  ShowHiddenObjects();

  const std::string& data = eng::Engine::Current().persistentDataPath();
  if (data.empty()) {
    // A memory-only engine (a tool or test run) has nowhere to keep photos.
    eng::Debug::LogError("CameraController: no persistent data folder, the photo is not saved");
    return 0;
  }
  PendingWrite write;
  write.picture = std::move(picture);
  write.folder = eng::files::Join(data, folderName);
  write.path = eng::files::Join(write.folder, pictureName + ".png");
  // Every photo is also kept in the album, beside the photo file.
  write.albumFolder = AlbumWriter::Folder(data);
  write.ticket = ++lastTicket_;
  queue_.push_back(std::move(write));
  PumpWrites();
  return lastTicket_;
}

eng::Routine CameraController::WaitForWrite(std::uint64_t ticket) {
  while (taken_ < ticket) {
    co_await eng::NextFrame{};
  }
}

bool CameraController::Saving() const { return !captures_.empty() || writing_ != 0 || !queue_.empty(); }

void CameraController::Update() { PumpWrites(); }

void CameraController::PumpWrites() {
  if (writing_ != 0 && writer_.Finished()) TakeWrite();
  if (writing_ != 0 || queue_.empty()) return;
  PendingWrite next = std::move(queue_.front());
  queue_.pop_front();
  // The writer is free here, and the picture is there: Start cannot refuse.
  writing_ = next.ticket;
  writer_.Start(std::move(next.picture), std::move(next.folder), std::move(next.path), std::move(next.albumFolder));
}

void CameraController::TakeWrite() {
  PhotoWriter::Result saved = writer_.Take();
  taken_ = writing_;
  writing_ = 0;
  if (!saved.written) {
    eng::Debug::LogError("CameraController: cannot save the photo to '" + saved.path + "': " + saved.error +
                         "; the previous photo is kept");
    return;
  }
  imageFinalPath = saved.path;
  eng::DeviceServices::Get().OfferPhoto(saved.path);
  // Once drawn, the picture on screen may be kept by the renderer alone: the file holds
  // the same pixels, and stays as it is while no later photo is on its way to it.
  if (saved.picture == textureToSave && queue_.empty()) saved.picture->ReloadableFrom(saved.path);
  if (!saved.albumWritten) {
    eng::Debug::LogError("CameraController: cannot add the photo to the album at '" + saved.albumPath +
                         "': " + saved.albumError + "; the album keeps its earlier photos");
  } else if (!saved.albumError.empty()) {
    eng::Debug::LogWarning("CameraController: the album at '" + saved.albumPath + "': " + saved.albumError);
  }
}

void CameraController::OnDisable() {
  // Sequences end with the object hidden; a capture under way ends here instead, so
  // that nothing it hid stays hidden.
  auto open = captures_;
  for (const auto& capture : open) EndCapture(capture);
}

void CameraController::OnDestroy() {
  // Leaving the level: the photos on their way are written before the selection reads
  // the album, a photo queued behind another one too.
  while (writing_ != 0 || !queue_.empty()) {
    if (writing_ != 0) TakeWrite();  // waits for it
    PumpWrites();
  }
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
  return PhotoSprite(std::move(texture), StemOf(path));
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
