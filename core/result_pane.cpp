#include "core/result_pane.h"

#include <cassert>

namespace parivo {

void LineListPane::Clear() {
  text_.clear();
  starts_.clear();
}

bool LineListPane::Add(std::string_view line) {
  starts_.push_back(text_.size());
  text_.append(line);
  return true;
}

std::string_view LineListPane::Line(int32_t index) const {
  assert(index >= 0 && index < Count());
  const size_t i = static_cast<size_t>(index);
  const size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
  return std::string_view(text_).substr(starts_[i], end - starts_[i]);
}

std::string LineListPane::Text() const {
  std::string all;
  all.reserve(text_.size() + starts_.size());
  for (int32_t i = 0; i < Count(); ++i) {
    all.append(Line(i));
    all.push_back('\n');
  }
  return all;
}

std::vector<std::string> LineListPane::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(starts_.size());
  for (int32_t i = 0; i < Count(); ++i) lines.emplace_back(Line(i));
  return lines;
}

}  // namespace parivo
