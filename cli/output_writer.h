// Buffered writing to a file descriptor: the tool's standard output.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace parivo {

// Collects text in a 64 KB buffer and hands it to write(2) whenever the
// buffer is full. The first write that fails (a closed pipe, a full disk)
// ends all writing: from then on every call returns false and writes
// nothing, so whoever produces the text can stop early.
class OutputWriter {
 public:
  explicit OutputWriter(int fd);
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;
  // Does not flush: what is left unflushed was never confirmed as written.
  ~OutputWriter();

  bool Write(std::string_view text);
  // The line followed by "\n". Inline: the run writes hundreds of thousands
  // of short lines.
  bool WriteLine(std::string_view line) {
    if (!failed_ && kBufferSize - used_ > line.size()) {  // room for the line and its "\n"
      used_ += line.copy(buffer_.get() + used_, line.size());
      buffer_[used_++] = '\n';
      return true;
    }
    return Write(line) && Write("\n");
  }
  // Writes out what the buffer holds. False when this or any earlier write
  // failed.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  static constexpr size_t kBufferSize = size_t{64} << 10;

  bool WriteOut(const char* data, size_t size);

  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace parivo
