/*
 * Writes the clients' cards into a copy of the selection's scene JSON before the engine loads it.
 * For each client, Made copies the card template, fills its {key} marks, places it on a centred
 * grid and, for a locked client, adds the lock. A gap in one card, such as a missing sprite, is
 * collected as text for the caller and does not stop the others. WithClientCards wraps this, so
 * that a template of the wrong shape gives back the selection as it came.
 */
#include "scenes/SelectionCards.h"

#include <algorithm>

namespace {

using nlohmann::json;

constexpr const char* kCardsPath = "Canvas/Cards";

// The object at a path ("Canvas/Cards") of a scene file, or null.
json* Find(json& doc, const std::string& path) {
  // The result points into doc, so it is good only until an array that holds it grows or is
  // replaced. A missing "objects" becomes null here, which the array test below turns into a null
  // result.
  json* list = doc.is_object() ? &doc["objects"] : nullptr;
  json* found = nullptr;
  std::size_t from = 0;
  while (list != nullptr && list->is_array() && from <= path.size()) {
    // For "Canvas/Cards" the first pass takes "Canvas" (slash at 6) and goes down to its children;
    // the second starts at 7, finds no further slash and returns "Cards". Where siblings share a
    // name, the first one is taken.
    const std::size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    found = nullptr;
    for (json& o : *list) {
      if (o.is_object() && o.value("name", "") == name) {
        found = &o;
        break;
      }
    }
    if (found == nullptr || slash == std::string::npos) return found;
    list = found->contains("children") ? &(*found)["children"] : nullptr;
    from = slash + 1;
  }
  return nullptr;
}

// Every "{key}" in the texts of v replaced by its value.
void Fill(json& v, const std::vector<std::pair<std::string, std::string>>& values) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    for (const auto& [key, value] : values) {
      const std::string mark = "{" + key + "}";
      // The search goes on behind the inserted text, so a value that contains its own mark cannot
      // make this loop endless.
      for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + value.size())) {
        s.replace(at, mark.size(), value);
      }
    }
    v = s;
  } else if (v.is_array() || v.is_object()) {
    // For an object this visits the values; its keys keep their marks.
    for (auto& item : v) Fill(item, values);
  }
}

// The component of a type in an object entry ({"Type": {...}} or "Type"), made an object.
json* Component(json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (json& c : object["components"]) {
    // A bare "Button" becomes {"Button": {}} in place, so the caller has an object to write fields
    // into. A type the object lacks gives null and is not added.
    if (c.is_string() && c.get<std::string>() == type) c = json{{type, json::object()}};
    if (c.is_object() && c.contains(type)) return &c[type];
  }
  return nullptr;
}

// Empty when the manifest has no selection, no card for this art, or a card without a sprite; Made
// reports these alike and still makes the card.
std::string CardSprite(const json& manifest, const std::string& art) {
  const json& cards = manifest.contains("selection") ? manifest["selection"].value("cards", json::array()) : json();
  if (cards.is_array()) {
    for (const json& c : cards) {
      if (c.is_object() && c.value("character", "") == art) return c.value("sprite", "");
    }
  }
  return {};
}

float Number(const json& grid, const char* key, std::size_t i, float fallback) {
  const json& v = grid.is_object() && grid.contains(key) ? grid[key] : json();
  // A plain number serves every index: "step": 200 means 200 both across and down, while "step":
  // [200] gives 200 across and the fallback down.
  if (v.is_number()) return v.get<float>();
  if (v.is_array() && i < v.size() && v[i].is_number()) return v[i].get<float>();
  return fallback;
}

template <class Problem>
json Made(const json& selection, const json& cardTemplate, const std::vector<Client>& clients, const json& manifest,
          const Problem& problem) {
  json doc = selection;
  if (Find(doc, kCardsPath) == nullptr) {
    problem(std::string("the selection has no ") + kCardsPath);
    return doc;
  }
  if (!cardTemplate.is_object() || !cardTemplate.contains("card") || !cardTemplate["card"].is_object()) {
    problem("the card template has no \"card\"");
    return doc;
  }
  const json& grid = cardTemplate.value("grid", json::object());
  // At least 1, because the row count below divides by it.
  const int columns = std::max(1, static_cast<int>(Number(grid, "columns", 0, 3.0F)));
  const float stepX = Number(grid, "step", 0, 270.0F);
  const float stepY = Number(grid, "step", 1, 350.0F);
  const float middleX = Number(grid, "middle", 0, 0.0F);
  const float middleY = Number(grid, "middle", 1, 0.0F);
  const int fullSizeRows = std::max(1, static_cast<int>(Number(grid, "fullSizeRows", 0, 2.0F)));
  const int n = static_cast<int>(clients.size());
  // Rounds up: 7 clients in 3 columns make (7 + 2) / 3 = 3 rows. With 2 full-size rows the scale
  // is then 2/3, so three rows take the height of two. No clients means 0 rows, scale 1 and an
  // empty card list.
  const int rows = (n + columns - 1) / columns;
  const float scale = rows > fullSizeRows ? static_cast<float>(fullSizeRows) / static_cast<float>(rows) : 1.0F;

  // The cards are gathered here and at the end replace whatever children the file has under
  // Canvas/Cards.
  json made = json::array();
  bool hinted = false;
  for (int i = 0; i < n; ++i) {
    const Client& c = clients[static_cast<std::size_t>(i)];
    const std::string sprite = CardSprite(manifest, c.art);
    if (sprite.empty()) problem("the art has no selection card for " + c.art + " (" + c.name + "'s)");
    std::vector<std::pair<std::string, std::string>> values = {
        {"name", c.name}, {"card", sprite}, {"level", "Salon_" + c.name}};
    json card = cardTemplate["card"];
    // The name is filled before the rest because the path is made from it, and {path} must be
    // among the values before the card is filled.
    json name = card.value("name", "Card_{name}");
    Fill(name, values);
    const std::string path = std::string(kCardsPath) + "/" + name.get<std::string>();
    values.emplace_back("path", path);
    Fill(card, values);

    const int row = i / columns;
    const int col = i % columns;
    // The last row may be short and is centred by its own count. With 7 clients, 3 columns, a step
    // of 270 and scale 2/3, a full row stands at -180, 0 and 180 from the middle, and the seventh
    // card, alone in its row, at 0.
    const int inRow = std::min(columns, n - row * columns);
    const float x = middleX + (static_cast<float>(col) - 0.5F * static_cast<float>(inRow - 1)) * stepX * scale;
    const float y = middleY + (0.5F * static_cast<float>(rows - 1) - static_cast<float>(row)) * stepY * scale;
    if (json* rect = Component(card, "RectTransform")) (*rect)["anchoredPosition"] = {x, y};
    // At scale 1 the template's own scale stays as it is.
    if (scale != 1.0F) card["scale"] = {scale, scale, 1.0F};

    if (c.locked) {
      const json whileLocked = cardTemplate.value("whileLocked", json::object());
      // Fields given here replace those of the same name in the card's component and leave its
      // others alone; a type the card lacks is skipped.
      for (const auto& [type, fields] : whileLocked.items()) {
        json* component = Component(card, type);
        if (component != nullptr && component->is_object() && fields.is_object()) component->update(fields);
      }
      json lock = cardTemplate.value("lock", json());
      if (lock.is_object()) {
        Fill(lock, values);
        const json& hint = cardTemplate.value("lockHint", json());
        // Only the first locked card gets the hint. The flag is set before the button is looked
        // up, so a missing button is reported once and not for each lock.
        if (!hinted && hint.is_object()) {
          // The hand points at the first lock once the tutorial is closed.
          hinted = true;
          lock["children"].push_back(hint);
          // Must spell out the names as they will stand in the finished scene, since the click
          // entry below finds the hint by this path.
          const std::string hintPath = path + "/" + lock.value("name", "") + "/" + hint.value("name", "");
          const std::string by = cardTemplate.value("lockHintShownBy", "");
          // Sought in doc, which does not hold the new cards yet, so the button has to be in the
          // selection's own file. An empty "lockHintShownBy" adds no click entry and reports
          // nothing.
          json* shower = by.empty() ? nullptr : Find(doc, by);
          json* button = shower != nullptr ? Component(*shower, "Button") : nullptr;
          if (button != nullptr) {
            (*button)["onClick"].push_back({{"target", hintPath}, {"call", "SetActive"}, {"args", {true}}});
          } else if (!by.empty()) {
            problem("the selection has no button " + by + " to show the lock hint");
          }
        }
        // A card without "children" gets a null here, which push_back turns into an array.
        card["children"].push_back(std::move(lock));
      } else {
        problem("the card template has no \"lock\" for " + c.name + "'s card");
      }
    }
    made.push_back(std::move(card));
  }
  (*Find(doc, kCardsPath))["children"] = std::move(made);
  return doc;
}

}  // namespace

json WithClientCards(const json& selection, const json& cardTemplate, const std::vector<Client>& clients,
                     const json& manifest, std::vector<std::string>* problems) {
  auto problem = [&](const std::string& what) {
    if (problems != nullptr) problems->push_back(what);
  };
  // Made works on its own copy, so an exception halfway leaves no half-filled cards in what is
  // returned.
  try {
    return Made(selection, cardTemplate, clients, manifest, problem);
  } catch (const std::exception& e) {  // the JSON library's type errors: a template of the wrong shape
    problem(std::string("the card template does not fit: ") + e.what());
    return selection;
  }
}
