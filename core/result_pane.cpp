#include "core/result_pane.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace parivo {

void LineListPane::Clear() {
  for (Chunk& chunk : chunks_) chunk.used = 0;
  current_ = 0;
  lines_.clear();
}

// Room for size more characters: the current chunk, the next kept one, or a
// new chunk twice as large as the last (a long line gets one of its own).
char* LineListPane::Reserve(size_t size) {
  while (current_ < chunks_.size()) {
    Chunk& chunk = chunks_[current_];
    if (chunk.capacity - chunk.used >= size) return chunk.text.get() + chunk.used;
    if (current_ + 1 == chunks_.size()) break;
    ++current_;
  }
  const size_t grown = chunks_.empty() ? kFirstChunkSize
                                       : std::min(chunks_.back().capacity * 2, kLargestChunkSize);
  const size_t capacity = std::max(grown, size);
  chunks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity, 0});
  current_ = chunks_.size() - 1;
  return chunks_.back().text.get();
}

bool LineListPane::Add(std::string_view line) {
  char* start = Reserve(line.size());
  if (!line.empty()) std::memcpy(start, line.data(), line.size());
  chunks_[current_].used += line.size();
  lines_.emplace_back(start, line.size());
  return true;
}

std::string_view LineListPane::Line(int32_t index) const {
  assert(index >= 0 && index < Count());
  return lines_[static_cast<size_t>(index)];
}

std::string LineListPane::Text() const {
  size_t size = 0;
  for (std::string_view line : lines_) size += line.size() + 1;
  std::string all;
  all.reserve(size);
  for (std::string_view line : lines_) {
    all.append(line);
    all.push_back('\n');
  }
  return all;
}

std::vector<std::string> LineListPane::Lines() const {
  return std::vector<std::string>(lines_.begin(), lines_.end());
}

}  // namespace parivo
