/*
 * Keeps the sprites and sounds by name, writes their files, and at the end lists them in the
 * manifest. AddSprite stores the image and starts a worker that encodes and writes the PNG, while
 * sounds are written at once. The queue of pending writes is bounded, and WriteManifest empties it
 * first, so the manifest comes after the files it names.
 */
#include "assets/AssetSet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "assets/Png.h"
#include "assets/Style.h"

namespace art {
namespace {
double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// PNG files in flight at once: enough to keep a few cores busy beside the drawing.
size_t MaxWrites() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4); }
}  // namespace

AssetSet::~AssetSet() {
  for (auto& w : writes_) {
    try {
      w.get();
    } catch (...) {  // NOLINT(bugprone-empty-catch): already leaving; WriteManifest reports write errors
    }
  }
}

void AssetSet::Flush() {
  while (!writes_.empty()) {
    // The future leaves the queue before it is waited for, so a write that throws is not waited
    // for twice.
    auto w = std::move(writes_.front());
    writes_.pop_front();
    w.get();
  }
}

void AssetSet::AddSprite(const std::string& folder, const std::string& name, Canvas image, Vec2 pivotPx) {
  if (sprites_.count(name) != 0) throw std::logic_error("sprite generated twice: " + name);
  SpriteRec rec;
  rec.file = "sprites/" + folder + "/" + name + ".png";
  rec.w = image.W();
  rec.h = image.H();
  // Stored as a fraction of the size: 35 of 70 pixels becomes 0.5.
  rec.pivot = {pivotPx.x / static_cast<float>(rec.w), pivotPx.y / static_cast<float>(rec.h)};
  rec.image = std::make_shared<const Canvas>(std::move(image));
  // With the queue full, drawing waits for the oldest write, which limits the running workers to
  // four.
  if (writes_.size() >= MaxWrites()) {
    writes_.front().get();
    writes_.pop_front();
  }
  // The task holds its own path and a share of the image, so it needs nothing from this object.
  writes_.push_back(std::async(std::launch::async, [path = root_ + "/" + rec.file, img = rec.image] {
    WriteFileAtomic(path, EncodePng(img->ToRGBA8(), img->W(), img->H()));
  }));
  sprites_.emplace(name, std::move(rec));
}

void AssetSet::AddCentredSprite(const std::string& folder, const std::string& name, Canvas image) {
  const Vec2 pivot{static_cast<float>(image.W()) * 0.5F, static_cast<float>(image.H()) * 0.5F};
  AddSprite(folder, name, std::move(image), pivot);
}

void AssetSet::AddSound(const std::string& name, const std::vector<float>& samples, int rate, bool loop) {
  SoundRec rec{"sounds/" + name + ".wav", static_cast<float>(samples.size()) / static_cast<float>(rate), loop};
  WriteFileAtomic(root_ + "/" + rec.file, EncodeWav(samples, rate));
  sounds_.emplace(name, std::move(rec));
}

const SpriteRec& AssetSet::Sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) throw std::logic_error("no sprite named " + name);
  return it->second;
}

void AssetSet::WriteManifest() {
  Flush();
  // Works on a copy; the keys set below replace equal ones from Manifest().
  nlohmann::json m = extra_;
  m["version"] = 1;
  m["pixelsPerUnit"] = kPixelsPerUnit;
  auto& sprites = m["sprites"] = nlohmann::json::object();
  for (const auto& [name, s] : sprites_) {
    sprites[name] = {{"file", s.file},
                     {"size", {s.w, s.h}},
                     {"pivot", {Round4(s.pivot.x), Round4(s.pivot.y)}},
                     {"pixelsPerUnit", kPixelsPerUnit}};
  }
  auto& sounds = m["sounds"] = nlohmann::json::object();
  for (const auto& [name, s] : sounds_) {
    sounds[name] = {{"file", s.file}, {"seconds", Round4(s.seconds)}, {"loop", s.loop}};
  }
  const std::string text = m.dump(1);
  WriteFileAtomic(root_ + "/manifest.json", std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace art
