/*
 * Keeps one process-wide list of layers whose position is the drawing order, plus an index from id
 * to position. Define and Add change the list and then rebuild the index, which also moves the
 * version on. Name lookups scan the list, while the order lookup reads the index directly.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>
#include <set>

namespace eng {
namespace {
// Outside the table, so that Reset (which replaces the table) still moves it on.
unsigned g_version = 1;
struct Layer {
  int id;
  std::string name;
};
struct Table {
  std::vector<Layer> order{{0, "Default"}};  // back to front
  std::vector<int> valueById{0};             // id -> position in order
  int nextId = 1;
  // Has to run after each change to order, or valueById goes stale. With Sky (id 1) behind Default
  // (id 0), valueById becomes {1, 0}.
  void Reindex() {
    ++g_version;
    for (size_t i = 0; i < order.size(); ++i) {
      auto id = static_cast<size_t>(order[i].id);
      if (valueById.size() <= id) valueById.resize(id + 1, 0);
      valueById[id] = static_cast<int>(i);
    }
  }
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

bool SortingLayer::Define(const std::vector<std::string>& backToFront) {
  std::set<std::string> seen(backToFront.begin(), backToFront.end());
  if (seen.size() != backToFront.size()) return false;
  Table& t = T();
  std::vector<Layer> next;
  bool hasDefault = seen.count("Default") > 0;
  if (!hasDefault) next.push_back({0, "Default"});
  for (const std::string& n : backToFront) {
    // Searches the old order, still in place until the loops are done, so a known name keeps its
    // id.
    int id = NameToID(n);
    if (id < 0) id = t.nextId++;
    next.push_back({id, n});
  }
  // Layers known before but not named keep their ids, drawn in front.
  for (const Layer& old : t.order) {
    if (std::none_of(next.begin(), next.end(), [&](const Layer& l) { return l.id == old.id; })) next.push_back(old);
  }
  t.order = std::move(next);
  t.Reindex();
  return true;
}

int SortingLayer::Add(std::string_view name) {
  int id = NameToID(name);
  if (id >= 0) return id;
  Table& t = T();
  id = t.nextId++;
  t.order.push_back({id, std::string(name)});
  t.Reindex();
  return id;
}

int SortingLayer::NameToID(std::string_view name) {
  for (const Layer& l : T().order) {
    if (l.name == name) return l.id;
  }
  return -1;
}

std::string SortingLayer::IDToName(int id) {
  for (const Layer& l : T().order) {
    if (l.id == id) return l.name;
  }
  return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
  const Table& t = T();
  // Default's position need not be 0, so it is read from the index.
  if (id < 0 || static_cast<size_t>(id) >= t.valueById.size()) return t.valueById[0];
  return t.valueById[static_cast<size_t>(id)];
}

std::vector<std::string> SortingLayer::Names() {
  std::vector<std::string> out;
  for (const Layer& l : T().order) out.push_back(l.name);
  return out;
}

unsigned SortingLayer::Version() { return g_version; }

void SortingLayer::Reset() {
  // Ids start again at 1, so one handed out earlier may come to mean another layer.
  T() = Table{};
  ++g_version;
}

}  // namespace eng
