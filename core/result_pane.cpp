#include "core/result_pane.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace parivo {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

void LineListPane::ChunkDeleter::operator()(char* text) const {
  if (hugePageAligned) {
    ::operator delete[](text, std::align_val_t{kHugePage});
  } else {
    delete[] text;
  }
}

// A large result is fresh memory the kernel has to fault in page by page;
// in huge pages that takes a few dozen faults instead of thousands.
LineListPane::Chunk LineListPane::NewChunk(size_t capacity) {
  if (capacity < kHugePage) return {{new char[capacity], ChunkDeleter{false}}, capacity, 0};
  capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
  auto* text = static_cast<char*>(::operator new[](capacity, std::align_val_t{kHugePage}));
#if defined(MADV_HUGEPAGE)
  madvise(text, capacity, MADV_HUGEPAGE);  // only a hint; without it all still works
#endif
  return {std::unique_ptr<char[], ChunkDeleter>(text, ChunkDeleter{true}), capacity, 0};
}

void LineListPane::Clear() {
  for (Chunk& chunk : chunks_) chunk.used = 0;
  current_ = 0;
  count_ = 0;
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
  const size_t grown =
      chunks_.empty() ? kFirstChunkSize : std::min(chunks_.back().capacity * 2, kLargestChunkSize);
  const size_t capacity = std::max(grown, size);
  chunks_.push_back(NewChunk(capacity));
  current_ = chunks_.size() - 1;
  return chunks_.back().text.get();
}

bool LineListPane::Add(std::string_view line) {
  char* start = Reserve(line.size());
  if (!line.empty()) std::memcpy(start, line.data(), line.size());
  chunks_[current_].used += line.size();
  const size_t block = static_cast<size_t>(count_ / kViewsPerBlock);
  if (block == views_.size()) views_.push_back(std::make_unique<ViewBlock>());
  (*views_[block])[static_cast<size_t>(count_ % kViewsPerBlock)] = {start, line.size()};
  ++count_;
  return true;
}

std::string_view LineListPane::Line(int32_t index) const {
  assert(index >= 0 && index < Count());
  return (*views_[static_cast<size_t>(index / kViewsPerBlock)])[static_cast<size_t>(
      index % kViewsPerBlock)];
}

std::string LineListPane::Text() const {
  size_t size = 0;
  for (int32_t i = 0; i < count_; ++i) size += Line(i).size() + 1;
  std::string all;
  all.reserve(size);
  for (int32_t i = 0; i < count_; ++i) {
    all.append(Line(i));
    all.push_back('\n');
  }
  return all;
}

std::vector<std::string> LineListPane::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count_));
  for (int32_t i = 0; i < count_; ++i) lines.emplace_back(Line(i));
  return lines;
}

}  // namespace parivo
