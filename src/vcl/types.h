// Plain values of the forms toolkit: colours, geometry, fonts, cursors, key and result codes.
#pragma once

#include <cstdint>
#include <string>

namespace trellium {
namespace vcl {

// 0xRRGGBB, as the design writes colours (#EDF4F6).
using Color = uint32_t;
constexpr Color Rgb(int r, int g, int b) {
  return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) |
         static_cast<Color>(b & 0xFF);
}
constexpr int RedOf(Color c) { return (c >> 16) & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return c & 0xFF; }

namespace colors {
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kNavy = 0x000080;
constexpr Color kBlue = 0x0000FF;
constexpr Color kGreen = 0x008000;
constexpr Color kRed = 0xFF0000;
constexpr Color kGray = 0x808080;
constexpr Color kWindowBackground = 0xEDF4F6;   // most windows
constexpr Color kWindowBackground2 = 0xEEF5F7;  // registry repair family
constexpr Color kCaption = 0x04A6F2;            // picture-button caption, normal
constexpr Color kCaptionHover = kNavy;          // picture-button caption, hovered
constexpr Color kSystemWindow = 0xFFFFFFFE;     // marker: the system's own window colour
}  // namespace colors

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

// Left/top relative to the parent's client area; width and height in pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool Contains(Point p) const {
    return p.x >= left && p.y >= top && p.x < right() && p.y < bottom();
  }
};

struct Font {
  std::string name = "Arial";
  int size = 8;    // points; used when height is 0
  int height = 0;  // character height in pixels; overrides size when not 0
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = colors::kBlack;

  // Pixel height of the characters at 96 dots per inch.
  int PixelHeight() const { return height > 0 ? height : (size * 96 + 36) / 72; }
  bool operator==(const Font& o) const {
    return name == o.name && size == o.size && height == o.height && bold == o.bold &&
           italic == o.italic && underline == o.underline && color == o.color;
  }
  bool operator!=(const Font& o) const { return !(*this == o); }
};

enum class Cursor { Default, Hand, HourGlass };
enum class Alignment { Left, Right, Center };
enum class VerticalAlignment { Top, Center, Bottom };

// Where a form appears when shown.
enum class FormPosition { Designed, DesktopCenter, MainFormCenter };

// Virtual key codes the windows react to.
namespace keys {
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
}  // namespace keys

// Answers of the non-client hit test.
namespace hit {
constexpr int kNowhere = 0;
constexpr int kClient = 1;
constexpr int kCaption = 2;
}  // namespace hit

// Results a modal form returns.
namespace modal {
constexpr int kNone = 0;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kYes = 6;
constexpr int kNo = 7;
}  // namespace modal

}  // namespace vcl
}  // namespace trellium
