/*
 * Keeps one RenderRegistry per engine in a process-wide list keyed by the engine's address. Get
 * creates an entry on demand, Find only looks, and Compact erases an entry once its lists are
 * empty.
 */
#include "platform/render/RenderRegistry.h"

#include <memory>
#include <utility>

namespace eng {
namespace {
std::vector<std::pair<const Engine*, std::unique_ptr<RenderRegistry>>>& All() {
  static std::vector<std::pair<const Engine*, std::unique_ptr<RenderRegistry>>> all;
  return all;
}
std::atomic<std::uint64_t> g_creation{1};
}  // namespace

RenderRegistry* RenderRegistry::Find(const Engine& engine) {
  for (auto& [e, r] : All()) {
    if (e == &engine) return r.get();
  }
  return nullptr;
}

RenderRegistry& RenderRegistry::Get(const Engine& engine) {
  if (RenderRegistry* r = Find(engine)) return *r;
  // Held by pointer so that references to a registry survive growth of the list.
  All().emplace_back(&engine, std::make_unique<RenderRegistry>());
  return *All().back().second;
}

void RenderRegistry::Compact(const Engine& engine) {
  auto& all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].first == &engine && all[i].second->empty()) {
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

std::uint64_t NextCreationIndex() { return g_creation++; }

}  // namespace eng
