// The tool's texts are UTF-8; Qt's JSON wants QString.
#pragma once

#include <QString>

#include <string_view>

namespace parivo {

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace parivo
