#include "Object.h"

#include <vector>

namespace eng {
namespace {

// Slot table shared by all engine instances in the process; slots are reused with a
// bumped generation, so an old handle never matches a new object.
struct Registry {
  struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 stays null
  std::vector<std::uint32_t> free;

  Handle Add(Object* o) {
    std::uint32_t index = 0;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    Slot& s = slots[index];
    s.ptr = o;
    return Handle{index, s.generation};
  }

  void Remove(Handle h) {
    if (h.index == 0 || h.index >= slots.size()) return;
    Slot& s = slots[h.index];
    if (s.generation != h.generation) return;
    s.ptr = nullptr;
    ++s.generation;
    free.push_back(h.index);
  }
};

Registry& Reg() {
  static auto* reg = new Registry();  // static Refs may be read during shutdown
  return *reg;
}

}  // namespace

Object::Object() : handle_(Reg().Add(this)) {}

Object::~Object() { Reg().Remove(handle_); }

bool Object::IsAlive(Handle h) {
  const Registry& r = Reg();
  return h.index != 0 && h.index < r.slots.size() && r.slots[h.index].generation == h.generation &&
         r.slots[h.index].ptr != nullptr;
}

Object* Object::Lookup(Handle h) { return IsAlive(h) ? Reg().slots[h.index].ptr : nullptr; }

}  // namespace eng
