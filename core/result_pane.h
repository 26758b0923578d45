// A result pane: the ordered list of text lines behind the EQUAL pane and
// the SEMI-EQUAL pane, whether a window shows it or not. A run only writes
// to a pane; what it needs to know of the pane's end it remembers itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parivo {

class ResultPane {
 public:
  virtual ~ResultPane() = default;
  virtual void Clear() = 0;
  // Appends a line. Returns false, keeping the lines added before, when the
  // pane can take no more text.
  [[nodiscard]] virtual bool Add(std::string_view line) = 0;
  // Brings a display up to date; nothing to do for a pane no window shows.
  virtual void Refresh() = 0;
};

// A pane held in memory, without a capacity. Lines are packed back to back
// into chunks that never move, so a result of hundreds of thousands of lines
// costs little more than its text and adding never copies what is already
// there. Like a vector, Clear keeps the memory for the next run.
class LineListPane : public ResultPane {
 public:
  void Clear() override;
  [[nodiscard]] bool Add(std::string_view line) override;
  void Refresh() override {}

  int32_t Count() const { return count_; }
  // 0 <= index < Count(). The view stays valid until the pane next changes.
  std::string_view Line(int32_t index) const;

  // Every line, each followed by "\n".
  std::string Text() const;
  std::vector<std::string> Lines() const;

 private:
  // Large chunks are aligned to huge pages; the deleter knows which is which.
  struct ChunkDeleter {
    bool hugePageAligned;
    void operator()(char* text) const;
  };
  struct Chunk {
    std::unique_ptr<char[], ChunkDeleter> text;
    size_t capacity = 0;
    size_t used = 0;
  };
  static constexpr size_t kFirstChunkSize = size_t{1} << 12;
  static constexpr size_t kLargestChunkSize = size_t{1} << 22;

  static Chunk NewChunk(size_t capacity);
  char* Reserve(size_t size);

  // The views of the lines into chunks_, in blocks that never move either.
  static constexpr int kViewsPerBlock = 1024;
  using ViewBlock = std::array<std::string_view, kViewsPerBlock>;

  std::vector<Chunk> chunks_;
  size_t current_ = 0;  // the chunk being filled
  std::vector<std::unique_ptr<ViewBlock>> views_;
  int32_t count_ = 0;
};

}  // namespace parivo
