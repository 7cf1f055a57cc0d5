// A fixed, font-independent text measure: the scripted binding's, and the fallback before a
// binding is installed. Every character is PixelHeight()/2 wide (+1 when bold); a line is
// PixelHeight()+3 high; wrapping breaks at blanks, or inside a word longer than the width.
#pragma once

#include <string>
#include <vector>

#include "vcl/types.h"

namespace trellium {
namespace vcl {

Size FixedMeasureText(const Font& font, const std::string& text);
// The lines the text breaks into at that width (explicit line breaks included).
std::vector<std::string> FixedWrapLines(const Font& font, const std::string& text, int width);
int FixedMeasureWrappedHeight(const Font& font, const std::string& text, int width);

}  // namespace vcl
}  // namespace trellium
