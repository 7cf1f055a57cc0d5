/*
 * Maps drive letters, without regard to case, to host image files. Each raw read opens the image
 * and reads at the given offset, and succeeds only when every requested byte arrives.
 */
#include "platform/memory/memory_raw_volume.h"

#include <fstream>

namespace trellium {
namespace {

// Only ASCII a–z are folded, so 'c' and 'C' reach the same entry.
char UpperDrive(char drive) { return drive >= 'a' && drive <= 'z' ? drive - 'a' + 'A' : drive; }

}  // namespace

void MemoryRawVolume::Map(char drive, const std::string& host_image_path,
                          const std::string& file_system) {
  volumes_[UpperDrive(drive)] = Volume{host_image_path, file_system};
}

void MemoryRawVolume::Unmap(char drive) { volumes_.erase(UpperDrive(drive)); }

const MemoryRawVolume::Volume* MemoryRawVolume::Find(char drive) const {
  auto it = volumes_.find(UpperDrive(drive));
  return it == volumes_.end() ? nullptr : &it->second;
}

bool MemoryRawVolume::Read(char drive, uint64_t offset, uint32_t size, void* buffer) {
  ++read_calls_;
  const Volume* volume = Find(drive);
  if (!volume) return false;
  // Opened for each read, as the real device is.
  std::ifstream image(volume->image_path, std::ios::binary);
  if (!image) return false;
  image.seekg(static_cast<std::streamoff>(offset));
  if (!image) return false;
  image.read(static_cast<char*>(buffer), size);
  // A zero-size read succeeds as soon as the seek does, since gcount 0 equals size.
  return static_cast<uint64_t>(image.gcount()) == size;
}

std::string MemoryRawVolume::FileSystemName(char drive) {
  const Volume* volume = Find(drive);
  return volume ? volume->file_system : std::string();
}

}  // namespace trellium
