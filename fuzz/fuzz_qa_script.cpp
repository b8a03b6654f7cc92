// The QA script language (script/ScriptPlayer.h).
// Promise: a script is either commands or one error naming its line; every command
// carries finite numbers and the line it came from.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "script/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qa::ParsedScript s = qa::ParseScript(fuzz::Text(data, size));
  if (!s.ok) {
    if (!s.commands.empty() || s.errorLine <= 0 || s.error.rfind("line " + std::to_string(s.errorLine) + ": ", 0) != 0)
      fuzz::Fail("a refused script without its line: " + s.error);
    return 0;
  }
  int line = 0;
  for (const qa::ScriptCommand& c : s.commands) {
    if (c.line <= line) fuzz::Fail("commands out of line order");
    line = c.line;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.seconds) || c.seconds < 0)
      fuzz::Fail("a command with a bad number");
  }
  return 0;
}
