/*
 * Writes inspected fields to JSON and reads them back, both driven by the field list a component
 * gives in Inspect. Each side keeps a stack whose top is the JSON value in hand: Enter or
 * EnterIndex pushes a child, the typed calls work on the top, and Leave pops it. The reader also
 * counts the keys that fields have taken, so leftovers can be reported as unknown. A single value
 * that does not fit becomes a message with its path, and the field keeps what it had. References
 * travel as paths, built by ReferencePath and resolved by JsonReader::Reference.
 */
#include "platform/engine/InspectorJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/Compat.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

namespace eng {

bool RawValue::IsNull() const { return !value || value->is_null(); }

bool RawValue::operator==(const RawValue& o) const {
  // A missing value and a JSON null count as equal; past this line both pointers can be
  // dereferenced.
  if (IsNull() || o.IsNull()) return IsNull() == o.IsNull();
  return *value == *o.value;
}

// Goes through the float's shortest text, so 0.1F becomes the double 0.1 and not
// 0.10000000149011612. Infinities and NaN have no JSON form and become 0.
double ShortestDouble(float f) {
  if (!std::isfinite(f)) return 0.0;
  char buf[32];
  auto end = ToChars(buf, buf + sizeof buf, f).ptr;
  double d = 0.0;
  FromChars(buf, end, d);
  return d;
}

namespace {

// Objects a scene file holds: those that are neither hidden from the hierarchy nor on
// their way out (the writer leaves those out).
bool Written(const GameObject& go) { return !go.hiddenInHierarchy && !go.IsBeingRemoved(); }

// An object's name in a path: with its place among the written siblings of that name
// ("Bubble(Clone)[3]", from 0) when it is not the only one, so that the path leads to it
// and no other.
void AppendName(const GameObject& go, std::string& out) {
  // For the second of three written siblings named "Coin", rank ends at 1 and same at 3, giving
  // "Coin[1]". An object that is not itself written is never counted, so rank stays -1 and the
  // bare name is used.
  int rank = -1;
  int same = 0;
  auto count = [&](const GameObject& sibling) {
    if (sibling.name != go.name || !Written(sibling)) return;
    if (&sibling == &go) rank = same;
    ++same;
  };
  // Siblings are the parent's children or, for a root object, the scene's roots. With neither, the
  // name goes out without an index.
  if (const Transform* parent = go.transform().parent()) {
    for (const Transform* t : parent->children()) count(t->gameObject());
  } else if (const Scene* scene = go.scene()) {
    for (const GameObject* root : scene->roots()) count(*root);
  }
  out += go.name;
  if (same > 1 && rank >= 0) out += "[" + std::to_string(rank) + "]";
}

std::string ObjectPath(const GameObject& go) {
  // Collected from the object up to its root, then walked backwards so that the root comes first
  // in the path.
  std::vector<const GameObject*> chain{&go};
  for (const Transform* t = go.transform().parent(); t != nullptr; t = t->parent()) chain.push_back(&t->gameObject());
  std::string out;
  for (std::size_t i = chain.size(); i-- > 0;) {
    AppendName(*chain[i], out);
    if (i != 0) out += '/';
  }
  return out;
}

}  // namespace

std::string ReferencePath(const Object* target) {
  if (target == nullptr) return {};
  if (const auto* go = dynamic_cast<const GameObject*>(target)) return ObjectPath(*go);
  const auto* c = dynamic_cast<const Component*>(target);
  // Anything that is neither an object nor a component has no path, and gives the same empty text
  // as null.
  if (c == nullptr) return {};
  const std::string& type = ComponentTypes::ShortTypeName(typeid(*c));
  // Counts earlier components of exactly the same type; a derived type does not count. The reader
  // picks by the same order, so the index leads back to this component.
  int index = 0;
  for (const auto& other : c->gameObject().components()) {
    if (other.get() == c) break;
    const Component& o = *other;
    if (typeid(o) == typeid(*c)) ++index;
  }
  std::string out = ObjectPath(c->gameObject()) + ":" + type;
  if (index > 0) out += "[" + std::to_string(index) + "]";
  return out;
}

// --- Writer ------------------------------------------------------------------------------

JsonWriter::JsonWriter(nlohmann::ordered_json& out, bool sceneFile) : Inspector(false), sceneFile_(sceneFile) {
  stack_.push_back(&out);
}

bool JsonWriter::Enter(std::string_view name) {
  nlohmann::ordered_json& top = *stack_.back();
  // The first field turns the value into an object; whatever else it held is replaced.
  if (!top.is_object()) top = nlohmann::ordered_json::object();
  // The pointer stays good because nothing is added to the parent until Leave pops this child.
  // Adding a sibling earlier could move the stored values.
  stack_.push_back(&top[std::string(name)]);
  return true;
}

void JsonWriter::Leave() { stack_.pop_back(); }
void JsonWriter::Known(std::string_view /*name*/) {}

bool JsonWriter::Bool(bool& v) {
  *stack_.back() = v;
  return true;
}

bool JsonWriter::Int(long long& v, long long /*lo*/, long long /*hi*/) {
  *stack_.back() = v;
  return true;
}

bool JsonWriter::Real(double& v, bool single) {
  *stack_.back() = single ? ShortestDouble(static_cast<float>(v)) : (std::isfinite(v) ? v : 0.0);
  return true;
}

bool JsonWriter::Text(std::string& v) {
  *stack_.back() = v;
  return true;
}

bool JsonWriter::Word(long long& v, const std::string_view* names, int count) {
  // Names are indexed by the enum's value, so one outside the table has no word and is written as
  // a number.
  if (v >= 0 && v < count) {
    *stack_.back() = std::string(names[v]);
  } else {
    *stack_.back() = v;
  }
  return true;
}

bool JsonWriter::Floats(float* v, int n, bool /*colour*/) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (int i = 0; i < n; ++i) arr.push_back(ShortestDouble(v[i]));
  *stack_.back() = std::move(arr);
  return true;
}

bool JsonWriter::Reference(Object*& target, const RefKind& /*kind*/) {
  if (target == nullptr) {
    *stack_.back() = nullptr;
  } else {
    *stack_.back() = ReferencePath(target);
  }
  return true;
}

// In a scene file the type's inline form gets the first try. If there is none, or it returns
// false, the asset is written by name as in a dump.
bool JsonWriter::Asset(std::shared_ptr<const void>& asset, const std::string& name, const std::type_info& type) {
  // A scene file names what the reader can find by name, and holds the rest in place.
  if (asset && sceneFile_) {
    if (const ResourceStore::InlineAsset* form = ResourceStore::InlineForm(type);
        form != nullptr && (*form)(*this, asset))
      return true;
  }
  if (asset) {
    *stack_.back() = name;
  } else {
    *stack_.back() = nullptr;
  }
  return true;
}

bool JsonWriter::Raw(RawValue& v) {
  if (v.IsNull()) {
    *stack_.back() = nullptr;
  } else {
    *stack_.back() = nlohmann::ordered_json::parse(v.value->dump());
  }
  return true;
}

int JsonWriter::BeginList(int size) {
  *stack_.back() = nlohmann::ordered_json::array();
  return size;
}

void JsonWriter::EnterIndex(int /*i*/) {
  // Adds a null placeholder for the element and makes it the current value. Elements must come in
  // ascending order, since the index is ignored.
  stack_.back()->push_back(nullptr);
  stack_.push_back(&stack_.back()->back());
}

void JsonWriter::EndList() {}

bool JsonWriter::BeginObject() {
  *stack_.back() = nlohmann::ordered_json::object();
  return true;
}

// A scene file leaves out a struct's null, empty text and empty list fields, while a dump keeps
// them. False and 0 are kept in both.
void JsonWriter::EndObject() {
  if (!sceneFile_) return;
  nlohmann::ordered_json& top = *stack_.back();
  // Keys are gathered first and erased afterwards, because erasing during the walk would
  // invalidate the iterator.
  std::vector<std::string> empty;
  for (auto it = top.begin(); it != top.end(); ++it) {
    const auto& v = it.value();
    if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()) || (v.is_array() && v.empty()))
      empty.push_back(it.key());
  }
  for (const auto& k : empty) top.erase(k);
}

nlohmann::ordered_json InspectToJson(const Component& c) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  JsonWriter writer(out);
  // The dump reads and never writes: Inspect is the one field list for both directions.
  const_cast<Component&>(c).Inspect(writer);
  return out;
}

// --- Reader ------------------------------------------------------------------------------

namespace {

std::string Describe(const nlohmann::json& j) {
  std::string text = j.dump();
  // Cuts long values to 40 characters, 37 of text and three dots, so that a large list cannot
  // flood a message.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A number as a message shows it: whole numbers without a point, others as short as they
// read back (as a float when they are one: 0.001, not 0.0010000000474974513).
std::string NumberText(double d) {
  // The size limit keeps the cast to long long in range; larger whole numbers take the general
  // route below.
  if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  const bool single = FitsFloat(d) && static_cast<double>(static_cast<float>(d)) == d;
  const char* end = single ? eng::ToChars(buf, buf + sizeof buf, static_cast<float>(d)).ptr
                           : eng::ToChars(buf, buf + sizeof buf, d).ptr;
  return std::string(static_cast<const char*>(buf), end);
}

// Takes '#' with six or eight hex digits and writes out only on success. "#FF8000" reads as
// 0xFF8000, is shifted to 0xFF8000FF with full alpha, and gives about 1, 0.502, 0, 1.
bool ParseHexColour(const std::string& s, float* out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
  // Parsing must reach the end of the text, or "#12345G" would pass with its last character
  // ignored.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  const bool alpha = s.size() == 9;
  const unsigned rgba = alpha ? value : (value << 8U) | 0xFFU;
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<float>((rgba >> (24U - 8U * static_cast<unsigned>(i))) & 0xFFU) / 255.0F;
  return true;
}

}  // namespace

// The reader keeps a pointer to root, so root must outlive the reading.
JsonReader::JsonReader(const nlohmann::json& root, const FieldContext& context) : Inspector(true), context_(context) {
  stack_.reserve(16);
  seen_.reserve(64);
  keys_.reserve(64);
  stack_.push_back({&root, {}, -1, 0, 0});
}

// Makes the reader ready for another value; clearing the vectors keeps their storage for reuse.
void JsonReader::Reset(const nlohmann::json& root) {
  stack_.clear();
  seen_.clear();
  keys_.clear();
  stack_.push_back({&root, {}, -1, 0, 0});
}

std::string JsonReader::FieldPath() const {
  std::string out;
  // Starts at 1 because the bottom frame is the root and has no name. Frames "bursts", index 1 and
  // "count" give "bursts[1].count".
  for (std::size_t i = 1; i < stack_.size(); ++i) {
    const Frame& f = stack_[i];
    if (f.index >= 0) {
      out += "[" + std::to_string(f.index) + "]";
    } else {
      if (!out.empty()) out += '.';
      out += f.name;
    }
  }
  return out;
}

// Always returns false, so a typed read can report and refuse in one return statement. The path
// comes from the stack, so call it before Leave.
bool JsonReader::Fail(const std::string& message) {
  if (context_.report) context_.report(FieldPath(), message);
  return false;
}

void JsonReader::ReportUnknownKeys(const Frame& f, const std::vector<std::string_view>& skip) {
  if (!f.node->is_object() || !context_.report) return;
  // Every key taken by a field (the usual case): nothing to look for.
  if (f.found >= f.node->size()) return;
  std::size_t skipped = 0;
  // Skipped keys are not in found, so they are added here. With five keys, four taken and one
  // skipped, 4 + 1 reaches 5 and the search ends.
  for (std::string_view k : skip) skipped += f.node->contains(k) ? 1 : 0;
  if (f.found + skipped >= f.node->size()) return;
  auto report = [&](const std::string& key) {
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) return;
    std::string path = FieldPath();
    context_.report(path.empty() ? key : Str(path, ".", key), "unknown field; left out");
  };
  if (f.keysFrom != kNotListed) {
    // Listed in the object's own order, which is the order they are reported in.
    const auto& object = f.node->get_ref<const nlohmann::json::object_t&>();
    // This frame's entries run from keysFrom in the object's own order, so both iterators advance
    // in step.
    auto k = keys_.begin() + static_cast<std::ptrdiff_t>(f.keysFrom);
    for (auto it = object.begin(); it != object.end(); ++it, ++k) {
      if (!k->asked) report(it->first);
    }
    return;
  }
  // A large object has no key list, so its keys are checked against the names asked since this
  // frame began.
  const auto first = seen_.begin() + static_cast<std::ptrdiff_t>(f.seenFrom);
  for (auto it = f.node->begin(); it != f.node->end(); ++it) {
    if (std::find(first, seen_.end(), it.key()) != seen_.end()) continue;
    report(it.key());
  }
}

void JsonReader::ReadComponent(Component& c, const std::vector<std::string_view>& skip) {
  if (!Current().is_object()) {
    Fail("a component is a JSON object, not " + Describe(Current()));
    return;
  }
  // Set only while this component is read: Counts and Ask use it to tell the component's own keys
  // from the loader's. It points at the caller's list and is cleared before returning.
  skip_ = &skip;
  c.Inspect(*this);
  ReportUnknownKeys(stack_.front(), skip);
  skip_ = nullptr;
}

// A key the loader reads itself ("enabled") is never a field's, so it never counts as taken.
bool JsonReader::Counts(std::string_view name) const {
  // The skip list applies to the component's top level alone; the same key inside a nested struct
  // counts like any other.
  return skip_ == nullptr || stack_.size() != 1 || std::find(skip_->begin(), skip_->end(), name) == skip_->end();
}

// Finds a key of the current object and marks it taken. Small objects are listed once in keys_ and
// scanned, larger ones use the map's own lookup. Each hit raises found, so a name should be asked
// once per object.
const nlohmann::json* JsonReader::Ask(std::string_view name) {
  Frame& top = stack_.back();
  const auto& object = top.node->get_ref<const nlohmann::json::object_t&>();
  if (object.size() > kMostListed) {
    seen_.push_back(name);
    auto it = object.find(name);
    if (it == object.end()) return nullptr;
    if (Counts(name)) ++top.found;
    return &it->second;
  }
  if (top.keysFrom == kNotListed) {
    // Made at the first question, as nested frames append their own keys behind these. Leave cuts
    // those off again, so the scan below, which runs to the end of keys_, sees this frame's keys
    // alone.
    top.keysFrom = keys_.size();
    const bool component = skip_ != nullptr && stack_.size() == 1;  // Counts, once for all the keys
    for (const auto& [key, value] : object) {
      keys_.push_back({key, &value, false, !component || std::find(skip_->begin(), skip_->end(), key) == skip_->end()});
    }
  }
  for (auto k = keys_.begin() + static_cast<std::ptrdiff_t>(top.keysFrom); k != keys_.end(); ++k) {
    // Length and first letter are compared first to reject most keys cheaply. Equal lengths and a
    // non-empty name make both front() calls valid.
    if (k->name.size() != name.size() || (!name.empty() && k->name.front() != name.front()) || k->name != name) {
      continue;
    }
    if (k->counts) ++top.found;
    k->asked = true;
    return k->value;
  }
  return nullptr;
}

bool JsonReader::Enter(std::string_view name) {
  const Frame& top = stack_.back();
  // Fields come in the order the writer wrote them: once every key is taken, the rest
  // of the fields are not in the file (and no key is left to be unknown).
  if (!top.node->is_object() || top.found >= top.node->size()) return false;
  const nlohmann::json* value = Ask(name);
  if (value == nullptr) return false;
  // The new frame records where seen_ ends now, so Leave can drop the names asked below it.
  stack_.push_back({value, name, -1, seen_.size(), 0});
  return true;
}

void JsonReader::Leave() {
  const Frame& top = stack_.back();
  // The shared lists are cut back before the pop, while top still refers to a live frame.
  seen_.resize(top.seenFrom);
  if (top.keysFrom != kNotListed) keys_.resize(top.keysFrom);
  stack_.pop_back();
}

void JsonReader::Known(std::string_view name) {
  const Frame& top = stack_.back();
  if (!top.node->is_object() || top.found >= top.node->size()) return;
  // Called for its marking alone. No frame is pushed, so no Leave may follow.
  Ask(name);
}

bool JsonReader::Bool(bool& v) {
  // Strict: 0, 1 and "true" are refused.
  if (!Current().is_boolean()) return Fail("expects true or false, not " + Describe(Current()));
  v = Current().get<bool>();
  return true;
}

bool JsonReader::Int(long long& v, long long lo, long long hi) {
  const nlohmann::json& j = Current();
  long long n = 0;
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    // Compared as unsigned before the cast, since a value above the long long range would turn
    // negative.
    if (u > static_cast<unsigned long long>(hi))
      return Fail("is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    n = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    n = j.get<long long>();
  } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
             std::fabs(j.get<double>()) < 9e15) {
    n = static_cast<long long>(j.get<double>());
  } else {
    return Fail("expects a whole number, not " + Describe(j));
  }
  // Catches what the unsigned branch did not test. For a range of 0..255, 300 stops above, while
  // -1 and 300.0 stop here.
  if (n < lo || n > hi)
    return Fail(std::to_string(n) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  v = n;
  return true;
}

bool JsonReader::Real(double& v, bool single) {
  const nlohmann::json& j = Current();
  if (!j.is_number()) return Fail("expects a number, not " + Describe(j));
  const double d = j.get<double>();
  // Checked before the caller narrows the value, because converting a double beyond the float
  // range is undefined.
  if (single && !FitsFloat(d)) return Fail("is too large for a float");
  v = d;
  return true;
}

bool JsonReader::Text(std::string& v) {
  if (!Current().is_string()) return Fail("expects a text, not " + Describe(Current()));
  v = Current().get<std::string>();
  return true;
}

bool JsonReader::Word(long long& v, const std::string_view* names, int count) {
  const nlohmann::json& j = Current();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (int i = 0; i < count; ++i) {
      // The match is exact, including case. An unknown word falls through to the message that
      // lists the choices.
      if (names[i] == s) {
        v = i;
        return true;
      }
    }
  } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < count) {
    v = j.get<long long>();
    return true;
  }
  std::string choices;
  for (int i = 0; i < count; ++i) choices += (i == 0 ? "" : ", ") + std::string(names[i]);
  return Fail(Describe(j) + " is not one of " + choices);
}

bool JsonReader::Floats(float* v, int n, bool colour) {
  const nlohmann::json& j = Current();
  if (colour && j.is_string()) {
    if (ParseHexColour(j.get<std::string>(), v)) return true;
    return Fail("expects a colour as [r, g, b, a] or \"#RRGGBB\", not " + Describe(j));
  }
  const auto* list = j.get_ptr<const nlohmann::json::array_t*>();
  // A colour may leave out its alpha, so three numbers pass for it as well as four. Other types
  // need exactly n.
  const bool sized = list != nullptr && (static_cast<int>(list->size()) == n || (colour && list->size() == 3));
  const FloatList checked = sized ? CheckFloatList(*list) : FloatList::NotNumbers;
  if (checked == FloatList::NotNumbers) {
    return Fail("expects " + std::to_string(n) + " numbers" + (colour ? " (or \"#RRGGBB\")" : "") + ", not " +
                Describe(j));
  }
  if (checked == FloatList::TooLarge) return Fail(Describe(j) + " is too large for a float");
  // Reached only after the whole list was checked, so a bad element never leaves v half written.
  for (std::size_t i = 0; i < list->size(); ++i) v[i] = (*list)[i].get<float>();
  if (colour && list->size() == 3) v[3] = 1.0F;
  return true;
}

bool JsonReader::Reference(Object*& target, const RefKind& kind) {
  const nlohmann::json& j = Current();
  if (j.is_null()) {
    target = nullptr;
    return true;
  }
  if (!j.is_string()) return Fail("expects a path such as \"Canvas/Bg\", not " + Describe(j));
  const std::string& text = j.get_ref<const std::string&>();
  const std::size_t colon = text.rfind(':');
  // Cuts at the last colon: "Canvas/Bg:Image" gives "Canvas/Bg". Without a colon the count is npos
  // and the whole text is the object path.
  const std::string_view objectPath = std::string_view(text).substr(0, colon);
  GameObject* go = context_.findObject ? context_.findObject(objectPath) : nullptr;
  if (go == nullptr) return Fail("no object at \"" + std::string(objectPath) + "\"; left unset");
  // An ambiguous path is a warning, not a failure. Without an objectsAt callback the path is taken
  // as unique.
  if (const int n = context_.objectsAt ? context_.objectsAt(objectPath) : 1; n > 1 && context_.warn) {
    context_.warn(FieldPath(), "\"" + std::string(objectPath) + "\" is the path of " + std::to_string(n) +
                                   " objects; the first of them is taken");
  }
  auto wanted = [&kind] { return ComponentTypes::ShortTypeName(*kind.type); };  // for messages
  if (kind.object) {
    if (colon != std::string::npos) return Fail("expects an object, not the component \"" + text + "\"");
    target = go;
    return true;
  }
  if (colon == std::string::npos) {
    // A field that takes any object (a button call's target): the object itself.
    if (kind.accepts(go)) {
      target = go;
      return true;
    }
    // A component by its object alone: the first one of the field's type.
    for (const auto& c : go->components()) {
      if (kind.accepts(c.get())) {
        target = c.get();
        return true;
      }
    }
    return Fail("\"" + text + "\" has no " + wanted());
  }
  std::string type = text.substr(colon + 1);
  int index = 0;
  // "AudioSource[2]" has 14 characters with '[' at 11, so the number is 14 - 11 - 2 = 1 character
  // long, "2", and the type is cut to "AudioSource". An empty type has no '[', so back() is not
  // reached.
  if (auto open = type.find('['); open != std::string::npos && type.back() == ']') {
    const std::string number = type.substr(open + 1, type.size() - open - 2);
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (ec != std::errc() || end != number.data() + number.size() || index < 0)
      return Fail("\"" + text + "\": the index in [] is not a number");
    type.resize(open);
  }
  int seen = 0;
  for (const auto& c : go->components()) {
    const Component& component = *c;
    if (ComponentTypes::ShortTypeName(typeid(component)) != type) continue;
    // Counts from 0 among components of that type name, so a missing index means the first. The
    // type is checked against the field only once the right one is found.
    if (seen++ != index) continue;
    if (!kind.accepts(c.get())) return Fail(Str("\"", text, "\" is a ", type, ", not a ", wanted()));
    target = c.get();
    return true;
  }
  return Fail("\"" + std::string(objectPath) + "\" has no " + type +
              (index > 0 ? " number " + std::to_string(index) : ""));
}

bool JsonReader::Asset(std::shared_ptr<const void>& asset, const std::string& /*name*/, const std::type_info& type) {
  const nlohmann::json& j = Current();
  // Null and empty text both clear the field and count as success.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    asset = nullptr;
    return true;
  }
  if (j.is_object()) {
    // One written in place (ResourceStore::SetInlineAsset): made from its fields.
    if (const ResourceStore::InlineAsset* form = ResourceStore::InlineForm(type)) return (*form)(*this, asset);
  }
  if (!j.is_string()) return Fail("expects an asset name, not " + Describe(j));
  const auto& name = j.get_ref<const std::string&>();
  std::string error;
  std::shared_ptr<const void> found =
      context_.resources != nullptr ? context_.resources->FindAsset(type, name, &error) : nullptr;
  if (!found) {
    // The store's own explanation wins over the general message when it gave one.
    return Fail(error.empty() ? "no " + ResourceStore::AssetKind(type) + " named \"" + name + "\"" : error);
  }
  asset = std::move(found);
  return true;
}

bool JsonReader::Raw(RawValue& v) {
  if (Current().is_null()) {
    v.value = nullptr;
  } else if (context_.document) {
    // Shares ownership of the whole document while pointing at this one value, so nothing is
    // copied. This needs Current() to lie inside context_.document; without a document the value
    // is copied instead.
    v.value = std::shared_ptr<const nlohmann::json>(context_.document, &Current());
  } else {
    v.value = std::make_shared<const nlohmann::json>(Current());
  }
  return true;
}

int JsonReader::BeginList(int /*size*/) {
  if (!Current().is_array()) {
    Fail("expects a list, not " + Describe(Current()));
    // Negative tells the caller that there is no list, as opposed to 0 for an empty one, which
    // empties the field.
    return -1;
  }
  return static_cast<int>(Current().size());
}

void JsonReader::EnterIndex(int i) {
  stack_.push_back({&Current()[static_cast<std::size_t>(i)], {}, i, seen_.size(), 0});
}

void JsonReader::EndList() {}

bool JsonReader::BeginObject() {
  if (Current().is_object()) return true;
  return Fail("expects an object {...}, not " + Describe(Current()));
}

// Runs while the struct's frame is still on top, so unknown keys get its path. The loader reads no
// keys of its own here, hence the empty skip list.
void JsonReader::EndObject() { ReportUnknownKeys(stack_.back(), {}); }

void JsonReader::OutOfRange(double given, double lo, double hi, double taken) {
  // Fail serves just for its report; the caller still stores the limited value. The message reads
  // like "-1 is out of range 0..10; taken as 0".
  Fail(NumberText(given) + " is out of range " + NumberText(lo) + ".." + NumberText(hi) + "; taken as " +
       NumberText(taken));
}

void JsonReader::Report(std::string_view field, const std::string& message) {
  if (!context_.report) return;
  const std::string path = FieldPath();
  const bool index = !field.empty() && field.front() == '[';
  // Joins without a dot when either side is empty. Otherwise "bursts[1]" and "count" give
  // "bursts[1].count", and a field starting with '[' is attached directly.
  if (path.empty() || field.empty()) return context_.report(path + std::string(field), message);
  context_.report(path + (index ? "" : ".") + std::string(field), message);
}

// --- Call arguments ------------------------------------------------------------------------

int ArgumentCount(const RawValue& args) {
  if (args.IsNull()) return 0;
  // -1 marks arguments that are not a list, which makes ReadArgument refuse every index.
  return args.value->is_array() ? static_cast<int>(args.value->size()) : -1;
}

bool ReadArgument(const RawValue& args, int index, const std::function<bool(Inspector&)>& read, std::string* error) {
  if (index < 0 || index >= ArgumentCount(args)) {
    if (error != nullptr) *error = "has no argument " + std::to_string(index);
    return false;
  }
  std::string problem;
  FieldContext context;
  context.report = [&](const std::string& /*field*/, const std::string& message) {
    // Keeps the first message, as later ones may follow from it.
    if (problem.empty()) problem = message;
  };
  JsonReader reader((*args.value)[static_cast<std::size_t>(index)], context);
  // A read that returned true still fails if something was reported, such as an unknown field or a
  // number out of range.
  if (read(reader) && problem.empty()) return true;
  if (error != nullptr) *error = "argument " + std::to_string(index) + " " + problem;
  return false;
}

// Infinities and NaN do not fit either: the comparison is false for them.
bool FitsFloat(double d) { return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()); }

FloatList CheckFloatList(const nlohmann::json::array_t& list) {
  bool fit = true;
  for (const nlohmann::json& e : list) {
    if (!e.is_number()) return FloatList::NotNumbers;
    // Goes on after a number that is too large, because a later element that is no number decides
    // the result: [1e39, "a"] gives NotNumbers.
    fit = fit && FitsFloat(e.get<double>());
  }
  return fit ? FloatList::Fits : FloatList::TooLarge;
}

}  // namespace eng
