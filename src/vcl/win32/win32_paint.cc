// Painting of the controls a container draws itself, fonts, brushes and the artwork.
#include <algorithm>

#include "vcl/controls.h"
#include "vcl/win32/win32_internal.h"

namespace trellium {
namespace vcl {
namespace {

// Colours of the box drawn where named artwork cannot be loaded.
constexpr COLORREF kPlaceholderFill = RGB(0xC9, 0xD6, 0xDE);
constexpr COLORREF kPlaceholderFrame = RGB(0x8A, 0x9B, 0xA8);

// ExtTextOutA with ETO_OPAQUE and no characters fills rect with the background colour, so no brush
// has to be created. The DC's background colour stays set to color afterwards.
void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Rect keeps left and top and derives right() and bottom(), while RECT wants all four edges.
RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right(), r.bottom()}; }

// A filled box with a one-pixel frame; the frame brush is created and deleted on each call.
void PaintPlaceholder(HDC dc, const RECT& rect) {
  FillSolid(dc, rect, kPlaceholderFill);
  HBRUSH frame = CreateSolidBrush(kPlaceholderFrame);
  FrameRect(dc, &rect, frame);
  DeleteObject(frame);
}

// An icon handle takes priority over artwork. An empty artwork name draws nothing, so the
// background shows through. A name with no bitmap resource draws the placeholder. Otherwise the
// bitmap is selected into a memory DC and copied, and the DC's old object is put back before the
// DC is deleted.
void PaintImage(HDC dc, Win32Resources& resources, Image& image) {
  RECT rect = ToRect(image.bounds());
  const Picture& picture = image.picture();
  if (picture.icon != 0) {
    DrawIconEx(dc, rect.left, rect.top, reinterpret_cast<HICON>(picture.icon), image.width(),
               image.height(), 0, nullptr, DI_NORMAL);
    return;
  }
  if (picture.artwork.empty()) return;
  HBITMAP bitmap = resources.Artwork(picture.artwork);
  if (!bitmap) {
    PaintPlaceholder(dc, rect);
    return;
  }
  BITMAP info = {};
  // GetObject gives the bitmap's pixel size, which decides stretching and centring.
  GetObject(bitmap, sizeof(info), &info);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  // Stretching happens only when it is asked for and the sizes differ. A bitmap already at the
  // control's size goes through the plain copy.
  if (image.stretch() && (info.bmWidth != image.width() || info.bmHeight != image.height())) {
    // HALFTONE averages source pixels when scaling instead of dropping them.
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, rect.left, rect.top, image.width(), image.height(), source, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
  } else {
    int x = rect.left, y = rect.top;
    // Centring offsets by half the spare space: a 60-pixel-wide bitmap in a 100-pixel image starts
    // 20 pixels in.
    if (image.center()) {
      x += (image.width() - info.bmWidth) / 2;
      y += (image.height() - info.bmHeight) / 2;
    }
    // The copy is cut to the control's size, so an uncentred larger bitmap shows only its top-left
    // part.
    BitBlt(dc, x, y, std::min<int>(info.bmWidth, image.width()),
           std::min<int>(info.bmHeight, image.height()), source, 0, 0, SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
}

UINT LabelFormat(const Label& label) {
  // DT_NOPREFIX draws '&' as itself instead of underlining the next letter. DT_EXPANDTABS expands
  // tab characters.
  UINT format = DT_NOPREFIX | DT_EXPANDTABS;
  if (label.word_wrap()) format |= DT_WORDBREAK;
  switch (label.alignment()) {
    case Alignment::Left:
      format |= DT_LEFT;
      break;
    case Alignment::Right:
      format |= DT_RIGHT;
      break;
    case Alignment::Center:
      format |= DT_CENTER;
      break;
  }
  return format;
}

// Fills the background unless the label is transparent, with kSystemWindow painted as white. It
// then draws the caption in the label's font and puts the DC's previous font back.
void PaintLabel(HDC dc, Win32Resources& resources, Label& label) {
  RECT rect = ToRect(label.bounds());
  if (!label.transparent()) {
    FillSolid(dc, rect,
              ToColorRef(label.color() == colors::kSystemWindow ? colors::kWhite : label.color()));
  }
  // An empty caption skips font selection and drawing; the background is already done.
  if (label.caption().empty()) return;
  HGDIOBJ old = SelectObject(dc, resources.FontFor(label.font()));
  SetBkMode(dc, TRANSPARENT);
  const UINT format = LabelFormat(label);
  // For Center or Bottom layout, the caption is measured with DT_CALCRECT on a copy, and the free
  // height moves the top edge. For example, 40 pixels of height with 16 of text leaves 24 free, so
  // Center adds 12 and Bottom adds 24.
  if (label.layout() != VerticalAlignment::Top) {
    RECT measure = rect;
    DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &measure,
              format | DT_CALCRECT);
    int free = (rect.bottom - rect.top) - (measure.bottom - measure.top);
    rect.top += label.layout() == VerticalAlignment::Center ? free / 2 : free;
  }
  // A disabled label is drawn embossed. First it is drawn in the highlight colour one pixel down
  // and right, then in the shadow colour at its own place by the shared DrawTextA below.
  if (!label.EnabledInTree()) {
    OffsetRect(&rect, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &rect, format);
    OffsetRect(&rect, -1, -1);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  } else {
    SetTextColor(dc, ToColorRef(label.font().color));
  }
  DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &rect, format);
  SelectObject(dc, old);
}

// Every shape starts as raised or etched on all four sides. Box swaps the unraised edge for
// sunken, and the line shapes keep the edge but draw a single side.
void PaintBevel(HDC dc, Bevel& bevel) {
  RECT rect = ToRect(bevel.bounds());
  UINT edge = bevel.raised() ? EDGE_RAISED : EDGE_ETCHED;
  UINT sides = BF_RECT;
  switch (bevel.shape()) {
    case Bevel::Shape::Box:
      edge = bevel.raised() ? EDGE_RAISED : EDGE_SUNKEN;
      break;
    case Bevel::Shape::Frame:
      break;
    case Bevel::Shape::TopLine:
      sides = BF_TOP;
      break;
    case Bevel::Shape::BottomLine:
      sides = BF_BOTTOM;
      break;
    case Bevel::Shape::LeftLine:
      sides = BF_LEFT;
      break;
    case Bevel::Shape::RightLine:
      sides = BF_RIGHT;
      break;
  }
  DrawEdge(dc, &rect, edge, sides);
}

// Fills the whole gauge with its colour, then the done share of the rectangle one pixel in with
// fore_color, and frames it in black. The width uses integer maths: an inner width of 98 at 37
// percent gives 98*37/100 = 36 pixels.
void PaintGauge(HDC dc, Win32Resources& resources, Gauge& gauge) {
  RECT rect = ToRect(gauge.bounds());
  FillSolid(dc, rect, ToColorRef(gauge.color()));
  RECT inner = rect;
  InflateRect(&inner, -1, -1);
  RECT done = inner;
  done.right = inner.left + (inner.right - inner.left) * gauge.PercentDone() / 100;
  FillSolid(dc, done, ToColorRef(gauge.fore_color()));
  HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(dc, &rect, frame);
  DeleteObject(frame);
  if (!gauge.show_text()) return;
  // The percentage is drawn twice over the same inner rectangle with opposite clips, so its colour
  // switches exactly at the edge of the filled part.
  std::string text = std::to_string(gauge.PercentDone()) + "%";
  HGDIOBJ old = SelectObject(dc, resources.FontFor(gauge.font()));
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  // Light text over the filled part, dark over the rest.
  int saved = SaveDC(dc);
  // The first pass clips to the done part and draws in the background colour. RestoreDC then
  // undoes the clip before the second pass.
  IntersectClipRect(dc, done.left, done.top, done.right, done.bottom);
  SetTextColor(dc, ToColorRef(gauge.color()));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inner, format);
  RestoreDC(dc, saved);
  saved = SaveDC(dc);
  // The second pass clips out the done part and draws the rest in the fill colour.
  ExcludeClipRect(dc, done.left, done.top, done.right, done.bottom);
  SetTextColor(dc, ToColorRef(gauge.fore_color()));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inner, format);
  RestoreDC(dc, saved);
  SelectObject(dc, old);
}

}  // namespace

// Releases every cached GDI object. Artwork entries can be null for names that failed to load, and
// those are skipped.
Win32Resources::~Win32Resources() {
  for (auto& f : fonts_) DeleteObject(f.second);
  for (auto& b : brushes_) DeleteObject(b.second);
  for (auto& a : artwork_) {
    if (a.second) DeleteObject(a.second);
  }
}

// Fonts are cached by name, pixel height and style letters: a font named Sans at 13 pixels, bold
// and italic, gets the key "Sans|13|bi". A repeated request returns the same HFONT, which the
// cache owns until it is destroyed.
HFONT Win32Resources::FontFor(const Font& font) {
  const std::string key = font.name + "|" + std::to_string(font.PixelHeight()) + "|" +
                          (font.bold ? "b" : "") + (font.italic ? "i" : "") +
                          (font.underline ? "u" : "");
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  HFONT handle =
      CreateFontA(-font.PixelHeight(), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
                  font.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
  fonts_[key] = handle;
  return handle;
}

// Brushes are cached per colour and freed by the destructor, so callers must not delete them.
HBRUSH Win32Resources::BrushFor(Color color) {
  auto it = brushes_.find(color);
  if (it != brushes_.end()) return it->second;
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  brushes_[color] = brush;
  return brush;
}

// Looks up a bitmap resource by name in instance_ once. The result, including null for a missing
// resource, is cached, so later calls do not search again.
HBITMAP Win32Resources::Artwork(const std::string& name) {
  auto it = artwork_.find(name);
  if (it != artwork_.end()) return it->second;
  HBITMAP bitmap = nullptr;
  // FindResourceA is checked first, so a name without a bitmap resource gives null without calling
  // LoadImageA.
  if (FindResourceA(instance_, name.c_str(), MAKEINTRESOURCEA(2) /* RT_BITMAP */)) {
    bitmap = static_cast<HBITMAP>(
        LoadImageA(instance_, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  }
  artwork_[name] = bitmap;
  return bitmap;
}

// Width comes from the text's extent and height from the font's tmHeight, so empty text measures
// zero wide but one line tall. The DC's previous font is put back.
Size MeasureTextIn(HDC dc, HFONT font, const std::string& text) {
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {};
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  if (!text.empty()) GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return Size{size.cx, metrics.tmHeight};
}

// Draws a windowless control clipped to its bounds inside a saved DC state. RestoreDC therefore
// undoes any clip, colour, background mode or object selection a painter changed. Kinds without a
// painter draw nothing.
void PaintWindowless(HDC dc, Win32Resources& resources, Control& control, Color background) {
  const int saved = SaveDC(dc);
  const Rect& b = control.bounds();
  IntersectClipRect(dc, b.left, b.top, b.right(), b.bottom());
  switch (control.kind()) {
    case ControlKind::Image:
      PaintImage(dc, resources, static_cast<Image&>(control));
      break;
    case ControlKind::Label:
      PaintLabel(dc, resources, static_cast<Label&>(control));
      break;
    case ControlKind::Bevel:
      PaintBevel(dc, static_cast<Bevel&>(control));
      break;
    case ControlKind::Gauge:
      PaintGauge(dc, resources, static_cast<Gauge&>(control));
      break;
    default:
      break;
  }
  RestoreDC(dc, saved);
}

// Fills with brush_color through FillSolid, so no brush object is created.
void Win32Canvas::FillRect(const Rect& rect) {
  RECT r = ToRect(rect);
  FillSolid(dc_, r, ToColorRef(brush_color));
}

// Text is drawn with a transparent background in font.color, and the DC's previous font is put
// back.
void Win32Canvas::WriteText(int x, int y, const std::string& text) {
  HGDIOBJ old = SelectObject(dc_, resources_.FontFor(font));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, ToColorRef(font.color));
  TextOutA(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc_, old);
}

// Measures with the same cached font that WriteText selects, so extents match what is drawn.
Size Win32Canvas::TextExtent(const std::string& text) {
  return MeasureTextIn(dc_, resources_.FontFor(font), text);
}

}  // namespace vcl
}  // namespace trellium
