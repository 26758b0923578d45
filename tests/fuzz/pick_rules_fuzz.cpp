// libFuzzer target for the pick rules file: whatever a hand-edited file
// holds, the rules read from it, written back and read again are the same
// rules, and the written file has no line that cannot be read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pick/pick_rules.h"
#include "pick/rules_document.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool SameRules(const parivo::NamedRules& a, const parivo::NamedRules& b) {
  return a.together == b.together && a.apart == b.apart && a.sizes == b.sizes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace parivo;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const RulesText parsed = ParseRules(input);
  Require(parsed.damagedLines >= 0);
  for (const auto& group : parsed.rules.together) Require(group.size() >= 2);
  for (const auto& pair : parsed.rules.apart) Require(pair[0] != pair[1]);

  const std::string written = RulesFileText(parsed.rules);
  const RulesText reread = ParseRules(written);
  Require(reread.damagedLines == 0);
  Require(SameRules(reread.rules, parsed.rules));
  // Writing is a fixed point: the file a save gives is the file the next
  // save gives.
  Require(RulesFileText(reread.rules) == written);
  return 0;
}
