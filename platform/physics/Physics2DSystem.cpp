#include "platform/physics/Physics2DSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace eng {

// What the world keeps for one shown collider: its shape in world units, its pose, the
// broad-phase proxies of its shape's children (a chain has one per segment) and the
// pose and filter values last given to it.
struct ColliderSlot {
  // One child of the shape in the broad-phase tree of the collider's layer.
  struct Proxy {
    ColliderSlot* slot = nullptr;
    int32 child = 0;
    int32 id = b2_nullNode;
  };

  Collider2D* owner = nullptr;
  b2PolygonShape box;
  b2CircleShape circle;
  b2ChainShape chain;
  const b2Shape* shape = nullptr;  // one of the three; null while degenerate (edge of < 2 points)
  b2Transform xf;
  std::vector<Proxy> proxies;  // in trees[proxyLayer]
  int proxyLayer = 0;
  std::uint32_t transformVersion = 0;
  Vec2 position;
  float rotation = 0.0F;  // radians
  Vec2 scale{1.0F, 1.0F};
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = true;
  bool changed = false;  // moved, reshaped, re-layered or new since the last step
  bool warnedBadPose = false;
  std::size_t index = 0;  // in Impl::slots
};

namespace {

// Boxes thinner than this stay this thin: the library needs a real polygon.
constexpr float kMinHalfExtent = 0.0005F;
// Edge points closer than this merge; the library refuses vertices within its slop.
constexpr float kMinEdgeGap = 1.1F * b2_linearSlop;

struct RegistryEntry {
  const Engine* engine;
  Physics2DSystem* system;
};
std::vector<RegistryEntry>& Registry() {
  static std::vector<RegistryEntry> r;
  return r;
}

bool Finite(float v) { return std::isfinite(v); }

enum class Report : std::uint8_t { Exit, Enter, Stay };

const char* HookName(Report r) {
  switch (r) {
    case Report::Exit:
      return "OnTriggerExit2D";
    case Report::Enter:
      return "OnTriggerEnter2D";
    case Report::Stay:
      return "OnTriggerStay2D";
  }
  return "?";
}

enum class Mouse : std::uint8_t { Down, Drag, Up };

bool Receives(const Component& c) { return !c.IsBeingRemoved() && c.isActiveAndEnabled(); }

void LogHookException(const Component& c, const char* hook, const char* what) {
  Debug::LogError(Str("Exception in ", c.TypeName(), ".", hook, " on '", c.gameObject().name, "': ", what));
}

// Sends one contact report to every shown component of self's object.
void DeliverContact(Report kind, Collider2D& self, Collider2D& other) {
  GameObject& go = self.gameObject();
  if (go.IsBeingRemoved() || !go.activeInHierarchy()) return;
  const auto& comps = go.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {  // handlers may add components
    Component& c = *comps[i];
    if (!Receives(c)) continue;
    try {
      switch (kind) {
        case Report::Exit:
          c.OnTriggerExit2D(other);
          break;
        case Report::Enter:
          c.OnTriggerEnter2D(other);
          break;
        case Report::Stay:
          c.OnTriggerStay2D(other);
          break;
      }
    } catch (const std::exception& e) {
      LogHookException(c, HookName(kind), e.what());
    }
  }
}

void DeliverMouse(Mouse kind, GameObject& go) {
  if (go.IsBeingRemoved() || !go.activeInHierarchy()) return;
  const auto& comps = go.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (!Receives(c)) continue;
    try {
      switch (kind) {
        case Mouse::Down:
          c.OnMouseDown();
          break;
        case Mouse::Drag:
          c.OnMouseDrag();
          break;
        case Mouse::Up:
          c.OnMouseUp();
          break;
      }
    } catch (const std::exception& e) {
      LogHookException(c,
                       kind == Mouse::Down   ? "OnMouseDown"
                       : kind == Mouse::Drag ? "OnMouseDrag"
                                             : "OnMouseUp",
                       e.what());
    }
  }
}

}  // namespace

// How contacts are found. Nothing is simulated: each collider is a shape placed by its
// transform, and the broad phase is one of the library's dynamic trees (bounding boxes
// in a balanced tree) per layer. At each step, each collider that moved, changed shape,
// layer or trigger flag, or is new, asks the trees of the layers its own layer meets
// for the children whose boxes touch its own, and tests the exact overlap with each;
// contacts between two unchanged colliders stay as they were. A step therefore costs
// about (changed colliders) x log(colliders), plus the contacts found: locks on colour
// layers that never meet each other do not even look at each other.
struct Physics2DSystem::Impl final {
  explicit Impl(Engine& e) : engine(e) {}

  // A running contact between two colliders, keyed by their serials (a < b).
  struct Pair {
    std::uint64_t a;
    std::uint64_t b;
    Collider2D* ca;
    Collider2D* cb;
    ColliderSlot* sa;
    ColliderSlot* sb;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
  };
  // Whether two colliders may be in contact at all, on the values Sync gave them.
  bool Meet(const ColliderSlot& a, const ColliderSlot& b) const {
    if (!a.trigger && !b.trigger) return false;  // two solid colliders never report
    if (a.owner->shape() == Collider2D::Shape::Edge && b.owner->shape() == Collider2D::Shape::Edge) return false;
    if (&a.owner->gameObject() == &b.owner->gameObject()) return false;
    return (ignore[static_cast<std::size_t>(a.layer)] & (1U << static_cast<unsigned>(b.layer))) == 0;
  }

  static Pair MakePair(ColliderSlot* x, ColliderSlot* y) {
    if (x->owner->serial() > y->owner->serial()) std::swap(x, y);
    return {x->owner->serial(), y->owner->serial(), x->owner, y->owner, x, y};
  }

  void Touch(ColliderSlot& s) {
    if (s.changed) return;
    s.changed = true;
    changed.push_back(&s);
  }

  static const ColliderSlot::Proxy& ProxyAt(const b2DynamicTree& tree, int32 id) {
    return *static_cast<const ColliderSlot::Proxy*>(tree.GetUserData(id));
  }

  // Tree neighbours of one child of `self`, tested exactly.
  struct PairQuery {
    bool QueryCallback(int32 id) {
      const ColliderSlot::Proxy& p = ProxyAt(*tree, id);
      ColliderSlot* other = p.slot;
      if (other == self || !impl->Meet(*self, *other)) return true;
      if (b2TestOverlap(self->shape, child, other->shape, p.child, self->xf, other->xf)) {
        impl->found.push_back(MakePair(self, other));
      }
      return true;
    }
    Impl* impl = nullptr;
    const b2DynamicTree* tree = nullptr;
    ColliderSlot* self = nullptr;
    int32 child = 0;
  };

  void FindTouching(ColliderSlot& s) {
    if (s.shape == nullptr) return;
    PairQuery q;
    q.impl = this;
    q.self = &s;
    const std::uint32_t meets = ~ignore[static_cast<std::size_t>(s.layer)];
    for (unsigned layer = 0; layer < 32; ++layer) {
      if ((meets & (1U << layer)) == 0 || counts[layer] == 0) continue;
      q.tree = &trees[layer];
      for (int32 i = 0; i < s.shape->GetChildCount(); ++i) {
        b2AABB box;
        s.shape->ComputeAABB(&box, s.xf, i);
        q.child = i;
        trees[layer].Query(&q, box);
      }
    }
  }

  // Tree callback of point queries.
  struct PointQuery {
    bool QueryCallback(int32 id) {
      const ColliderSlot* s = ProxyAt(*tree, id).slot;
      if (s->shape->TestPoint(s->xf, point)) hits->push_back(s->owner);
      return true;
    }
    const b2DynamicTree* tree = nullptr;
    b2Vec2 point;
    std::vector<Collider2D*>* hits = nullptr;
  };

  // The slot's children in the tree of its layer, after a move, a new shape or layer.
  void PlaceProxies(ColliderSlot& s, b2Vec2 moved) {
    const int32 children = s.shape != nullptr ? s.shape->GetChildCount() : 0;
    const bool same = s.proxyLayer == s.layer && static_cast<int32>(s.proxies.size()) == children;
    if (!same) DropProxies(s);
    if (children == 0) return;
    b2DynamicTree& tree = trees[static_cast<std::size_t>(s.layer)];
    if (same) {
      for (ColliderSlot::Proxy& p : s.proxies) {
        b2AABB box;
        s.shape->ComputeAABB(&box, s.xf, p.child);
        tree.MoveProxy(p.id, box, moved);
      }
      return;
    }
    s.proxyLayer = s.layer;
    s.proxies.assign(static_cast<std::size_t>(children), {});  // their addresses are the trees' user data
    for (int32 i = 0; i < children; ++i) {
      ColliderSlot::Proxy& p = s.proxies[static_cast<std::size_t>(i)];
      b2AABB box;
      s.shape->ComputeAABB(&box, s.xf, i);
      p.slot = &s;
      p.child = i;
      p.id = tree.CreateProxy(box, &p);
    }
    counts[static_cast<std::size_t>(s.layer)] += static_cast<std::size_t>(children);
  }

  void DropProxies(ColliderSlot& s) {
    b2DynamicTree& tree = trees[static_cast<std::size_t>(s.proxyLayer)];
    for (const ColliderSlot::Proxy& p : s.proxies) tree.DestroyProxy(p.id);
    counts[static_cast<std::size_t>(s.proxyLayer)] -= s.proxies.size();
    s.proxies.clear();
  }

  void Sync(ColliderSlot& s) {
    Collider2D& c = *s.owner;
    const Transform& t = c.transform();
    b2Vec2 moved(0.0F, 0.0F);
    bool place = false;
    if (t.version() != s.transformVersion) {
      s.transformVersion = t.version();
      Vec3 p = t.position();
      float r = t.rotationZ() * kDeg2Rad;
      Vec3 sc = t.lossyScale();
      if (!Finite(p.x) || !Finite(p.y) || !Finite(r) || !Finite(sc.x) || !Finite(sc.y)) {
        if (!s.warnedBadPose) {
          s.warnedBadPose = true;
          Debug::LogWarning(
              Str("Collider on '", c.gameObject().name, "' has a non-finite transform; it stays where it was"));
        }
      } else {
        if (sc.x != s.scale.x || sc.y != s.scale.y) {
          s.scale = {sc.x, sc.y};
          s.shapeDirty = true;
        }
        if (p.x != s.position.x || p.y != s.position.y || r != s.rotation) {
          moved.Set(p.x - s.position.x, p.y - s.position.y);
          s.position = {p.x, p.y};
          s.rotation = r;
          s.xf.Set(b2Vec2(p.x, p.y), r);
          place = true;
          Touch(s);
        }
      }
    }
    int layer = c.gameObject().layer();
    if (layer != s.layer || c.isTrigger() != s.trigger) {
      place = place || layer != s.layer;
      s.layer = layer;
      s.trigger = c.isTrigger();
      Touch(s);
    }
    if (s.shapeDirty) {
      Rebuild(s);
      place = true;
    }
    if (place) PlaceProxies(s, moved);
  }

  void SyncAll() {
    if (refilterAll) {
      refilterAll = false;
      for (auto& s : slots) Touch(*s);
    }
    for (auto& s : slots) Sync(*s);
  }

  // The shape in world units from the collider's values and the object's scale; null
  // (touching nothing) while an edge has fewer than two points or a value is not finite.
  void Rebuild(ColliderSlot& s) {
    s.shapeDirty = false;
    Touch(s);
    s.shape = nullptr;
    Collider2D& c = *s.owner;
    Vec2 off = c.offset();
    b2Vec2 center(off.x * s.scale.x, off.y * s.scale.y);
    bool ok = Finite(center.x) && Finite(center.y);
    switch (c.shape()) {
      case Collider2D::Shape::Box: {
        Vec2 size = static_cast<BoxCollider2D&>(c).size();
        float hx = std::max(size.x * std::fabs(s.scale.x) * 0.5F, kMinHalfExtent);
        float hy = std::max(size.y * std::fabs(s.scale.y) * 0.5F, kMinHalfExtent);
        if (!ok || !Finite(hx) || !Finite(hy)) break;
        s.box.SetAsBox(hx, hy, center, 0.0F);
        s.box.m_radius = 0.0F;  // exact outline: no skin around the box
        s.shape = &s.box;
        return;
      }
      case Collider2D::Shape::Circle: {
        float r = static_cast<CircleCollider2D&>(c).radius() * std::max(std::fabs(s.scale.x), std::fabs(s.scale.y));
        if (!ok || !Finite(r)) break;
        s.circle.m_p = center;
        s.circle.m_radius = r;
        s.shape = &s.circle;
        return;
      }
      case Collider2D::Shape::Edge: {
        const auto& pts = static_cast<EdgeCollider2D&>(c).points();
        edgeScratch.clear();
        for (Vec2 p : pts) {
          b2Vec2 v((p.x + off.x) * s.scale.x, (p.y + off.y) * s.scale.y);
          if (!Finite(v.x) || !Finite(v.y)) {
            ok = false;
            break;
          }
          if (!edgeScratch.empty() && b2DistanceSquared(v, edgeScratch.back()) <= kMinEdgeGap * kMinEdgeGap) continue;
          edgeScratch.push_back(v);
        }
        if (!ok) break;
        if (edgeScratch.size() < 2) return;  // touches nothing until it has a length
        s.chain.Clear();
        s.chain.CreateChain(edgeScratch.data(), static_cast<int32>(edgeScratch.size()), edgeScratch.front(),
                            edgeScratch.back());
        // Edges touch within the library's polygon skin (b2_polygonRadius, 0.01 units)
        // around the segments, as they always have: the library's chain fixtures never
        // took another radius.
        s.chain.m_radius = b2_polygonRadius;
        s.shape = &s.chain;
        return;
      }
    }
    Debug::LogWarning(Str("Collider on '", c.gameObject().name, "' has a non-finite shape; it touches nothing"));
  }

  bool HasPair(std::uint64_t a, std::uint64_t b) const {
    Pair key{a, b, nullptr, nullptr};
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
    return it != pairs.end() && it->SameAs(key);
  }

  void CollectAndDeliver() {
    found.clear();
    for (ColliderSlot* c : changed) FindTouching(*c);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                found.end());
    current.clear();
    for (const Pair& p : pairs) {
      if (!p.sa->changed && !p.sb->changed) current.push_back(p);
    }
    auto kept = static_cast<std::ptrdiff_t>(current.size());
    current.insert(current.end(), found.begin(), found.end());
    std::inplace_merge(current.begin(), current.begin() + kept, current.end());
    for (ColliderSlot* c : changed) c->changed = false;
    changed.clear();

    exits.clear();
    enters.clear();
    stays.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs.size() || j < current.size()) {
      if (j == current.size() || (i < pairs.size() && pairs[i] < current[j])) {
        exits.push_back(pairs[i++]);
      } else if (i == pairs.size() || current[j] < pairs[i]) {
        enters.push_back(current[j++]);
      } else {
        stays.push_back(current[j]);
        ++i;
        ++j;
      }
    }
    pairs.swap(current);

    // Handlers may hide or remove colliders, which ends their contacts at once and
    // counts in `endings`, and may make new ones. While nothing has ended, every
    // collider in the lists is still in the world; after that each begin or stay
    // checks that its contact still runs, and each end that both colliders still exist.
    std::uint64_t before = endings;
    exitRefs.clear();
    for (const Pair& p : exits) exitRefs.emplace_back(Ref<Collider2D>(p.ca), Ref<Collider2D>(p.cb));
    auto valid = [&](Report kind, const Pair& p, std::size_t k) {
      if (endings == before) return true;
      if (kind != Report::Exit) return HasPair(p.a, p.b);
      return exitRefs[k].first.get() != nullptr && exitRefs[k].second.get() != nullptr;
    };
    for (Report kind : {Report::Exit, Report::Enter, Report::Stay}) {
      const std::vector<Pair>& list = kind == Report::Exit ? exits : kind == Report::Enter ? enters : stays;
      for (std::size_t k = 0; k < list.size(); ++k) {
        const Pair& p = list[k];
        if (!valid(kind, p, k)) continue;
        DeliverContact(kind, *p.ca, *p.cb);
        if (!valid(kind, p, k)) continue;
        DeliverContact(kind, *p.cb, *p.ca);
      }
    }
  }

  // Ends the contacts of a collider that leaves the world. With report set, each end
  // goes to what remains shown of both sides.
  void EndContactsOf(Collider2D& c, bool report) {
    ++endings;
    ended.clear();
    std::erase_if(pairs, [&](const Pair& p) {
      if (p.ca != &c && p.cb != &c) return false;
      ended.push_back(p);
      return true;
    });
    if (!report) return;
    std::vector<Pair> list;
    list.swap(ended);  // a handler may end more contacts
    for (const Pair& p : list) {
      Collider2D& other = p.ca == &c ? *p.cb : *p.ca;
      Ref<Collider2D> otherRef(other);
      Ref<Collider2D> selfRef(c);
      DeliverContact(Report::Exit, other, c);
      if (otherRef && selfRef) DeliverContact(Report::Exit, c, other);
    }
  }

  Engine& engine;
  std::array<b2DynamicTree, 32> trees;   // the shown colliders' children, by layer
  std::array<std::size_t, 32> counts{};  // proxies in each tree
  std::vector<std::unique_ptr<ColliderSlot>> slots;
  std::array<std::uint32_t, 32> ignore{};  // bit b of ignore[a]: layers a and b never meet
  bool refilterAll = false;
  std::vector<ColliderSlot*> changed;
  std::vector<Pair> pairs;  // running contacts, sorted
  std::vector<Pair> found, current, exits, enters, stays, ended;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> exitRefs;
  std::uint64_t endings = 0;  // colliders that left the world so far
  std::vector<b2Vec2> edgeScratch;
  std::vector<Collider2D*> hits;  // of a point query
  // pointer
  Ref<GameObject> pressed;
};

Physics2DSystem::Physics2DSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  auto& reg = Registry();
  std::erase_if(reg, [&](const RegistryEntry& r) { return r.engine == &engine; });
  reg.push_back({&engine, this});
  engine.AddSystem(this);
  // Colliders shown before the world existed join it now.
  for (Collider2D* c : engine.FindObjectsOfType<Collider2D>()) Add(*c);
}

Physics2DSystem::~Physics2DSystem() {
  impl_->engine.RemoveSystem(this);
  std::erase_if(Registry(), [&](const RegistryEntry& r) { return r.system == this; });
  for (auto& s : impl_->slots) {
    s->owner->slot_ = nullptr;
    s->owner->system_ = nullptr;
  }
}

Physics2DSystem* Physics2DSystem::For(const Engine& engine) {
  for (const RegistryEntry& r : Registry()) {
    if (r.engine == &engine) return r.system;
  }
  return nullptr;
}

void Physics2DSystem::Add(Collider2D& c) {
  if (c.system_ == this) return;
  Impl& m = *impl_;
  auto slot = std::make_unique<ColliderSlot>();
  ColliderSlot& s = *slot;
  s.owner = &c;
  const Transform& t = c.transform();
  Vec3 p = t.position();
  Vec3 sc = t.lossyScale();
  float r = t.rotationZ() * kDeg2Rad;
  s.xf.SetIdentity();
  if (Finite(p.x) && Finite(p.y) && Finite(r)) {
    s.xf.Set(b2Vec2(p.x, p.y), r);
    s.position = {p.x, p.y};
    s.rotation = r;
  }
  if (Finite(sc.x) && Finite(sc.y)) s.scale = {sc.x, sc.y};
  s.transformVersion = t.version();
  s.layer = c.gameObject().layer();
  s.proxyLayer = s.layer;
  s.trigger = c.isTrigger();
  m.Rebuild(s);  // marks it changed: its contacts are looked for at the next step
  m.PlaceProxies(s, b2Vec2(0.0F, 0.0F));
  s.index = m.slots.size();
  c.slot_ = &s;
  c.system_ = this;
  m.slots.push_back(std::move(slot));
}

void Physics2DSystem::Remove(Collider2D& c) {
  ColliderSlot* s = c.slot_;
  if (s == nullptr) return;
  Impl& m = *impl_;
  m.DropProxies(*s);
  if (s->changed) std::erase(m.changed, s);
  c.slot_ = nullptr;
  c.system_ = nullptr;
  std::size_t index = s->index;
  if (index + 1 != m.slots.size()) {
    std::swap(m.slots[index], m.slots.back());
    m.slots[index]->index = index;
  }
  m.slots.pop_back();
  m.EndContactsOf(c, true);
}

void Physics2DSystem::Forget(Collider2D& c) {
  ColliderSlot* s = c.slot_;
  if (s == nullptr) return;
  impl_->EndContactsOf(c, false);
  Remove(c);
}

void Physics2DSystem::ShapeChanged(Collider2D& c) {
  if (c.slot_ != nullptr) c.slot_->shapeDirty = true;
}

bool Physics2DSystem::TestPoint(const Collider2D& c, Vec2 point) {
  ColliderSlot* s = c.slot_;
  if (s == nullptr) return false;
  impl_->Sync(*s);
  return s->shape != nullptr && s->shape->TestPoint(s->xf, b2Vec2(point.x, point.y));
}

void Physics2DSystem::OnFixedStep(Engine& /*engine*/, float /*dt*/) {
  Impl& m = *impl_;
  m.SyncAll();
  m.CollectAndDeliver();
}

std::vector<Collider2D*> Physics2DSystem::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
  Impl& m = *impl_;
  m.SyncAll();
  m.hits.clear();
  Impl::PointQuery q;
  q.point.Set(point.x, point.y);
  q.hits = &m.hits;
  b2AABB box;
  box.lowerBound.Set(point.x - 1e-4F, point.y - 1e-4F);
  box.upperBound.Set(point.x + 1e-4F, point.y + 1e-4F);
  for (unsigned layer = 0; layer < 32; ++layer) {
    if ((layerMask & (1U << layer)) == 0 || m.counts[layer] == 0) continue;
    q.tree = &m.trees[layer];
    m.trees[layer].Query(&q, box);
  }
  std::vector<Collider2D*> out;
  out.swap(m.hits);
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void Physics2DSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError(Str("IgnoreLayerCollision: layers must be 0..31, got ", a, " and ", b));
    return;
  }
  auto& m = impl_->ignore;
  auto ua = static_cast<unsigned>(a);
  auto ub = static_cast<unsigned>(b);
  if (ignore) {
    m[ua] |= 1U << ub;
    m[ub] |= 1U << ua;
  } else {
    m[ua] &= ~(1U << ub);
    m[ub] &= ~(1U << ua);
  }
  impl_->refilterAll = true;
}

bool Physics2DSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->ignore[static_cast<unsigned>(a)] & (1U << static_cast<unsigned>(b))) != 0;
}

std::size_t Physics2DSystem::colliderCount() const { return impl_->slots.size(); }
std::size_t Physics2DSystem::contactCount() const { return impl_->pairs.size(); }
GameObject* Physics2DSystem::pressedObject() const { return impl_->pressed.get(); }

void Physics2DSystem::OnPointerEvents(Engine& engine) {
  Impl& m = *impl_;
  const InputState& in = engine.input();
  auto press = [&] {
    Vec2 screen = in.position();
    if (engine.pointerOverUi && engine.pointerOverUi(screen)) return;  // UI on top takes it
    Vec2 world;
    if (engine.screenToWorld) {
      world = engine.screenToWorld(screen).xy();
    } else {
      world = {(screen.x - static_cast<float>(engine.screenWidth()) / 2) / 100.0F,
               (static_cast<float>(engine.screenHeight()) / 2 - screen.y) / 100.0F};
    }
    Collider2D* front = nullptr;
    float frontZ = 0.0F;
    for (Collider2D* c : OverlapPointAll(world, Physics2D::DefaultRaycastLayers)) {
      float z = c->transform().position().z;
      if (front == nullptr || z < frontZ) {
        front = c;
        frontZ = z;
      }
    }
    if (front == nullptr) return;
    m.pressed = Ref<GameObject>(front->gameObject());
    DeliverMouse(Mouse::Down, front->gameObject());
  };
  auto release = [&] {
    GameObject* go = m.pressed.get();
    m.pressed.reset();
    if (go != nullptr) DeliverMouse(Mouse::Up, *go);
  };
  bool pressed = in.pressed();
  bool released = in.released();
  bool held = in.held();
  if (pressed && released && held) {  // up, then down again within the frame
    release();
    press();
    return;
  }
  if (pressed) {
    release();  // a press never seen released ends first
    press();
  } else if (held) {
    if (GameObject* go = m.pressed.get()) DeliverMouse(Mouse::Drag, *go);
  }
  if (released) release();
}

}  // namespace eng
