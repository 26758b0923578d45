/*
 * Counts a line once the output, if any, has taken it.
 */
#include "cli/streaming_pane.h"

namespace parivo {

bool StreamingPane::Add(std::string_view line) {
  if (output_ != nullptr && !output_->WriteLine(line)) return false;
  ++count_;
  return true;
}

}  // namespace parivo
