// What a picture control or an image list shows: a piece of the program's artwork, or an icon
// the platform handed over (a file's icon).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {
namespace vcl {

struct Picture {
  // Name of the artwork bitmap (art/catalogue.tsv). Empty: no artwork.
  std::string artwork;
  // An icon from the platform's icon service (an HICON on Windows, a token in memory). 0: none.
  uintptr_t icon = 0;

  static Picture Artwork(std::string name) {
    Picture p;
    p.artwork = std::move(name);
    return p;
  }
  static Picture Icon(uintptr_t handle) {
    Picture p;
    p.icon = handle;
    return p;
  }
  bool empty() const { return artwork.empty() && icon == 0; }
  bool operator==(const Picture& o) const { return artwork == o.artwork && icon == o.icon; }
  bool operator!=(const Picture& o) const { return !(*this == o); }
};

// Small pictures shared by a list or tree; rows and nodes refer to them by index.
class ImageList {
 public:
  ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  int Add(const Picture& picture) {
    pictures_.push_back(picture);
    ++revision_;
    return static_cast<int>(pictures_.size()) - 1;
  }
  void Clear() {
    pictures_.clear();
    ++revision_;
  }
  int count() const { return static_cast<int>(pictures_.size()); }
  const Picture& at(int index) const { return pictures_.at(index); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Grows with every change, so a binding can tell whether its copy is current.
  uint64_t revision() const { return revision_; }

 private:
  int width_;
  int height_;
  std::vector<Picture> pictures_;
  uint64_t revision_ = 0;
};

}  // namespace vcl
}  // namespace trellium
