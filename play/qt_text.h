// Parivo's own texts are UTF-8; Qt's are QString. For the window and the
// text tool alike.
#pragma once

#include <QString>

#include <string_view>

namespace parivo {

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace parivo
