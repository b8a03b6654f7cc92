/*
 * Builds game objects from JSON scene documents and turns live objects back into JSON text. A load
 * works in two passes: objects and components are made in document order while each component's
 * fields are queued, and Finish sets those fields once all objects exist, so a field may refer to
 * an object further down. Bad input is collected as issues, and what can still be loaded is
 * loaded. A template file becomes a builder that runs the same loader on an existing root, so
 * loads nest, and a shared chain of the templates being built is used to stop cycles. Parsed files
 * are cached and shared by pointer. Saving writes what differs from the defaults, in the form the
 * loader reads.
 */
#include "platform/engine/SceneFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/InspectorJson.h"
#include "platform/engine/JsonDepth.h"
#include "platform/engine/Log.h"

namespace eng {

// Joins the parts that are not empty with ": ", for example "a.json: Canvas/Title: layer: expects
// a layer 0..31, not 40". Without a file the text starts with "scene".
std::string SceneIssue::Text() const {
  std::string out = file.empty() ? std::string("scene") : file;
  if (!object.empty()) out += ": " + object;
  if (!field.empty()) out += ": " + field;
  return out + ": " + message;
}

// Looks up a path as written in the document, by exact match. Where two objects share a path this
// gives the first one. Objects that a template's builder makes are not entered by the outer load,
// since a template file is filled by a loader of its own.
GameObject* SceneLoad::Find(std::string_view path) const {
  auto it = objects.find(path);
  return it == objects.end() ? nullptr : it->second;
}

namespace scenefile {
namespace {

// AddComponent handles this key itself, before the fields are read; the list is handed to
// ReadComponent along with each component.
const std::vector<std::string_view> kComponentKeys = {"enabled"};

// Keeps messages short: a text of 50 bytes becomes its first 37 and "...", 40 in all. The whole
// value is printed before it is cut, which recurses once per level, so the depth limit has to be
// checked before this is called.
std::string Shown(const nlohmann::json& j) {
  std::string text = j.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// `load` returns false and fills the text when it refuses a value. `save` may be empty, or may
// return null, and then the setting is not written.
struct Setting {
  std::function<bool(const nlohmann::json&, std::string*)> load;
  std::function<nlohmann::ordered_json()> save;
};

// The map is created on first use, so settings can be registered during static initialization in
// whatever order that runs. It is sorted, so Save writes the settings in key order.
std::map<std::string, Setting, std::less<>>& Settings() {
  static std::map<std::string, Setting, std::less<>> settings;
  return settings;
}

// The resources paths of the template files being built right now, outermost first (a
// template's objects may be made from templates in turn). Main thread only, as every
// scene load is.
std::vector<std::string>& TemplatesBeingBuilt() {
  static std::vector<std::string> chain;
  return chain;
}

std::string DeeperThanTheLimit() { return "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

// Serves one document: call Objects or Into, then Finish once. The queued fields point into the
// document and the options are held by reference, so both must outlive Finish.
class Loader {
 public:
  // `measured`: the document is a file's, whose text Read measured against the depth
  // limit before parsing it; a value made in code is measured here.
  // `owner`, when not null, holds the document (a file's): raw values share it.
  Loader(Engine& engine, const SceneLoadOptions& options, bool measured = false,
         std::shared_ptr<const nlohmann::json> owner = nullptr)
      : engine_(engine), options_(options), measured_(measured), owner_(std::move(owner)) {}

  // Makes the listed objects under `parent`, or as scene roots when it is null. An entry that
  // cannot be used is reported and skipped, and the rest still load.
  void Objects(const nlohmann::json& doc, Transform* parent) {
    const nlohmann::json* list = Roots(doc);
    if (list == nullptr) return;
    // Settings are applied before the first object is made, so components already find them in
    // place. Into has no such step: settings in a template file have no effect.
    if (auto it = doc.find("settings"); it != doc.end()) ApplySettings(*it);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& entry = (*list)[i];
      if (!entry.is_object()) {
        Report("", "objects[" + std::to_string(i) + "]", "an object is a JSON object, not " + Shown(entry));
        continue;
      }
      // Checked before CreateObject, so there is no half-made object to remove.
      if (LeftOutAsACycle(entry, "")) continue;
      GameObject& go = engine_.CreateObject(Name(entry, ""), parent);
      out_.roots.push_back(&go);
      // Passes the name the object already has; calling Name again would report a missing name
      // twice.
      Fill(go, entry, go.name);
    }
  }

  // Fills an object the caller has made. The root keeps its own name; the name in the document
  // only serves as its path there, so references inside a template work whatever the copy is
  // called.
  void Into(GameObject& root, const nlohmann::json& doc) {
    const nlohmann::json* list = Roots(doc);
    if (list == nullptr) return;
    if (list->size() != 1 || !(*list)[0].is_object()) {
      Report("", "objects", "a template has exactly one root object");
      // With two or more roots the error is reported and the first is still used; only an empty
      // list or a first entry that is no object ends the load here.
      if (list->empty() || !(*list)[0].is_object()) return;
    }
    const nlohmann::json& entry = (*list)[0];
    out_.roots.push_back(&root);
    Fill(root, entry, Name(entry, ""));
  }

  // Sets the queued fields, then moves the result out, so the loader is spent afterwards.
  SceneLoad Finish() {
    SetFields();
    return std::move(out_);
  }

 private:
  struct Pending {
    Component* component;
    const nlohmann::json* entry;
    const std::string* object;  // keys of out_.objects and names of ComponentTypes: they stay
    const std::string* type;
  };

  // Returns the "objects" list, or null after a report when the document as a whole is unusable.
  // Unknown keys at the top are reported and do not stop the load.
  const nlohmann::json* Roots(const nlohmann::json& doc) {
    // A value made in code has not been measured as a file's text is (Read): copying
    // or printing it, and loading its objects, recurse once per level.
    if (!measured_ && JsonDepth(doc) > kMaxJsonDepth) {
      Report("", "", DeeperThanTheLimit() + "; nothing loaded");
      return nullptr;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
      Report("", "", "a scene file is an object with a list \"objects\"");
      return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() != "objects" && it.key() != "settings") Report("", it.key(), "unknown key; left out");
    }
    return &doc["objects"];
  }

  // Goes through the document's own keys, so a registered setting that is not mentioned keeps its
  // value. One refused setting does not stop the others.
  void ApplySettings(const nlohmann::json& settings) {
    if (!settings.is_object()) return Report("", "settings", "expects an object, not " + Shown(settings));
    for (auto it = settings.begin(); it != settings.end(); ++it) {
      auto s = Settings().find(it.key());
      if (s == Settings().end()) {
        Report("", "settings." + it.key(), "unknown setting; left out");
        continue;
      }
      std::string error;
      if (!s->second.load(it.value(), &error)) Report("", "settings." + it.key(), error);
    }
  }

  // The issue is recorded whether or not logging is on. It is logged first because moving it into
  // the list empties it.
  void Report(const std::string& object, const std::string& field, const std::string& message, bool warning = false) {
    SceneIssue issue{options_.source, object, field, message, warning};
    if (options_.log) {
      if (warning) {
        Debug::LogWarning("Scene " + issue.Text());
      } else {
        Debug::LogError("Scene " + issue.Text());
      }
    }
    out_.issues.push_back(std::move(issue));
  }

  // The cycle of templates that making an object from `templ` would run into: after the
  // templates being built come `templ` and the templates their roots are made from, up
  // to the first one met twice. Named from `templ` or the start of the cycle, whichever
  // comes first ("Prefabs/A -> Prefabs/B -> Prefabs/A"); empty when there is none. A
  // cycle through a child further down is met when that child is made.
  std::string TemplateCycle(const std::string& templ) const {
    // Works on a copy of the chain; `own` is the index `templ` will get. With chain [A], `templ` B
    // and B's root made from A, `seen` grows to [A, B], A is met at index 0 and the text is "A ->
    // B -> A". With chain [X] and B and C made from each other, the text starts at index 1: "B ->
    // C -> B", without X.
    std::vector<std::string> seen = TemplatesBeingBuilt();
    const auto own = static_cast<std::ptrdiff_t>(seen.size());
    std::string next = templ;
    while (!next.empty()) {
      if (auto at = std::find(seen.begin(), seen.end(), next); at != seen.end()) {
        std::string text;
        for (auto it = std::min(at, seen.begin() + own); it != seen.end(); ++it) text += *it + " -> ";
        return text + next;
      }
      seen.push_back(next);
      // A path without a prefab is not a cycle, so the walk ends; Fill has its own message for a
      // template it cannot load.
      if (!engine_.resources().HasPrefab(next)) break;
      PrefabRef p = engine_.resources().LoadPrefab(next);
      next = p ? p->rootTemplate : std::string();
    }
    return {};
  }

  static std::string CycleMessage(const std::string& cycle) { return "templates that include themselves: " + cycle; }

  // An entry whose template would include itself, directly or through others: said, and
  // the object not made (else the building would never end).
  bool LeftOutAsACycle(const nlohmann::json& entry, const std::string& parentPath) {
    auto t = entry.find("template");
    if (t == entry.end() || !t->is_string()) return false;
    const std::string cycle = TemplateCycle(t->get<std::string>());
    if (cycle.empty()) return false;
    auto n = entry.find("name");
    // Reads the name directly instead of through Name, so a missing name is not reported as well
    // for an object that is not made.
    const std::string name = n != entry.end() && n->is_string() ? n->get<std::string>() : "GameObject";
    Report(parentPath.empty() ? name : parentPath + "/" + name, "template",
           CycleMessage(cycle) + "; the object is left out");
    return true;
  }

  // Falls back to "GameObject" when the name is missing or not a text. The report goes to the
  // parent's path, as the object has no path of its own yet.
  std::string Name(const nlohmann::json& entry, const std::string& parentPath) {
    auto it = entry.find("name");
    if (it != entry.end() && it->is_string()) return it->get<std::string>();
    Report(parentPath, "name",
           it == entry.end() ? "an object without a name; called \"GameObject\"" : "expects a text, not " + Shown(*it));
    return "GameObject";
  }

  // Writes to `out` only after the whole list has passed, so on failure the caller's values stand.
  // Where three numbers are expected two will do: [5, 7] sets x and y and leaves z at what the
  // caller put there, 0 for a position and 1 for a scale.
  bool Floats(const nlohmann::json& j, const std::string& path, const char* key, float* out, std::size_t n) {
    const auto* list = j.get_ptr<const nlohmann::json::array_t*>();
    const bool sized = list != nullptr && (list->size() == n || (n == 3 && list->size() == 2));
    // A value that is no list or has the wrong length counts as NotNumbers, so past the first
    // check `list` is known to be non-null.
    const FloatList checked = sized ? CheckFloatList(*list) : FloatList::NotNumbers;
    if (checked == FloatList::NotNumbers) {
      Report(path, key, "expects " + std::to_string(n) + " numbers, not " + Shown(j));
      return false;
    }
    if (checked == FloatList::TooLarge) {
      Report(path, key, Shown(j) + " is too large for a float");
      return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) out[i] = (*list)[i].get<float>();
    return true;
  }

  // An object entry's keys, found in one pass over them.
  struct Keys {
    // These point into the entry and stay null for a key it lacks, which Fill and Pose take as
    // "leave as it is".
    const nlohmann::json* templ = nullptr;
    const nlohmann::json* tag = nullptr;
    const nlohmann::json* layer = nullptr;
    const nlohmann::json* position = nullptr;
    const nlohmann::json* rotation = nullptr;
    const nlohmann::json* scale = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    const nlohmann::json* active = nullptr;
  };

  // Gathers the keys first so that Fill can apply them in its own fixed order, whatever order the
  // document has.
  Keys Sort(const nlohmann::json& entry, const std::string& path) {
    Keys k;
    // "name" has no member to fill because Name reads it separately; it is listed so that it does
    // not count as unknown.
    const std::pair<std::string_view, const nlohmann::json * Keys::*> slots[] = {
        {"name", nullptr},        {"template", &Keys::templ},        {"tag", &Keys::tag},
        {"layer", &Keys::layer},  {"position", &Keys::position},     {"rotation", &Keys::rotation},
        {"scale", &Keys::scale},  {"components", &Keys::components}, {"children", &Keys::children},
        {"active", &Keys::active}};
    for (const auto& [key, value] : entry.get_ref<const nlohmann::json::object_t&>()) {
      bool known = false;
      for (const auto& [slot, member] : slots) {
        // Several keys are as long as each other: the first letter tells most apart.
        if (slot.size() != key.size() || slot.front() != key.front() || slot != key) continue;
        if (member != nullptr) k.*member = &value;
        known = true;
        break;
      }
      if (!known) Report(path, key, "unknown key; left out");
    }
    return k;
  }

  // Sets only what the entry gives, so a position, rotation or scale that came from the template
  // stays unless the entry replaces it.
  void Pose(GameObject& go, const Keys& k, const std::string& path) {
    Transform& t = go.transform();
    if (k.position != nullptr) {
      float p[3] = {0, 0, 0};
      if (Floats(*k.position, path, "position", p, 3)) t.SetLocalPosition({p[0], p[1], p[2]});
    }
    if (k.rotation != nullptr) {
      // The range is tested on the double first: converting a double beyond float's range to float
      // is undefined behavior.
      if (k.rotation->is_number() && !FitsFloat(k.rotation->get<double>())) {
        Report(path, "rotation", "is too large for a float");
      } else if (k.rotation->is_number()) {
        t.SetLocalRotationZ(k.rotation->get<float>());
      } else {
        Report(path, "rotation", "expects degrees, not " + Shown(*k.rotation));
      }
    }
    if (k.scale != nullptr) {
      float sc[3] = {1, 1, 1};
      if (Floats(*k.scale, path, "scale", sc, 3)) t.SetLocalScale({sc[0], sc[1], sc[2]});
    }
  }

  // Applies one entry in a fixed order: the template first, so that the entry's own tag, layer and
  // pose override it, then components, children and finally the active state. Component fields are
  // only queued here. `filePath` is the path within the document, which for a template's root
  // differs from the object's path in the game.
  void Fill(GameObject& go, const nlohmann::json& entry, const std::string& filePath) {
    // The first of two objects with one path keeps it; the path lives as the map's key.
    // A reference to such a path is warned about (FindObject).
    const auto [slot, inserted] = out_.objects.emplace(filePath, &go);
    // From here on the map's key is used, not the argument: the queued fields keep a pointer to
    // the path until Finish, while the caller overwrites its `childPath` for the next sibling.
    const std::string& path = slot->first;
    if (!inserted) ++sharedPaths_[path];
    const Keys k = Sort(entry, path);
    if (k.templ != nullptr) {
      std::string cycle;
      if (!k.templ->is_string()) {
        Report(path, "template", "expects a resources path, not " + Shown(*k.templ));
      } else if (cycle = TemplateCycle(k.templ->get<std::string>()); !cycle.empty()) {
        // Only the root of a copy made in code gets here (a file's own objects are
        // checked before they are made): the copy is the caller's, so it stays, without
        // the template that would make it again.
        Report(path, "template", CycleMessage(cycle) + "; this copy is made without it");
      } else if (PrefabRef p = engine_.resources().LoadPrefab(k.templ->get<std::string>()); p && p->build) {
        // For a template file this runs a complete nested load, fields included, before the
        // entry's remaining keys are applied.
        p->build(go);
      } else {
        Report(path, "template", "no object template at \"" + k.templ->get<std::string>() + "\"");
      }
    }
    if (k.tag != nullptr) {
      if (k.tag->is_string()) {
        go.tag = k.tag->get<std::string>();
      } else {
        Report(path, "tag", "expects a text, not " + Shown(*k.tag));
      }
    }
    if (k.layer != nullptr) {
      // Only whole numbers pass, so 3.0 is refused. The range is tested as long long, before the
      // value is narrowed to int.
      if (k.layer->is_number_integer() && k.layer->get<long long>() >= 0 && k.layer->get<long long>() <= 31) {
        go.SetLayer(k.layer->get<int>());
      } else {
        Report(path, "layer", "expects a layer 0..31, not " + Shown(*k.layer));
      }
    }
    Pose(go, k, path);
    if (k.components != nullptr) {
      if (k.components->is_array()) {
        for (std::size_t i = 0; i < k.components->size(); ++i) AddComponent(go, (*k.components)[i], path, i);
      } else {
        Report(path, "components", "expects a list, not " + Shown(*k.components));
      }
    }
    // Called when the object has its own components but before their fields are set and before its
    // children from this entry exist.
    if (options_.created) options_.created(go, path);
    if (k.children != nullptr) {
      if (k.children->is_array()) {
        std::string childPath;
        for (std::size_t i = 0; i < k.children->size(); ++i) {
          const nlohmann::json& child = (*k.children)[i];
          if (!child.is_object()) {
            Report(path, "children[" + std::to_string(i) + "]", "an object is a JSON object, not " + Shown(child));
            continue;
          }
          if (LeftOutAsACycle(child, path)) continue;
          GameObject& c = engine_.CreateObject(Name(child, path), &go.transform());
          // The parent's path, a slash and the name: "Canvas" and "Title" give "Canvas/Title".
          // Fill copies it into its map, so one buffer can serve all the siblings.
          childPath.assign(path).append(1, '/').append(c.name);
          Fill(c, child, childPath);
        }
      } else {
        Report(path, "children", "expects a list, not " + Shown(*k.children));
      }
    }
    // Comes last, so the object's components and children have all been made when its state
    // changes. Without the key the state is left alone.
    if (k.active != nullptr) {
      if (k.active->is_boolean()) {
        go.SetActive(k.active->get<bool>());
      } else {
        Report(path, "active", "expects true or false, not " + Shown(*k.active));
      }
    }
  }

  // {"Image": {"sprite": "x"}}, or "EventSystem" for one with every field at its default.
  void AddComponent(GameObject& go, const nlohmann::json& c, const std::string& path, std::size_t index) {
    auto where = [index] { return "components[" + std::to_string(index) + "]"; };  // only a report names it
    const bool bare = c.is_string();
    // Accepts a text, or an object with exactly one key whose value is an object or null. The size
    // is tested before begin() is dereferenced, as an empty object has no first element.
    if (!bare && (!c.is_object() || c.size() != 1 || !(c.begin()->is_object() || c.begin()->is_null()))) {
      return Report(path, where(), "a component is {\"Type\": {fields}} or \"Type\", not " + Shown(c));
    }
    const std::string& name = bare ? c.get_ref<const std::string&>() : c.begin().key();
    const ComponentType* t = ComponentTypes::Find(name);
    if (t == nullptr) return Report(path, where(), "unknown component type \"" + name + "\"; left out");
    // The component is added at once, so components keep the order of the list; only reading its
    // fields waits for SetFields.
    Component& added = t->add(go);
    // The bare name and a null value queue nothing, so these components keep their defaults and
    // the reader does not visit them.
    if (bare || c.begin()->is_null()) return;
    const nlohmann::json& fields = *c.begin();
    if (auto on = fields.find("enabled"); on != fields.end()) {
      if (on->is_boolean()) {
        added.SetEnabled(on->get<bool>());
      } else {
        Report(path, name + ".enabled", "expects true or false, not " + Shown(*on));
      }
    }
    // The component's fields, its object's path and its type name are kept as pointers; none of
    // the text is copied.
    pending_.push_back({&added, &fields, &path, &t->name});
  }

  // A path step's name and its place among the siblings of that name, from 0
  // ("Bubble(Clone)[3]" is the fourth); -1 for a plain name.
  static std::pair<std::string_view, int> Step(std::string_view step) {
    const std::size_t open = step.rfind('[');
    // The npos test has to come first, since back() on an empty step is undefined. "a[]" has no
    // digits between the brackets and counts as a plain name.
    if (open == std::string_view::npos || step.back() != ']' || open + 2 > step.size() - 1) return {step, -1};
    int n = 0;
    auto [end, ec] = std::from_chars(step.data() + open + 1, step.data() + step.size() - 1, n);
    // The number must fill the brackets completely: "Item[3]" gives "Item" and 3, while
    // "Item[3x]", "Item[-1]" and a number too large for int remain plain names with -1.
    if (ec != std::errc() || end != step.data() + step.size() - 1 || n < 0) return {step, -1};
    return {step.substr(0, open), n};
  }

  // A path whose steps say which of several siblings of one name they mean, as the
  // writer gives them where names are shared (ReferencePath); a name that is itself
  // written so ("Item[2]") still wins.
  GameObject* FindByPlace(std::string_view path) const {
    // Goes down one step at a time, first among the load's roots, then among the children of the
    // object found so far; a step without a match ends the search with null.
    GameObject* at = nullptr;
    for (std::size_t start = 0; start <= path.size();) {
      std::size_t end = path.find('/', start);
      if (end == std::string_view::npos) end = path.size();
      const std::string_view step = path.substr(start, end - start);
      const std::pair<std::string_view, int> parsed = Step(step);
      const std::string_view name = parsed.first;
      const int place = parsed.second;
      // Looks for an object named exactly like the whole step, and only then counts. Among
      // siblings "Item", "Item" and "Item[1]", the step "Item[1]" finds the third; without that
      // third one it finds the second "Item". Objects being removed are not counted.
      auto nth = [&](const std::vector<GameObject*>& objects) -> GameObject* {
        for (GameObject* go : objects) {
          if (!go->IsBeingRemoved() && go->name == step) return go;
        }
        int seen = 0;
        for (GameObject* go : objects) {
          // `seen` goes up only for a living object of the right name, because the tests before it
          // cut the expression short; their order matters.
          if (place >= 0 && !go->IsBeingRemoved() && go->name == name && seen++ == place) return go;
        }
        return nullptr;
      };
      if (at == nullptr) {
        at = nth(out_.roots);
        // A template's root goes by its name in the file, not the copy's.
        if (at == nullptr && place <= 0) at = out_.Find(name);
      } else {
        std::vector<GameObject*> children;
        for (Transform* t : at->transform().children()) children.push_back(&t->gameObject());
        at = nth(children);
      }
      if (at == nullptr) return nullptr;
      start = end + 1;
    }
    return at;
  }

  // Tries the document's exact paths, then steps with places, then the whole running game. Objects
  // of this load therefore win over others with the same path.
  GameObject* FindObject(std::string_view path) const {
    if (GameObject* go = out_.Find(path)) return go;
    if (path.find('[') != std::string_view::npos) {
      if (GameObject* go = FindByPlace(path)) return go;
    }
    // Objects outside the file (persistent ones), by their path in the running game.
    for (GameObject* go : engine_.AllObjects()) {
      if (!go->IsBeingRemoved() && go->Path() == path) return go;
    }
    return nullptr;
  }

  // Runs when all objects of the document exist, so references work forwards and backwards. One
  // reader serves all components, pointed at each one's fields by Reset.
  void SetFields() {
    // The report and warn callbacks read this through a reference, so it must be set before each
    // ReadComponent; a report made while it is null would dereference null.
    const Pending* current = nullptr;
    FieldContext context;
    context.resources = &engine_.resources();
    context.findObject = [this](std::string_view path) { return FindObject(path); };
    context.report = [&](const std::string& field, const std::string& message) {
      Report(*current->object, *current->type + "." + field, message);
    };
    context.objectsAt = [this](std::string_view path) {
      auto it = sharedPaths_.find(path);
      // The map counts the objects besides the first, so three objects on one path are stored as 2
      // and returned as 3. A path that is not in the map gives 1.
      return it == sharedPaths_.end() ? 1 : it->second + 1;
    };
    context.warn = [&](const std::string& field, const std::string& message) {
      Report(*current->object, *current->type + "." + field, message, true);
    };
    context.document = owner_;
    static const nlohmann::json kNothing = nlohmann::json::object();
    JsonReader reader(kNothing, context);
    for (const Pending& p : pending_) {
      // A component can be gone by now, for instance removed by the `created` callback after it
      // was queued.
      if (!Object::IsAlive(p.component->handle())) continue;
      current = &p;
      reader.Reset(*p.entry);
      reader.ReadComponent(*p.component, kComponentKeys);
    }
  }

  Engine& engine_;
  const SceneLoadOptions& options_;
  bool measured_ = false;
  std::shared_ptr<const nlohmann::json> owner_;
  SceneLoad out_;
  std::vector<Pending> pending_;
  // Paths that more than one object of the file has: how many besides the first.
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> sharedPaths_;
};

// --- Writer ------------------------------------------------------------------------------

const nlohmann::ordered_json& Defaults(const Component& c) {
  // Filled once per type by inspecting a fresh component that belongs to no object, then kept for
  // the life of the program. References into a std::map stay valid as it grows. A component of an
  // unregistered type gets an empty set, so all its fields are written.
  static std::map<std::string, nlohmann::ordered_json, std::less<>> cache;
  const ComponentType* type = ComponentTypes::Of(c);
  static const nlohmann::ordered_json kNone = nlohmann::ordered_json::object();
  if (type == nullptr) return kNone;
  auto it = cache.find(type->name);
  if (it == cache.end()) {
    nlohmann::ordered_json d = nlohmann::ordered_json::object();
    std::unique_ptr<Component> fresh = type->make();
    JsonWriter writer(d, true);
    fresh->Inspect(writer);
    it = cache.emplace(type->name, std::move(d)).first;
  }
  return it->second;
}

// Writes an object and its children, leaving out values a plain object starts with, such as layer
// 0 or scale 1. No "template" key is written: an object made from a template is saved with its
// full contents.
nlohmann::ordered_json SaveObject(GameObject& go) {
  nlohmann::ordered_json e = nlohmann::ordered_json::object();
  e["name"] = go.name;
  if (go.tag != "Untagged") e["tag"] = go.tag;
  if (go.layer() != 0) e["layer"] = go.layer();
  const Transform& t = go.transform();
  auto floats = [](std::initializer_list<float> v) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    // Simply widened to double, 0.1F would be printed as 0.10000000149011612.
    for (float f : v) a.push_back(ShortestDouble(f));
    return a;
  };
  const Vec3 p = t.localPosition();
  if (p.x != 0.0F || p.y != 0.0F || p.z != 0.0F) e["position"] = floats({p.x, p.y, p.z});
  if (t.localRotationZ() != 0.0F) e["rotation"] = ShortestDouble(t.localRotationZ());
  const Vec3 s = t.localScale();
  if (s.x != 1.0F || s.y != 1.0F || s.z != 1.0F) e["scale"] = floats({s.x, s.y, s.z});
  nlohmann::ordered_json comps = nlohmann::ordered_json::array();
  for (const auto& c : go.components()) {
    if (c->IsBeingRemoved()) continue;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    JsonWriter writer(fields, true);
    c->Inspect(writer);
    const nlohmann::ordered_json& defaults = Defaults(*c);
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    if (!c->enabled()) entry["enabled"] = false;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      auto d = defaults.find(it.key());
      // A field equal to the type's default is dropped, and one the defaults do not know is kept.
      if (d != defaults.end() && *d == it.value()) continue;
      entry[it.key()] = it.value();
    }
    // With nothing left to say the short form is written, "Image"; a disabled component with
    // default fields becomes {"Image": {"enabled": false}}. AddComponent reads both.
    if (entry.empty()) {
      comps.push_back(c->TypeName());
    } else {
      nlohmann::ordered_json one = nlohmann::ordered_json::object();
      one[c->TypeName()] = std::move(entry);
      comps.push_back(std::move(one));
    }
  }
  if (!comps.empty()) e["components"] = std::move(comps);
  if (!go.activeSelf()) e["active"] = false;
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (Transform* child : t.children()) {
    GameObject& c = child->gameObject();
    // Skipping an object here leaves out everything below it too.
    if (c.hiddenInHierarchy || c.IsBeingRemoved()) continue;
    children.push_back(SaveObject(c));
  }
  if (!children.empty()) e["children"] = std::move(children);
  return e;
}

// Prints whole floating values without a fraction, 3.0 as 3, while 2.5 stays 2.5. The bound of
// 1e15 keeps the conversion to long long in range and exact.
std::string Scalar(const nlohmann::ordered_json& v) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  }
  return v.dump();
}

// Keys go through dump so that quotes and special characters in them are escaped.
std::string OneLine(const nlohmann::ordered_json& v) {
  if (v.is_object()) {
    if (v.empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      out += (first ? "" : ", ") + nlohmann::ordered_json(it.key()).dump() + ": " + OneLine(it.value());
      first = false;
    }
    return out + "}";
  }
  if (v.is_array()) {
    if (v.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i == 0 ? "" : ", ") + OneLine(v[i]);
    return out + "]";
  }
  return Scalar(v);
}

void Pretty(const nlohmann::ordered_json& v, int indent, std::string& out) {
  constexpr std::size_t kWidth = 110;
  std::string line = OneLine(v);
  // An object with one of these keys is spread over several lines even if it is short. Only the
  // object itself is looked at: a list that holds such objects still goes on one line if it fits.
  const bool nested = v.is_object() && (v.contains("children") || v.contains("components") || v.contains("objects"));
  if ((!v.is_structured() || line.size() + static_cast<std::size_t>(indent) <= kWidth) && !nested) {
    out += line;
    return;
  }
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  if (v.is_object()) {
    out += "{\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += pad + nlohmann::ordered_json(it.key()).dump() + ": ";
      Pretty(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
  } else if (std::none_of(v.begin(), v.end(), [](const nlohmann::ordered_json& e) { return e.is_structured(); })) {
    // A long list of names or numbers: as many to a line as fit.
    out += "[\n" + pad;
    // `column` counts what is already on the line, and each further item costs one more for its
    // space. With a pad of 4 and items such as "1000," the first ends at 9 and each other adds 6,
    // so 17 fit (105) and the next would reach 111.
    std::size_t column = pad.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string item = Scalar(v[i]) + (i + 1 < v.size() ? "," : "");
      if (i != 0 && column + 1 + item.size() > kWidth) {
        out += "\n" + pad;
        column = pad.size();
      } else if (i != 0) {
        out += ' ';
        ++column;
      }
      out += item;
      column += item.size();
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
  } else {
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i != 0) out += ",\n";
      out += pad;
      Pretty(v[i], indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
  }
}

struct CachedFile {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  std::shared_ptr<const nlohmann::json> doc;
};

}  // namespace

namespace {

// `owner`: the file's document that `doc` is, shared; null for a value made in code.
SceneLoad LoadObjects(Engine& engine, const nlohmann::json& doc, const SceneLoadOptions& options, Transform* parent,
                      bool measured, std::shared_ptr<const nlohmann::json> owner = nullptr) {
  // Declared before the loader and alive until Finish has returned, so making the objects and
  // setting their fields fall into one batch.
  Engine::Batch batch(engine);
  Loader loader(engine, options, measured, std::move(owner));
  loader.Objects(doc, parent);
  return loader.Finish();
}

SceneLoad LoadObjectsInto(GameObject& root, const nlohmann::json& doc, const SceneLoadOptions& options, bool measured,
                          std::shared_ptr<const nlohmann::json> owner = nullptr) {
  Engine::Batch batch(root.engine());
  Loader loader(root.engine(), options, measured, std::move(owner));
  loader.Into(root, doc);
  return loader.Finish();
}

}  // namespace

SceneLoad Load(Engine& engine, const nlohmann::json& doc, const SceneLoadOptions& options, Transform* parent) {
  // `false` makes Roots measure the depth of the value before anything is made from it.
  return LoadObjects(engine, doc, options, parent, false);
}

SceneLoad LoadInto(GameObject& root, const nlohmann::json& doc, const SceneLoadOptions& options) {
  return LoadObjectsInto(root, doc, options, false);
}

// Registering a key again replaces the earlier entry. `load` must be callable, as ApplySettings
// calls it without a test; `save` may be empty.
void AddSetting(std::string key, std::function<bool(const nlohmann::json&, std::string* error)> load,
                std::function<nlohmann::ordered_json()> save) {
  Settings()[std::move(key)] = {std::move(load), std::move(save)};
}

// Null, hidden and disappearing roots are passed over. "settings" is put in ahead of "objects",
// and ordered_json keeps that order in the text.
nlohmann::ordered_json Save(const std::vector<GameObject*>& roots) {
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (GameObject* go : roots) {
    if (go != nullptr && !go->hiddenInHierarchy && !go->IsBeingRemoved()) objects.push_back(SaveObject(*go));
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  for (const auto& [key, setting] : Settings()) {
    if (!setting.save) continue;
    nlohmann::ordered_json value = setting.save();
    if (!value.is_null()) settings[key] = std::move(value);
  }
  if (!settings.empty()) out["settings"] = std::move(settings);
  out["objects"] = std::move(objects);
  return out;
}

std::string Format(const nlohmann::ordered_json& doc) {
  std::string out;
  Pretty(doc, 0, out);
  return out + "\n";
}

// Returns the parsed document, or null with the reason in `error` if that is given. The cached
// copy is used while both time and size of the file are unchanged. After a change, holders of the
// old document keep it, as it is shared.
std::shared_ptr<const nlohmann::json> Read(const std::string& path, std::string* error) {
  static std::map<std::string, CachedFile, std::less<>> cache;
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  // Asked only if the time was found: a successful call clears `ec` and would hide the first
  // failure.
  const auto size = ec ? 0 : std::filesystem::file_size(path, ec);
  if (ec) {
    if (error != nullptr) *error = "no file " + path;
    return nullptr;
  }
  if (auto it = cache.find(path); it != cache.end() && it->second.time == time && it->second.size == size) {
    return it->second.doc;
  }
  auto text = files::ReadAll(path);
  if (!text) {
    if (error != nullptr) *error = "cannot read " + path;
    return nullptr;
  }
  if (JsonTextDepth(*text) > kMaxJsonDepth) {
    // Refused before it is parsed: the loader, copying a value and printing one for a
    // message all recurse once per level.
    if (error != nullptr) *error = path + " " + DeeperThanTheLimit();
    return nullptr;
  }
  std::shared_ptr<nlohmann::json> doc;
  try {
    doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text));
  } catch (const nlohmann::json::exception& e) {
    if (error != nullptr) *error = path + " is not JSON: " + e.what();
    return nullptr;
  }
  // Only a successful parse is stored, so a file that failed is tried again on the next call.
  cache[path] = {time, size, doc};
  return doc;
}

// Reads and checks the file now but makes no objects until `build` runs. The prefab holds this
// document, so later changes to the file do not reach it. `resourcesPath` must be spelled as
// "template" values spell it, because cycles are found by comparing the texts.
PrefabRef TemplateFromFile(const std::string& file, std::string resourcesPath) {
  std::string error;
  auto doc = Read(file, &error);
  if (!doc) {
    Debug::LogError("Template " + error);
    return nullptr;
  }
  const nlohmann::json* objects = doc->is_object() && doc->contains("objects") ? &(*doc)["objects"] : nullptr;
  if (objects == nullptr || !objects->is_array() || objects->size() != 1 || !(*objects)[0].is_object()) {
    Debug::LogError("Template " + file + ": a template file has a list \"objects\" with one root object");
    return nullptr;
  }
  const nlohmann::json& root = (*objects)[0];
  std::string name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : "GameObject";
  auto prefab = std::make_shared<Prefab>();
  prefab->name = std::move(name);
  // Copied here, because the lambda below moves `resourcesPath` away.
  prefab->path = resourcesPath;
  // Lets TemplateCycle follow the chain of root templates without building anything.
  if (auto t = root.find("template"); t != root.end() && t->is_string()) prefab->rootTemplate = t->get<std::string>();
  // Shared with the builder, since the loader refers to its options and the builder outlives this
  // function.
  auto options = std::make_shared<SceneLoadOptions>();
  options->source = file;
  prefab->build = [doc, options, path = std::move(resourcesPath)](GameObject& go) {
    // Puts the path on the chain for the length of the build; the destructor takes it off again
    // even when an exception leaves the builder.
    struct Building {
      explicit Building(const std::string& p) { TemplatesBeingBuilt().push_back(p); }
      ~Building() { TemplatesBeingBuilt().pop_back(); }
      Building(const Building&) = delete;
      Building& operator=(const Building&) = delete;
    } building(path);
    // The result is dropped, so issues inside a template do not appear in the outer load's list.
    // `true` skips a second depth check, as Read has made one.
    LoadObjectsInto(go, *doc, *options, true, doc);
  };
  return prefab;
}

// Works on its own copy of the options so that the asset path can stand in for an empty source. On
// failure it returns a load without objects and with one issue.
SceneLoad LoadAsset(Engine& engine, const std::string& assetPath, const SceneLoadOptions& options) {
  SceneLoadOptions o = options;
  if (o.source.empty()) o.source = assetPath;
  std::string error;
  const std::string file = engine.resources().AssetPath(assetPath);
  auto doc = file.empty() ? nullptr : Read(file, &error);
  if (!doc) {
    // `error` is still empty only when AssetPath gave no file and Read was not called.
    SceneIssue issue{o.source, "", "", error.empty() ? "refused path" : error};
    if (o.log) Debug::LogError("Scene " + issue.Text());
    SceneLoad out;
    out.issues.push_back(std::move(issue));
    return out;
  }
  return LoadObjects(engine, *doc, o, nullptr, true, doc);
}

// The file is looked up at every load of the scene, not at registration, so a changed file is
// picked up the next time.
int RegisterScene(Engine& engine, std::string name, std::string assetPath,
                  std::function<void(Engine&, SceneLoad&)> after) {
  return engine.RegisterScene(std::move(name), [path = std::move(assetPath), after = std::move(after)](Engine& e) {
    // This outer batch also covers `after`, which runs even when the load failed and must then
    // cope with an empty result.
    Engine::Batch batch(e);
    SceneLoad load = LoadAsset(e, path);
    if (after) after(e, load);
  });
}

}  // namespace scenefile
}  // namespace eng
