/*
 * Measures text as if every character had one width taken from the font's pixel height, so sizes
 * depend only on character counts and the font. FixedWrapLines splits the text at newlines, then
 * packs blank-separated words greedily into lines of at most width/CharWidth characters. Longer
 * words are cut into pieces. The wrapped height is the line count times the line height.
 */
#include "vcl/text_metrics.h"

#include <algorithm>

namespace trellium {
namespace vcl {
namespace {

int CharWidth(const Font& font) {
  // Never below 1, so the division in FixedWrapLines never divides by zero. A 12-pixel bold font
  // gives 7.
  return std::max(1, font.PixelHeight() / 2 + (font.bold ? 1 : 0));
}
int LineHeight(const Font& font) { return font.PixelHeight() + 3; }

}  // namespace

Size FixedMeasureText(const Font& font, const std::string& text) {
  return Size{static_cast<int>(text.size()) * CharWidth(font), LineHeight(font)};
}

std::vector<std::string> FixedWrapLines(const Font& font, const std::string& text, int width) {
  // A width of 50 with 7-pixel characters fits 7 characters per line. Widths narrower than one
  // character still fit 1.
  const int per_line = std::max(1, width / CharWidth(font));
  std::vector<std::string> lines;
  size_t start = 0;
  // Uses <= so that empty text gives one empty line, and a trailing newline gives a final empty
  // line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string paragraph =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drops a carriage return so CRLF breaks split like bare newlines.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    size_t pos = 0;
    while (pos < paragraph.size()) {
      size_t blank = paragraph.find(' ', pos);
      std::string word =
          paragraph.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
      pos = blank == std::string::npos ? paragraph.size() : blank + 1;
      std::string candidate = line.empty() ? word : line + " " + word;
      if (static_cast<int>(candidate.size()) <= per_line) {
        line = candidate;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      // A word longer than a line is cut into per_line pieces, and the rest starts the next line.
      // At 4 per line, "abcdefghij" gives "abcd" and "efgh", and "ij" carries on.
      while (static_cast<int>(word.size()) > per_line) {
        lines.push_back(word.substr(0, per_line));
        word.erase(0, per_line);
      }
      line = word;
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

int FixedMeasureWrappedHeight(const Font& font, const std::string& text, int width) {
  return static_cast<int>(FixedWrapLines(font, text, width).size()) * LineHeight(font);
}

}  // namespace vcl
}  // namespace trellium
