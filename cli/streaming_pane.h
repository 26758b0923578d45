// A result pane that passes its lines on as they come instead of holding
// them: the text tool prints a run of any size in a few MB.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/output_writer.h"
#include "core/result_pane.h"

namespace parivo {

// Writes every line it is given to its output, or only counts it when it
// has none (the pane that is not printed). It keeps just the last two
// lines, which is all the block writer reads back: the second-to-last line,
// the Beta list of the last block. Once the output has failed it refuses
// every line, so the rest of the run writes nothing.
class StreamingPane : public ResultPane {
 public:
  explicit StreamingPane(OutputWriter* output = nullptr) : output_(output) {}

  // Forgets the kept lines; what was written stays written.
  void Clear() override;
  [[nodiscard]] bool Add(std::string_view line) override;
  int32_t Count() const override { return count_; }
  // Only the last kKeptLines lines: Count() - kKeptLines <= index < Count().
  std::string_view Line(int32_t index) const override;
  void Refresh() override {}

  static constexpr int32_t kKeptLines = 2;

 private:
  OutputWriter* output_;
  std::array<std::string, kKeptLines> kept_;  // line i at i % kKeptLines
  int32_t count_ = 0;
};

}  // namespace parivo
