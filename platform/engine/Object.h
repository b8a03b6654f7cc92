#pragma once
// Every scene object and component is an Object with a generation-counted handle.
// Ref<T> holds a handle and reads as absent once its target has been removed, so
// sequences, tweens, statics and SDK callbacks never see a dangling pointer.
// Handles are looked up on the main thread only.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace eng {

struct Handle {
  std::uint32_t index = 0;  // 0 is the null handle
  std::uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
  [[nodiscard]] constexpr bool IsNull() const { return index == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] Handle handle() const { return handle_; }

  // True when the handle still names a live object.
  static bool IsAlive(Handle h);
  // The live object a handle names, or nullptr.
  static Object* Lookup(Handle h);

 private:
  Handle handle_;
};

// Thrown when code dereferences a Ref whose target is gone. The engine catches it
// around every lifecycle hook and logs it, so one broken reference never stops the frame.
class MissingReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                       // NOLINT(google-explicit-constructor)
  Ref(T* p) : ptr_(p), handle_(p ? p->handle() : Handle{}) {}  // NOLINT(google-explicit-constructor)
  Ref(T& p) : Ref(&p) {}                                       // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : Ref(static_cast<T*>(o.get())) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] T* get() const { return (ptr_ != nullptr && Object::IsAlive(handle_)) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (p == nullptr) throw MissingReference("reference to a removed or unset object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] Handle handle() const { return handle_; }
  // True when this Ref was set at some point, even if its target is gone now.
  [[nodiscard]] bool WasSet() const { return ptr_ != nullptr; }
  void reset() { *this = Ref(); }

  // Downcast; absent when the target is not a U.
  template <class U>
  [[nodiscard]] Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace eng
