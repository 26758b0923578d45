#include "cli/streaming_pane.h"

#include <cassert>

namespace parivo {

void StreamingPane::Clear() { count_ = 0; }

bool StreamingPane::Add(std::string_view line) {
  if (output_ != nullptr && !output_->WriteLine(line)) return false;
  kept_[static_cast<size_t>(count_ % kKeptLines)].assign(line);
  ++count_;
  return true;
}

std::string_view StreamingPane::Line(int32_t index) const {
  assert(index >= 0 && index < count_ && index >= count_ - kKeptLines);
  return kept_[static_cast<size_t>(index % kKeptLines)];
}

}  // namespace parivo
