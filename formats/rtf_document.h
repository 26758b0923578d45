// The report document: a pane's lines as a Rich Text Format file in code
// page 1252, in the panes' look (Fixedsys, 8 points, lime).
#pragma once

#include <string>
#include <vector>

namespace parivo {

// Lines are UTF-8. Every line becomes one paragraph. "\", "{" and "}" are
// escaped, a tab becomes \tab, a character of code page 1252 above 127 is
// written as \'hh, any other character as \uN with a "?" fallback.
std::string RtfDocument(const std::vector<std::string>& lines);

}  // namespace parivo
