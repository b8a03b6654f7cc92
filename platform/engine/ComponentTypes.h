#pragma once
// The component types a scene file can name, by class name without namespaces
// ("MainController", "Image"), with the operations a button in a file can call on them.
// Each folder adds its types in one function (RegisterUiTypes, RegisterSalonTypes, ...);
// a type lists its operations, if it has any, in a static member beside its code:
//   static void Operations(eng::Operations<MainController>& ops) {
//     ops("Shampoo_Click", &MainController::Shampoo_Click)("Color_Click", &MainController::Color_Click);
//   }
// A call's arguments come from the file as a list and are converted once, when the
// button is set up; GameObject targets know "SetActive" (one bool).
// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/RawValue.h"

namespace eng {

using BoundCall = std::function<void()>;
// Converts the arguments and binds the call to its target; empty (with *error) when the
// arguments do not fit.
using Binder = std::function<BoundCall(Component& target, const RawValue& args, std::string* error)>;

// The number of arguments in a call's list (0 for null), or -1 when it is not a list.
int ArgumentCount(const RawValue& args);
// Converts argument `index` with `read` (an inspector over that one value); false and
// *error when it does not fit.
bool ReadArgument(const RawValue& args, int index, const std::function<bool(Inspector&)>& read, std::string* error);

// How an argument is kept between the file and the call: texts as std::string.
template <class A>
using StoredArgument =
    std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string, std::decay_t<A>>;

template <class C>
class Operations {
 public:
  template <class... A>
  Operations& operator()(std::string_view name, void (C::*fn)(A...)) {
    return Add<StoredArgument<A>...>(name, [fn](C& c, const StoredArgument<A>&... a) { (c.*fn)(a...); });
  }
  template <class... A>
  Operations& operator()(std::string_view name, void (C::*fn)(A...) const) {
    return Add<StoredArgument<A>...>(name, [fn](C& c, const StoredArgument<A>&... a) { (c.*fn)(a...); });
  }
  // A free function on the component (statics, or a few steps together).
  template <class... A>
  Operations& operator()(std::string_view name, void (*fn)(C&, A...)) {
    return Add<StoredArgument<A>...>(name, [fn](C& c, const StoredArgument<A>&... a) { fn(c, a...); });
  }

  [[nodiscard]] std::vector<std::pair<std::string, Binder>>& list() { return list_; }

 private:
  template <class... A, class F>
  Operations& Add(std::string_view name, F call) {
    list_.emplace_back(std::string(name), [call](Component& target, const RawValue& args, std::string* error) {
      std::tuple<A...> values;
      if (!Read(args, values, std::index_sequence_for<A...>{}, error)) return BoundCall{};
      Ref<C> ref(dynamic_cast<C*>(&target));
      return BoundCall([ref, call, values] {
        if (C* c = ref.get()) std::apply([&](const A&... a) { call(*c, a...); }, values);
      });
    });
    return *this;
  }
  template <class Tuple, std::size_t... I>
  static bool Read(const RawValue& args, Tuple& values, std::index_sequence<I...> /*unused*/, std::string* error) {
    const int n = ArgumentCount(args);
    if (n != static_cast<int>(sizeof...(I))) {
      if (error != nullptr) {
        *error = "takes " + std::to_string(sizeof...(I)) + " argument(s), the file gives " +
                 (n < 0 ? std::string("no list") : std::to_string(n));
      }
      return false;
    }
    return (ReadArgument(
                args, static_cast<int>(I), [&](Inspector& in) { return in.Value(std::get<I>(values)); }, error) &&
            ...);
  }

  std::vector<std::pair<std::string, Binder>> list_;
};

struct ComponentType {
  std::string name;
  const std::type_info* type = nullptr;
  Component& (*add)(GameObject&) = nullptr;
  std::unique_ptr<Component> (*make)() = nullptr;  // a detached one with its defaults
  std::vector<std::pair<std::string, Binder>> operations;
};

class ComponentTypes {
 public:
  template <class T>
  static void Add() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    // Registered already (a folder's Register function runs at every level's build): the
    // first stays, as AddType keeps it, without making its operations again.
    if (Has(typeid(T))) return;
    ComponentType t;
    t.name = ShortTypeName(typeid(T));
    t.type = &typeid(T);
    t.add = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
    t.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (requires(Operations<T> & ops) { T::Operations(ops); }) {
      Operations<T> ops;
      T::Operations(ops);
      t.operations = std::move(ops.list());
    }
    AddType(std::move(t));
  }

  [[nodiscard]] static const ComponentType* Find(std::string_view name);
  [[nodiscard]] static const ComponentType* Of(const Component& c);
  // Every registered name, sorted (for messages).
  [[nodiscard]] static std::vector<std::string> Names();

  // A call of `operation` on an object or component with the file's arguments; empty
  // with *error when the target has no such operation or the arguments do not fit.
  static BoundCall Bind(Object* target, std::string_view operation, const RawValue& args, std::string* error);

  // Class name without namespaces, as Component::TypeName gives it (worked out once a type).
  static const std::string& ShortTypeName(const std::type_info& type);

 private:
  static void AddType(ComponentType t);
  static bool Has(const std::type_info& type);
};

}  // namespace eng
