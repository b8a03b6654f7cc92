#pragma once
// Gives every hair lock of a character its drawing layer from the character's hair
// layout text, when begun. The text has one line per lock, in the order of `hair`:
// fields end with ';' or '_', the last character of a line (a carriage return or a
// final separator) is never read, and field 2 is the lock's layer, e.g. "H03;Emma;3;\r".
// The layers take effect when a lock next applies its layer (Hair::StartGame, a reset or
// a layering rule). A lock the text does not describe, or whose field 2 is not a whole
// number, keeps its layer; the error names the line.
//
// Authoring helpers: Check sorts the hair into front (a sprite on a sorting layer other
// than Default) and back, ShowFrontHideBack shows only the front hair.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {
class GameObject;
}

// A text asset: its name (for messages) and its contents.
struct TextAsset {
  std::string name;
  std::string text;
};

class HairTest : public eng::Component {
 private:
  std::map<int, std::vector<std::string>> _dictionaryLines;  // line number (from 0) -> its fields

 public:
  std::vector<eng::Ref<eng::GameObject>> hair;  // the locks, in the order of their lines
  TextAsset hairInfo;                           // the hair layout text

 private:
  std::vector<std::string> _lines;  // the non-empty lines of hairInfo
  int _keyLines = 0;                // the next line number
  std::vector<char> _charSumvol;    // characters of the field being read
  std::vector<std::string> _stringSeparators{"\n"};
  struct SourceLine {
    int number = 0;  // 1-based line of the text
    std::string text;
  };
  std::map<int, SourceLine> sourceLines_;  // by line number, for messages

 public:
  std::vector<eng::Ref<eng::GameObject>> BackHairs;
  std::vector<eng::Ref<eng::GameObject>> FrontHairs;

  void Start() override;
  // Parses hairInfo and assigns the layers. A second call reads the text again under
  // new line numbers; the layers still come from the first reading.
  void StartGame();
  void Check();
  void ShowFrontHideBack();

  void Inspect(eng::Inspector& out) override;
};
