#include "cli/output_writer.h"

#include <cerrno>

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/terminal_text.h"

namespace parivo {

OutputWriter::OutputWriter(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {
#ifdef _WIN32
  // The C runtime's descriptors start in text mode, which writes every "\n"
  // as "\r\n": the bytes go out as given, as they do elsewhere.
  _setmode(fd_, _O_BINARY);
#endif
}

OutputWriter::~OutputWriter() = default;

bool OutputWriter::Write(std::string_view text) {
  switch (escaping_) {
    case OutputEscaping::None:
      break;
    case OutputEscaping::TerminalText:
      return WriteBytes(TerminalText(text));
    case OutputEscaping::TerminalJson:
      return WriteBytes(TerminalJson(text));
  }
  return WriteBytes(text);
}

bool OutputWriter::WriteBytes(std::string_view text) {
  if (failed_) return false;
  if (kBufferSize - used_ < text.size()) {
    if (!Flush()) return false;
    // Text larger than the whole buffer goes out as it stands.
    if (text.size() > kBufferSize) return WriteOut(text.data(), text.size());
  }
  used_ += text.copy(buffer_.get() + used_, text.size());
  return true;
}

bool OutputWriter::Flush() {
  if (failed_) return false;
  const size_t size = used_;
  used_ = 0;
  return WriteOut(buffer_.get(), size);
}

// write(2) may take less than it was given (a pipe, a signal); carry on
// until all is written or it reports an error.
bool OutputWriter::WriteOut(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      failed_ = true;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace parivo
