/*
 * Keeps the component types by class name and by type identity, and turns an operation named in a
 * scene file into a call that is ready to run. Bind finds the target's type, picks the binder with
 * the operation's name and lets it convert the arguments once. The resulting call looks its target
 * up through a Ref each time it runs. The name cache has a lock; the registry has none.
 */
#include "platform/engine/ComponentTypes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/StringHash.h"

namespace eng {
namespace {

struct TypeRegistry {
  std::unordered_map<std::string, ComponentType, StringHash, std::equal_to<>> byName;
  // Points into the values of byName. An unordered_map keeps its elements in place when it grows,
  // and nothing is erased, so the pointers stay valid.
  std::unordered_map<const std::type_info*, const ComponentType*> byType;
};

TypeRegistry& TheRegistry() {
  static TypeRegistry r;
  return r;
}

}  // namespace

const std::string& ComponentTypes::ShortTypeName(const std::type_info& type) {
  // Logs may name components from any thread; a type's name is worked out once.
  static std::mutex mutex;
  static std::unordered_map<const std::type_info*, std::string> names;
  // The reference handed out outlives the lock: entries are never erased or changed, and growth
  // does not move them.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = names.find(&type);
  if (it != names.end()) return it->second;
  const char* mangled = type.name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
  // Cuts at the last "::", so "eng::ui::Image" becomes "Image"; a name without one is kept whole.
  size_t colon = full.rfind("::");
  return names.emplace(&type, colon == std::string::npos ? full : full.substr(colon + 2)).first->second;
}

void ComponentTypes::AddType(ComponentType t) {
  TypeRegistry& r = TheRegistry();
  // Adding again (every folder's Register function may run more than once) keeps the first.
  if (r.byName.contains(t.name)) return;
  const std::type_info* key = t.type;
  auto it = r.byName.emplace(t.name, std::move(t)).first;
  r.byType[key] = &it->second;
}

bool ComponentTypes::Has(const std::type_info& type) { return TheRegistry().byType.contains(&type); }

const ComponentType* ComponentTypes::Find(std::string_view name) {
  const TypeRegistry& r = TheRegistry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypes::Of(const Component& c) {
  const TypeRegistry& r = TheRegistry();
  // Looks up the exact dynamic type: a class derived from a registered one is not found unless it
  // was added itself.
  auto it = r.byType.find(&typeid(c));
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentTypes::Names() {
  std::vector<std::string> out;
  for (const auto& [name, type] : TheRegistry().byName) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

BoundCall ComponentTypes::Bind(Object* target, std::string_view operation, const RawValue& args, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return BoundCall{};
  };
  if (target == nullptr) return fail("has no target");
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (operation != "SetActive") return fail("an object knows only SetActive, not \"" + std::string(operation) + "\"");
    bool on = true;
    if (ArgumentCount(args) != 1 || !ReadArgument(
                                        args, 0, [&](Inspector& in) { return in.Value(on); }, error)) {
      // Covers a wrong argument count, where ReadArgument never ran; a reason that is already
      // there is kept.
      if (error != nullptr && error->empty()) *error = "SetActive takes one argument, true or false";
      return {};
    }
    Ref<GameObject> ref(go);
    return [ref, on] {
      if (GameObject* g = ref.get()) g->SetActive(on);
    };
  }
  auto* c = dynamic_cast<Component*>(target);
  const ComponentType* type = c != nullptr ? Of(*c) : nullptr;
  if (type == nullptr) return fail("its target's type is not known to scene files");
  for (const auto& [name, binder] : type->operations) {
    if (name != operation) continue;
    std::string why;
    BoundCall call = binder(*c, args, &why);
    // Puts the operation's name before the binder's reason, as in "Color_Click takes 1
    // argument(s), the file gives 0".
    if (!call) return fail(std::string(operation) + " " + why);
    return call;
  }
  std::string known;
  for (const auto& op : type->operations) known += (known.empty() ? "" : ", ") + op.first;
  return fail(type->name + " has no operation \"" + std::string(operation) + "\"" +
              (known.empty() ? "" : " (it has " + known + ")"));
}

}  // namespace eng
