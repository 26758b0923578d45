// A result pane: the ordered list of text lines behind the EQUAL pane and
// the SEMI-EQUAL pane, whether a window shows it or not.
#pragma once

#include <cstdint>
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
  virtual int32_t Count() const = 0;
  // 0 <= index < Count(). The view stays valid until the pane next changes.
  virtual std::string_view Line(int32_t index) const = 0;
  // Brings a display up to date; nothing to do for a pane no window shows.
  virtual void Refresh() = 0;
};

// A pane held in memory, without a capacity. All lines share one text buffer
// so that a result of hundreds of thousands of lines costs little more than
// its text.
class LineListPane : public ResultPane {
 public:
  void Clear() override;
  [[nodiscard]] bool Add(std::string_view line) override;
  int32_t Count() const override { return static_cast<int32_t>(starts_.size()); }
  std::string_view Line(int32_t index) const override;
  void Refresh() override {}

  // Every line, each followed by "\n".
  std::string Text() const;
  std::vector<std::string> Lines() const;

 private:
  std::string text_;            // the lines back to back, without separators
  std::vector<size_t> starts_;  // where each line begins in text_
};

}  // namespace parivo
