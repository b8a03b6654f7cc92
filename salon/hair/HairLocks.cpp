/*
 * Hands out the locks by reference; the empty fallback is static so that its reference outlives
 * the call.
 */
#include "salon/hair/HairLocks.h"

#include "platform/engine/Inspector.h"

const std::vector<eng::Ref<Hair>>& HairLocks::Of(const eng::Ref<HairLocks>& list) {
  static const std::vector<eng::Ref<Hair>> kNone;
  const HairLocks* l = list.get();
  return l != nullptr ? l->locks : kNone;
}

void HairLocks::Inspect(eng::Inspector& out) { out("locks", locks); }
