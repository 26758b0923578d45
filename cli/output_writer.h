// Buffered writing to a file descriptor: the tool's standard output.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace parivo {

// How text is made safe on its way out: not at all (a file or a pipe gets
// the very bytes), or for a terminal (TerminalText, TerminalJson).
enum class OutputEscaping { None, TerminalText, TerminalJson };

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

  // Applies to all text written from then on.
  void SetEscaping(OutputEscaping escaping) { escaping_ = escaping; }

  bool Write(std::string_view text);
  // The line followed by "\n". Inline: the run writes hundreds of thousands
  // of short lines.
  bool WriteLine(std::string_view line) {
    if (!failed_ && escaping_ == OutputEscaping::None &&
        kBufferSize - used_ > line.size()) {  // room for the line and its "\n"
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

  bool WriteBytes(std::string_view bytes);
  bool WriteOut(const char* data, size_t size);

  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool failed_ = false;
  OutputEscaping escaping_ = OutputEscaping::None;
};

}  // namespace parivo
