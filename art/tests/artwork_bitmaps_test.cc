// The rendered bitmaps: the format LoadImageA reads, the catalogue's sizes, and hover pictures
// that really differ from their normal pictures.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Picture {
  const char* name;
  int width;
  int height;
};

const Picture kCatalogue[] = {
#define TRELLIUM_PICTURE(name, width, height) {name, width, height},
#include "artwork_catalogue.inc"
#undef TRELLIUM_PICTURE
};

struct Bitmap {
  int width = 0;
  int height = 0;  // positive: rows stored bottom-up
  int bits = 0;
  uint32_t compression = 0;
  std::vector<uint8_t> pixels;  // rows padded to 4 bytes, bottom-up, BGR

  // Blue, green, red of the pixel at x, y counted from the top-left corner.
  uint32_t At(int x, int y) const {
    size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    const uint8_t* p = &pixels[(height - 1 - y) * stride + x * 3];
    return p[0] | (p[1] << 8) | (p[2] << 16);
  }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Reads a BMP file; on any fault leaves a failure and returns an empty bitmap.
Bitmap ReadBitmap(const std::string& name) {
  Bitmap bmp;
  std::ifstream in(std::string(TRELLIUM_ARTWORK_BITMAPS) + "/" + name + ".bmp", std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    ADD_FAILURE() << name << ": not a BMP file";
    return bmp;
  }
  EXPECT_EQ(Le32(b, 2), b.size()) << name << ": file size field";
  EXPECT_EQ(Le32(b, 14), 40u) << name << ": BITMAPINFOHEADER expected";
  uint32_t offset = Le32(b, 10);
  bmp.width = static_cast<int32_t>(Le32(b, 18));
  bmp.height = static_cast<int32_t>(Le32(b, 22));
  bmp.bits = b[28] | (b[29] << 8);
  bmp.compression = Le32(b, 30);
  size_t stride = (static_cast<size_t>(bmp.width > 0 ? bmp.width : 0) * 3 + 3) / 4 * 4;
  size_t rows = bmp.height > 0 ? bmp.height : 0;
  if (offset != 54 || b.size() != offset + stride * rows) {
    ADD_FAILURE() << name << ": pixel data does not match the header";
    return Bitmap();
  }
  bmp.pixels.assign(b.begin() + offset, b.end());
  return bmp;
}

TEST(ArtworkBitmaps, EveryPictureIsA24BitBitmapOfItsCatalogueSize) {
  ASSERT_GT(std::size(kCatalogue), 300u);
  for (const Picture& p : kCatalogue) {
    Bitmap bmp = ReadBitmap(p.name);
    EXPECT_EQ(bmp.width, p.width) << p.name;
    EXPECT_EQ(bmp.height, p.height) << p.name;
    EXPECT_EQ(bmp.bits, 24) << p.name;
    EXPECT_EQ(bmp.compression, 0u) << p.name << ": BI_RGB expected";
  }
}

TEST(ArtworkBitmaps, NamesAreUniqueIgnoringCaseAndNameTheirWindow) {
  std::set<std::string> seen;
  std::set<std::string> windows_with_background;
  std::set<std::string> windows;
  for (const Picture& p : kCatalogue) {
    std::string name = p.name;
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(upper).second) << name << " repeats (resource names ignore case)";
    size_t dot = name.find('.');
    ASSERT_NE(dot, std::string::npos) << name;
    ASSERT_EQ(name.find('.', dot + 1), std::string::npos) << name;
    std::string window = name.substr(0, dot);
    ASSERT_EQ(window.rfind("TForm", 0), 0u) << name;
    windows.insert(window);
    if (name.substr(dot + 1) == "WndImage") windows_with_background.insert(window);
  }
  EXPECT_EQ(windows, windows_with_background) << "every window has its background picture";
  EXPECT_EQ(windows.size(), 23u);
}

// Hover pictures must be visibly different from the normal ones, with the same size.
TEST(ArtworkBitmaps, EveryHoverPictureHasAVisiblyDifferentNormalPicture) {
  std::map<std::string, const Picture*> by_name;
  for (const Picture& p : kCatalogue) by_name[p.name] = &p;
  int pairs = 0;
  for (const Picture& p : kCatalogue) {
    std::string name = p.name;
    if (name.back() != 'B') continue;
    std::string normal = name.substr(0, name.size() - 1) + "A";
    auto it = by_name.find(normal);
    if (it == by_name.end()) it = by_name.find(name.substr(0, name.size() - 1) + "a");
    ASSERT_NE(it, by_name.end()) << name << " has no normal picture";
    ASSERT_EQ(it->second->width, p.width) << name;
    ASSERT_EQ(it->second->height, p.height) << name;
    Bitmap a = ReadBitmap(it->second->name);
    Bitmap b = ReadBitmap(p.name);
    ASSERT_EQ(a.pixels.size(), b.pixels.size()) << name;
    int changed = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        uint32_t pa = a.At(x, y), pb = b.At(x, y);
        int diff = 0;
        for (int shift = 0; shift < 24; shift += 8)
          diff += std::abs(static_cast<int>((pa >> shift) & 255) -
                           static_cast<int>((pb >> shift) & 255));
        if (diff > 24) ++changed;
      }
    EXPECT_GT(changed * 10, p.width * p.height) << name << ": less than a tenth of it changes";
    ++pairs;
  }
  EXPECT_GT(pairs, 120);
}

// Tree pictures go into an image list that masks by the top-left pixel: it must be the list's
// white, and no drawing may touch it.
TEST(ArtworkBitmaps, TreePicturesHaveAWhiteCornerForTheImageListMask) {
  for (const char* name : {"TForm4b.TreeImage0", "TForm4b.TreeImage1"}) {
    Bitmap bmp = ReadBitmap(name);
    ASSERT_EQ(bmp.width, 16) << name;
    EXPECT_EQ(bmp.At(0, 0), 0xFFFFFFu) << name;
  }
}

// The body of each window is the form's colour, so controls without a picture blend in.
TEST(ArtworkBitmaps, BackgroundBodiesHaveTheWindowColours) {
  EXPECT_EQ(ReadBitmap("TForm1a.WndImage").At(325, 525), 0xEDF4F6u);
  EXPECT_EQ(ReadBitmap("TForm1b.WndImage").At(150, 190), 0xEDF4F6u);
  EXPECT_EQ(ReadBitmap("TForm3a.WndImage").At(200, 300), 0xEEF5F7u);
  EXPECT_EQ(ReadBitmap("TForm4b.WndImage").At(350, 300), 0xEEF5F7u);
}

// Every animation frame differs from the one before it, or the animation would stall.
TEST(ArtworkBitmaps, AnimationFramesAllDiffer) {
  Bitmap previous = ReadBitmap("TForm7c.AImage01");
  for (int i = 2; i <= 14; ++i) {
    std::string name = std::string("TForm7c.AImage") + (i < 10 ? "0" : "") + std::to_string(i);
    Bitmap frame = ReadBitmap(name);
    EXPECT_NE(frame.pixels, previous.pixels) << name;
    previous = frame;
  }
  EXPECT_EQ(ReadBitmap("TForm7c.AImage15").pixels, ReadBitmap("TForm7c.AImage01").pixels)
      << "the visible picture starts on frame 1";
}

}  // namespace
