/*
 * Gives each lock its drawing layer from a layout text, matching the k-th lock in the list to the
 * k-th non-empty line. The text is loaded when the hairInfo property is set, which has to happen
 * before Start parses it. A lock whose line is missing or unusable is reported and keeps its
 * layer, and the loop goes on with the next one. Check and ShowFrontHideBack are separate from
 * this: the first sorts the locks into front and back lists, the second switches them on and off.
 */
#include "salon/hair/HairTest.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairLayout.h"

namespace {

constexpr int kMinLayer = -32768;
constexpr int kMaxLayer = 32767;

// A line as it reads in a message: control characters shown as escapes.
std::string Printable(const std::string& line) {
  std::string out;
  for (char ch : line) {
    if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

void HairTest::Start() { StartGame(); }

void HairTest::StartGame() {
  // 1. Split into lines, dropping empty pieces; 2. fields: every ';' or '_' ends one,
  // the line's last character is never read.
  const std::string& sep = _stringSeparators.empty() ? std::string("\n") : _stringSeparators.front();
  _lines.clear();
  for (HairLayoutLine& line : SplitHairLayout(hairInfo.text, sep)) {
    // Copied here because the text is moved away two lines further on.
    _lines.push_back(line.text);
    // Overwritten for each line, so only the last line's leftover characters remain.
    _charSumvol.assign(line.rest.begin(), line.rest.end());
    sourceLines_[_keyLines] = {line.sourceLine, std::move(line.text)};
    _dictionaryLines[_keyLines] = std::move(line.fields);
    ++_keyLines;
  }

  // 3. Field 2 of line k is the layer of lock k.
  const std::string where = hairInfo.name.empty() ? std::string("the hair layout") : "\"" + hairInfo.name + "\"";
  for (std::size_t k = 0; k < hair.size(); ++k) {
    eng::GameObject* go = hair[k].get();
    const std::string lock = go != nullptr ? go->name : std::string("(missing)");
    Hair* h = go != nullptr ? go->GetComponent<Hair>() : nullptr;
    if (h == nullptr) {
      eng::Debug::LogError(eng::Str("HairTest: hair entry ", k, " (", lock, ") has no Hair component"));
      continue;
    }
    // The key counts only non-empty lines, while the line number in the messages also counts the
    // empty ones, so the two can differ by more than one.
    auto it = _dictionaryLines.find(static_cast<int>(k));
    if (it == _dictionaryLines.end()) {
      eng::Debug::LogError(eng::Str("HairTest: ", where, " has no line for lock ", k, " (", lock, "): it describes ",
                                    _lines.size(), " locks, the character has ", hair.size(), "; ", lock,
                                    " keeps layer ", h->layer));
      continue;
    }
    // The key is present because the parsing loop fills sourceLines_ and _dictionaryLines
    // together, so this lookup adds no entry.
    const SourceLine& source = sourceLines_[static_cast<int>(k)];
    const int line = source.number;
    const std::string& raw = source.text;
    const std::vector<std::string>& fields = it->second;
    // Field 2 is the third, and it counts only if a separator ends it before the line's last
    // character: "A_0_12;" with nothing after it has two fields and is reported here.
    if (fields.size() < 3) {
      eng::Debug::LogError(eng::Str("HairTest: ", where, " line ", line, " (\"", Printable(raw),
                                    "\") has no field 2 for lock ", lock, " (", fields.size(),
                                    " fields read; the last character of a line is not read)", "; ", lock,
                                    " keeps layer ", h->layer));
      continue;
    }
    int layer = 0;
    if (!ParseLayerField(fields[2], layer)) {
      eng::Debug::LogError(eng::Str("HairTest: ", where, " line ", line, " (\"", Printable(raw), "\"): field 2 \"",
                                    fields[2], "\" is not a whole number; ", lock, " keeps layer ", h->layer));
      continue;
    }
    // A sprite's drawing order is a 16-bit number; the tools add and subtract distances
    // from a lock's layer, which must stay far from the int's ends.
    if (layer < kMinLayer || layer > kMaxLayer) {
      eng::Debug::LogError(eng::Str("HairTest: ", where, " line ", line, " (\"", Printable(raw), "\"): field 2 \"",
                                    fields[2], "\" is outside the drawing orders ", kMinLayer, "..", kMaxLayer, "; ",
                                    lock, " keeps layer ", h->layer));
      continue;
    }
    // Only the number is stored. The renderer gets it when Hair::StartGame copies layer to its
    // sorting order, so that call has to come later.
    h->layer = layer;
  }
}

// Sorts by the first renderer found on the object or its children: a sorting layer other than 0
// means front, while 0 or no renderer means back. The lists are added to and not cleared, so one
// call is enough.
void HairTest::Check() {
  for (const auto& ref : hair) {
    eng::GameObject* go = ref.get();
    if (go == nullptr) continue;
    auto* sr = go->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (sr != nullptr && sr->sortingLayerID != 0) {
      FrontHairs.push_back(ref);
    } else {
      BackHairs.push_back(ref);
    }
  }
}

// Works on the lists that Check fills; before that call they have nothing to switch.
void HairTest::ShowFrontHideBack() {
  for (const auto& go : FrontHairs)
    if (go) go->SetActive(true);
  for (const auto& go : BackHairs)
    if (go) go->SetActive(false);
}

void HairTest::Inspect(eng::Inspector& out) {
  // A flat copy for display, such as "3:A|0|12" for key 3; changes to it would not reach the
  // parsed lines.
  std::vector<std::string> dictionary;
  for (const auto& [k, fields] : _dictionaryLines) {
    std::string joined = std::to_string(k) + ":";
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i == 0 ? "" : "|") + fields[i];
    dictionary.push_back(joined);
  }
  out("_dictionaryLines", std::as_const(dictionary))("hair", hair);
  // The layout text by its asset path; the file's text is read when it is set.
  out.Property(
      "hairInfo", [this] { return hairInfo.name; },
      [this](const std::string& path) {
        // The old text is dropped before loading, so an empty path or a failed load leaves no
        // stale layout. The path stays as the name, which the messages in StartGame quote.
        hairInfo = {path, {}};
        if (path.empty()) return;
        if (auto text = gameObject().engine().resources().LoadText(path)) {
          hairInfo.text = *text;
        } else {
          eng::Debug::LogError("HairTest " + gameObject().Path() + ": no hair layout " +
                               gameObject().engine().resources().AssetPath(path));
        }
      });
  out("_lines", _lines);
  out("_keyLines", _keyLines)("_charSumvol", std::string(_charSumvol.begin(), _charSumvol.end()));
  out("_stringSeparators", _stringSeparators)("BackHairs", BackHairs)("FrontHairs", FrontHairs);
}
