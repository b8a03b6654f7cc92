#pragma once
// The inspector's JSON side: the writer that dumps fields (the QA dump, the scene
// writer) and the reader that fills them from a scene file, reporting what does not
// fit and leaving such a field at its default.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Inspector.h"

namespace eng {

class ResourceStore;

// Where the reader finds what a file names, and where it reports what it cannot use.
struct FieldContext {
  const ResourceStore* resources = nullptr;  // assets by name; null: assets are reported missing
  // An object by its path in the file (or in the running game); null when there is none.
  std::function<GameObject*(std::string_view path)> findObject;
  // `field` is the field's path in its component ("main.startColor", "bursts[0].count").
  std::function<void(const std::string& field, const std::string& message)> report;
  // How many objects have this path (findObject gives the first); null: one at most.
  std::function<int(std::string_view path)> objectsAt;
  // As report, for a value that was taken but may not be what the file meant.
  std::function<void(const std::string& field, const std::string& message)> warn;
  // The document the values read belong to, when it is shared (a file's, kept by its
  // cache): a raw value points into it instead of copying its part. Null: copied.
  std::shared_ptr<const nlohmann::json> document;
};

class JsonWriter final : public Inspector {
 public:
  // sceneFile: what a scene file needs, for the scene writer: no dump-only values, and
  // inside structs no nulls, empty texts or empty lists (they read back as the defaults).
  explicit JsonWriter(nlohmann::ordered_json& out, bool sceneFile = false);

 protected:
  bool Enter(std::string_view name) override;
  void Leave() override;
  void Known(std::string_view name) override;
  [[nodiscard]] bool ShowsDumpOnly() const override { return !sceneFile_; }
  bool Bool(bool& v) override;
  bool Int(long long& v, long long lo, long long hi) override;
  bool Real(double& v, bool single) override;
  bool Text(std::string& v) override;
  bool Word(long long& v, const std::string_view* names, int count) override;
  bool Floats(float* v, int n, bool colour) override;
  bool Reference(Object*& target, const RefKind& kind) override;
  bool Asset(std::shared_ptr<const void>& asset, const std::string& name, const std::type_info& type) override;
  bool Raw(RawValue& v) override;
  int BeginList(int size) override;
  void EnterIndex(int i) override;
  void EndList() override;
  bool BeginObject() override;
  void EndObject() override;

 private:
  std::vector<nlohmann::ordered_json*> stack_;
  bool sceneFile_;
};

class JsonReader final : public Inspector {
 public:
  // `root` is the value the first Value() reads, or the object whose keys a component's
  // fields are (ReadComponent). Both must outlive the reader, and so must the field
  // names a component's Inspect gives (they are its string literals).
  JsonReader(const nlohmann::json& root, const FieldContext& context);

  // Fills a component's fields from the root object; keys it does not list are reported,
  // except those in `skip`.
  void ReadComponent(Component& c, const std::vector<std::string_view>& skip);
  // Reads from another root next (one reader serves a whole scene file).
  void Reset(const nlohmann::json& root);

 protected:
  bool Enter(std::string_view name) override;
  void Leave() override;
  void Known(std::string_view name) override;
  bool Bool(bool& v) override;
  bool Int(long long& v, long long lo, long long hi) override;
  bool Real(double& v, bool single) override;
  bool Text(std::string& v) override;
  bool Word(long long& v, const std::string_view* names, int count) override;
  bool Floats(float* v, int n, bool colour) override;
  bool Reference(Object*& target, const RefKind& kind) override;
  bool Asset(std::shared_ptr<const void>& asset, const std::string& name, const std::type_info& type) override;
  bool Raw(RawValue& v) override;
  int BeginList(int size) override;
  void EnterIndex(int i) override;
  void EndList() override;
  bool BeginObject() override;
  void EndObject() override;
  void OutOfRange(double given, double lo, double hi, double taken) override;
  void Report(std::string_view field, const std::string& message) override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string_view name;  // the field, or empty for list element `index`
    int index = -1;
    std::size_t seenFrom = 0;           // this frame's names in seen_ start here (an object not listed)
    std::size_t found = 0;              // keys of node that a field took
    std::size_t keysFrom = kNotListed;  // node's keys in keys_ start here, once listed
  };
  // A key of an open object, with its value and whether a field asked for it. A
  // component asks for every field it has and a file gives a few of them: a short list
  // compared by length first finds them (and misses the others) sooner than the
  // object's own search tree.
  struct Key {
    std::string_view name;
    const nlohmann::json* value = nullptr;
    bool asked = false;
    bool counts = true;  // taken by a field: not a key the loader reads itself
  };
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  static constexpr std::size_t kMostListed = 16;  // larger objects are searched in their tree
  [[nodiscard]] const nlohmann::json& Current() const { return *stack_.back().node; }
  // A field of the current object asks for `name`: its value (null when the file does
  // not give it), the key marked asked and counted as taken.
  const nlohmann::json* Ask(std::string_view name);
  bool Fail(const std::string& message);
  void ReportUnknownKeys(const Frame& f, const std::vector<std::string_view>& skip);
  [[nodiscard]] std::string FieldPath() const;

  std::vector<Frame> stack_;
  std::vector<std::string_view> seen_;                   // the names asked of each open object not listed
  std::vector<Key> keys_;                                // the keys of the open objects that are listed
  const std::vector<std::string_view>* skip_ = nullptr;  // the component's keys the loader reads itself
  [[nodiscard]] bool Counts(std::string_view name) const;
  const FieldContext& context_;
};

// Every field a component lists, in the order it lists them (the QA dump).
nlohmann::ordered_json InspectToJson(const Component& c);
// A reference as files write it: "Canvas/Bg" for an object, "Canvas/Bg:Image" for a
// component ("Sounds:AudioSource[2]" for the third of its kind on that object). Where
// siblings share a name, each step says which of them it is: "Foam/Bubble(Clone)[3]".
std::string ReferencePath(const Object* target);
// A float as the shortest decimal that reads back as the same float (0.7F -> 0.7).
double ShortestDouble(float f);

// Whether a file's number fits a float field: larger ones would become infinity.
bool FitsFloat(double d);
// A file's list for a vector or colour field, checked in one pass over its elements (a
// scene holds thousands of them): all numbers that fit a float, or what is wrong.
enum class FloatList : std::uint8_t { Fits, NotNumbers, TooLarge };
FloatList CheckFloatList(const nlohmann::json::array_t& list);

}  // namespace eng
