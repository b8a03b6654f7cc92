/*
 * Stores an object's pose as a JSON file named after the object and puts it back later. Both
 * directions first check the object's name and the data folder, and each failure logs its reason
 * and returns false. Save gathers the whole pose before it touches the disk, and Load parses the
 * whole file before it changes the object. Nothing is remembered between the two calls, so an
 * object renamed after Save looks for a different file.
 */
#include "salon/hair/Player.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/hair/PoseFile.h"

namespace {

// A name that is safe as one file name inside the data folder.
bool IsSafeFileStem(const std::string& name) {
  // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char ch : name) {
    if (ch == '/' || ch == '\\' || ch == '\0') return false;
  }
  return true;
}

}  // namespace

bool Player::Save() {
  const eng::GameObject& go = gameObject();
  if (!IsSafeFileStem(go.name)) {
    eng::Debug::LogError(eng::Str("Player.Save: the object name \"", go.name,
                                  "\" cannot be a file name in the data folder (empty, a path separator or \"..\"); "
                                  "nothing written"));
    return false;
  }
  const std::string& folder = go.engine().persistentDataPath();
  if (folder.empty()) {
    eng::Debug::LogError(eng::Str("Player.Save: no persistent data folder; ", go.name, ".json not written"));
    return false;
  }
  const eng::Transform& t = transform();
  // The sorting order belongs to the first child's sprite, not to this object. The count is tested
  // first because GetChild(0) needs a child.
  const eng::SpriteRenderer* first =
      t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<eng::SpriteRenderer>() : nullptr;
  if (first == nullptr) {
    eng::Debug::LogError(eng::Str("Player.Save: ", go.name, " has no first child with a sprite renderer; ", go.name,
                                  ".json not written"));
    return false;
  }
  // fmod keeps the sign of the angle: 725 becomes 5, but -30 stays -30 and needs the turn added
  // below to become 330.
  float rot = std::fmod(t.rotationZ(), 360.0F);
  if (rot < 0.0F) rot += 360.0F;
  // A tiny negative angle such as -0.000001 rounds to exactly 360 when the turn is added, which
  // would leave the half-open range.
  if (rot >= 360.0F) rot = 0.0F;
  const eng::Vec3 p = t.position();
  const eng::Vec3 s = t.localScale();
  const PoseFile pose{first->sortingOrder, rot, p, s};
  const std::string path = eng::files::Join(folder, go.name + ".json");
  std::string error;
  if (!eng::files::CreateDirectories(folder) || !eng::files::WriteAtomic(path, pose.ToJson(), &error)) {
    eng::Debug::LogError(eng::Str("Player.Save: could not write ", path, ": ", error));
    return false;
  }
  eng::Debug::Log("Save");
  return true;
}

bool Player::Load() {
  eng::GameObject& go = gameObject();
  if (!IsSafeFileStem(go.name)) {
    eng::Debug::LogError(eng::Str("Player.Load: the object name \"", go.name,
                                  "\" cannot be a file name in the data folder (empty, a path separator or \"..\"); "
                                  "nothing read"));
    return false;
  }
  const std::string& folder = go.engine().persistentDataPath();
  if (folder.empty()) {
    eng::Debug::LogError(eng::Str("Player.Load: no persistent data folder; ", go.name, " keeps its pose"));
    return false;
  }
  const std::string path = eng::files::Join(folder, go.name + ".json");
  auto text = eng::files::ReadAll(path);
  if (!text) {
    eng::Debug::LogError(eng::Str("Player.Load: no pose file ", path, "; ", go.name, " keeps its pose"));
    return false;
  }
  std::string error;
  auto pose = PoseFile::Parse(*text, &error);
  if (!pose) {
    eng::Debug::LogError(
        eng::Str("Player.Load: ", path, " is not a pose file (", error, "); ", go.name, " keeps its pose"));
    return false;
  }
  eng::Transform& t = transform();
  if (t.childCount() > 0) {
    // Unlike Save, a missing child or renderer is no error here: the sorting order is dropped, the
    // transform is still set and the result is true.
    if (auto* first = t.GetChild(0)->gameObject().GetComponent<eng::SpriteRenderer>()) first->sortingOrder = pose->Sort;
  }
  t.SetPosition(pose->Position);
  t.SetRotationZ(pose->Rot);
  t.SetLocalScale(pose->Scale);
  return true;
}

void Player::Inspect(eng::Inspector& out) { out("Name", Name); }
