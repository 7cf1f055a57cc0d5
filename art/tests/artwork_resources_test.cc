// Every picture of the catalogue is a bitmap resource of the program that links the artwork,
// found by its name (any case) with LoadImageA, with the catalogue's size.
#include <windows.h>

#include <cctype>
#include <string>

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

// Loads a picture the way the forms do; returns its size, or 0 x 0 when it is missing.
SIZE LoadedSize(const std::string& name, int* bits_per_pixel = nullptr) {
  SIZE size = {0, 0};
  HANDLE image =
      LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!image) return size;
  BITMAP info = {};
  if (GetObjectA(image, sizeof info, &info) == sizeof info) {
    size.cx = info.bmWidth;
    size.cy = info.bmHeight;
    if (bits_per_pixel) *bits_per_pixel = info.bmBitsPixel;
  }
  DeleteObject(image);
  return size;
}

TEST(ArtworkResources, EveryCataloguePictureLoadsWithItsSize) {
  for (const Picture& p : kCatalogue) {
    int bits = 0;
    SIZE size = LoadedSize(p.name, &bits);
    EXPECT_EQ(size.cx, p.width) << p.name;
    EXPECT_EQ(size.cy, p.height) << p.name;
    EXPECT_EQ(bits, 24) << p.name;
  }
}

TEST(ArtworkResources, NamesIgnoreCase) {
  std::string lower = "tform1a.wndimage";
  SIZE size = LoadedSize(lower);
  EXPECT_EQ(size.cx, 650);
  EXPECT_EQ(size.cy, 536);
  EXPECT_EQ(LoadedSize("TForm3a.Check11a").cx, 14);
}

// Colours come through in the right order: the main window's body is #EDF4F6.
TEST(ArtworkResources, BackgroundColoursSurviveLoading) {
  HANDLE image = LoadImageA(GetModuleHandleA(nullptr), "TForm1a.WndImage", IMAGE_BITMAP, 0, 0,
                            LR_CREATEDIBSECTION);
  ASSERT_NE(image, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, image);
  EXPECT_EQ(GetPixel(dc, 325, 525), RGB(0xED, 0xF4, 0xF6));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(image);
}

TEST(ArtworkResources, ProgramIconLoadsAtTheUsualSizes) {
  for (int size : {16, 32, 48}) {
    HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, size, size, 0);
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info)) << size;
    BITMAP colour = {};
    ASSERT_TRUE(info.hbmColor != nullptr) << size;
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(icon));
  }
}

TEST(ArtworkResources, UnknownNameLoadsNothing) {
  EXPECT_EQ(LoadedSize("TForm1a.NoSuchPicture").cx, 0);
}

}  // namespace
