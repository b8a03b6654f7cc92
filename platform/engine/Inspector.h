#pragma once
// A component's fields by name, declared once and used both ways: the inspector dump
// reads them, the scene loader writes those a scene file gives (the others keep their
// defaults). Components list them in Component::Inspect:
//   void Inspect(eng::Inspector& out) override { out("cont", cont)("leng", leng); }
// A const or temporary value is shown in the dump only and never set by a file: computed
// values, statics, counters (out("copies", copies_.size()), out("instance", std::as_const(instance))).
// A value with a getter and a setter:
//   out.Property("sortingLayer", [this] { return sortingLayerName(); }, [this](const std::string& n) { ... });
//
// Values: bool, numbers, enums (as words when EnumNames<E> names them, EnumNames.h), text, Vec2, Vec3,
// Color, Ref<GameObject> / Ref<AnyComponent> (by path in the scene: "Canvas/Bg",
// "Canvas/Bg:Image", "Sounds:AudioSource[2]" for the third of a kind), assets held in a
// shared_ptr (by asset name: sprites, sounds, animation controllers, object templates),
// lists of these, RawValue, and structs that list their own fields with a free function
//   void Inspect(eng::Inspector& in, ParticleBurst& b) { in("time", b.time)("count", b.count); }
// Kept free of the JSON library so that every component can include it cheaply; the JSON
// side is InspectorJson.h.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawValue.h"

namespace eng {

class GameObject;
class Component;

// What a reference field accepts, for the loader's checks and messages.
struct RefKind {
  bool object = false;  // a GameObject; otherwise a component
  bool (*accepts)(Object*) = nullptr;
  const std::type_info* type = nullptr;
};

class Inspector {
 public:
  virtual ~Inspector() = default;
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  // True while a scene file is being loaded into the fields.
  [[nodiscard]] bool loading() const { return loading_; }

  template <class T>
  Inspector& operator()(std::string_view name, T&& value) {
    using V = std::remove_reference_t<T>;
    if constexpr (std::is_const_v<V> || !std::is_lvalue_reference_v<T&&>) {
      if (loading_) {
        Known(name);
      } else if (ShowsDumpOnly() && Enter(name)) {
        Value(const_cast<std::remove_const_t<V>&>(value));  // read only: the dump never writes
        Leave();
      }
    } else {
      if (Enter(name)) {
        Value(value);
        Leave();
      }
    }
    return *this;
  }

  // A value read through a getter and written through a setter: `get` gives the current
  // value (only called when the dump or the file needs it), `set` receives what the file
  // gives.
  template <class Get, class Set>
  Inspector& Property(std::string_view name, Get&& get, Set&& set) {
    if (Enter(name)) {
      std::decay_t<decltype(get())> value = get();
      const bool ok = ValueChecked(value);
      Leave();
      if (loading_ && ok) set(value);
    }
    return *this;
  }

  // One value, for code that converts a single value (button arguments, list elements).
  template <class T>
  bool Value(T& v) {
    return ValueChecked(v);
  }

  // A number the game can only use inside [lo, hi] (a count that sizes a loop, a time
  // that must not be negative): a file's value outside is taken as the nearer end, and
  // the reader says so; a value that does not read at all leaves the field as it was.
  template <class T>
  Inspector& Clamped(std::string_view name, T& value, T lo, T hi) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "Clamped takes a number");
    if (!Enter(name)) return *this;
    T v = value;
    if (ValueChecked(v) && loading_) {
      const T kept = v < lo ? lo : (hi < v ? hi : v);
      if (kept != v)
        OutOfRange(static_cast<double>(v), static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(kept));
      value = kept;
    }
    Leave();
    return *this;
  }

  // Loading: what was wrong with the file's value at `field` (a field of the struct being
  // read, or a path below it: "curves[2].keys") and what became of it. Code that checks
  // a struct as a whole once its fields are read says so here; the dump ignores it.
  void Warn(std::string_view field, const std::string& message) {
    if (loading_) Report(field, message);
  }

 protected:
  explicit Inspector(bool loading) : loading_(loading) {}

  // Selects a field of the current object: the dump adds it, the loader finds it (false
  // when the file does not give it). Each successful Enter is followed by one Leave.
  virtual bool Enter(std::string_view name) = 0;
  virtual void Leave() = 0;
  // Loading: a dump-only name, so that its key in a dump read back is not reported.
  virtual void Known(std::string_view name) = 0;
  // Dumping: whether dump-only values are written (the scene writer leaves them out).
  [[nodiscard]] virtual bool ShowsDumpOnly() const { return true; }

  // The current value. Loading: false (and reported) when the file's value does not fit,
  // and `v` keeps what it had.
  virtual bool Bool(bool& v) = 0;
  virtual bool Int(long long& v, long long lo, long long hi) = 0;
  virtual bool Real(double& v, bool single) = 0;  // single: the field is a float
  virtual bool Text(std::string& v) = 0;
  virtual bool Word(long long& v, const std::string_view* names, int count) = 0;
  virtual bool Floats(float* v, int n, bool colour) = 0;
  virtual bool Reference(Object*& target, const RefKind& kind) = 0;
  // `name`: the asset's name when dumping; the asset type's class for the loader.
  virtual bool Asset(std::shared_ptr<const void>& asset, const std::string& name, const std::type_info& type) = 0;
  virtual bool Raw(RawValue& v) = 0;
  // Lists: the number of elements (the file's when loading, -1 when it is not a list),
  // then EnterIndex / Leave around each element, then EndList.
  virtual int BeginList(int size) = 0;
  virtual void EnterIndex(int i) = 0;
  virtual void EndList() = 0;
  // Structs: false when loading and the file's value is not an object.
  virtual bool BeginObject() = 0;
  virtual void EndObject() = 0;
  // Loading: the current value was `given`, outside [lo, hi], and is taken as `taken`.
  virtual void OutOfRange(double /*given*/, double /*lo*/, double /*hi*/, double /*taken*/) {}
  // Loading: see Warn.
  virtual void Report(std::string_view /*field*/, const std::string& /*message*/) {}

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsShared : std::false_type {};
  template <class T>
  struct IsShared<std::shared_ptr<T>> : std::true_type {};
  template <class T>
  struct IsRef : std::false_type {};
  template <class T>
  struct IsRef<Ref<T>> : std::true_type {};

  template <class T>
  bool ValueChecked(T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return Bool(v);
    } else if constexpr (std::is_enum_v<T>) {
      auto n = static_cast<long long>(v);
      bool ok = false;
      if constexpr (requires { EnumNames<T>::kNames; }) {
        ok = Word(n, EnumNames<T>::kNames.data(), static_cast<int>(EnumNames<T>::kNames.size()));
      } else {
        using U = std::underlying_type_t<T>;
        ok = Int(n, static_cast<long long>(std::numeric_limits<U>::min()),
                 static_cast<long long>(std::numeric_limits<U>::max()));
      }
      if (ok && loading_) v = static_cast<T>(n);
      return ok;
    } else if constexpr (std::is_integral_v<T>) {
      auto n = static_cast<long long>(v);
      constexpr auto lo = static_cast<long long>(std::numeric_limits<T>::min());
      constexpr auto hi =
          std::numeric_limits<T>::max() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
              ? std::numeric_limits<long long>::max()
              : static_cast<long long>(std::numeric_limits<T>::max());
      const bool ok = Int(n, lo, hi);
      if (ok && loading_) v = static_cast<T>(n);
      return ok;
    } else if constexpr (std::is_floating_point_v<T>) {
      auto d = static_cast<double>(v);
      const bool ok = Real(d, std::is_same_v<T, float>);
      if (ok && loading_) v = static_cast<T>(d);
      return ok;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Text(v);
    } else if constexpr (std::is_same_v<T, Vec2>) {
      std::array<float, 2> f{v.x, v.y};
      const bool ok = Floats(f.data(), 2, false);
      if (ok && loading_) v = {f[0], f[1]};
      return ok;
    } else if constexpr (std::is_same_v<T, Vec3>) {
      std::array<float, 3> f{v.x, v.y, v.z};
      const bool ok = Floats(f.data(), 3, false);
      if (ok && loading_) v = {f[0], f[1], f[2]};
      return ok;
    } else if constexpr (std::is_same_v<T, Color>) {
      std::array<float, 4> f{v.r, v.g, v.b, v.a};
      const bool ok = Floats(f.data(), 4, true);
      if (ok && loading_) v = {f[0], f[1], f[2], f[3]};
      return ok;
    } else if constexpr (std::is_same_v<T, RawValue>) {
      return Raw(v);
    } else if constexpr (IsRef<T>::value) {
      using Target = std::remove_cv_t<std::remove_pointer_t<decltype(v.get())>>;
      Object* o = v.get();
      RefKind kind;
      kind.object = std::is_same_v<Target, GameObject>;
      kind.accepts = [](Object* p) { return dynamic_cast<Target*>(p) != nullptr; };
      kind.type = &typeid(Target);
      const bool ok = Reference(o, kind);
      if (ok && loading_) v = Ref<Target>(dynamic_cast<Target*>(o));
      return ok;
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
      using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
      Object* o = const_cast<Target*>(v);
      RefKind kind;
      kind.object = std::is_same_v<Target, GameObject>;
      kind.accepts = [](Object* p) { return dynamic_cast<Target*>(p) != nullptr; };
      kind.type = &typeid(Target);
      const bool ok = Reference(o, kind);
      if (ok && loading_) v = dynamic_cast<Target*>(o);
      return ok;
    } else if constexpr (IsShared<T>::value) {
      using Element = typename T::element_type;
      using Plain = std::remove_const_t<Element>;
      std::string name;
      if (!loading_ && v) name = AssetName(*v);
      std::shared_ptr<const void> erased = v;
      const bool ok = Asset(erased, name, typeid(Plain));
      if (ok && loading_) v = std::const_pointer_cast<Plain>(std::static_pointer_cast<const Plain>(erased));
      return ok;
    } else if constexpr (IsVector<T>::value) {
      const int n = BeginList(static_cast<int>(v.size()));
      if (n < 0) {
        EndList();
        return false;
      }
      if (loading_) v.resize(static_cast<std::size_t>(n));
      bool ok = true;
      for (int i = 0; i < n; ++i) {
        EnterIndex(i);
        auto&& element = v[static_cast<std::size_t>(i)];
        if constexpr (std::is_same_v<std::decay_t<decltype(element)>, bool>) {  // std::vector<bool>
          bool b = element;
          ok = ValueChecked(b) && ok;
          if (loading_) element = b;
        } else {
          ok = ValueChecked(element) && ok;
        }
        Leave();
      }
      EndList();
      return ok;
    } else if constexpr (requires(Inspector & in) { Inspect(in, v); }) {
      if (!BeginObject()) return false;
      Inspect(*this, v);
      EndObject();
      return true;
    } else {
      static_assert(sizeof(T) == 0, "this field type cannot be inspected: give it an Inspect(Inspector&, T&)");
      return false;
    }
  }

  bool loading_;
};

}  // namespace eng
