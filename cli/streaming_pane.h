// A result pane that passes its lines on as they come instead of holding
// them: the text tool prints a run of any size in a few MB.
#pragma once

#include <cstdint>
#include <string_view>

#include "cli/output_writer.h"
#include "core/result_pane.h"

namespace parivo {

// Writes every line it is given to its output, or only counts it when it
// has none (the pane that is not printed). Once the output has failed it
// refuses every line, so the rest of the run writes nothing.
class StreamingPane : public ResultPane {
 public:
  explicit StreamingPane(OutputWriter* output = nullptr) : output_(output) {}

  // Starts counting again; what was written stays written.
  void Clear() override { count_ = 0; }
  [[nodiscard]] bool Add(std::string_view line) override;
  void Refresh() override {}

  int32_t Count() const { return count_; }

 private:
  OutputWriter* output_;
  int32_t count_ = 0;
};

}  // namespace parivo
