#pragma once

#include <stdexcept>

namespace parivo {

// A failure meant for the user: its message is shown as it stands.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace parivo
