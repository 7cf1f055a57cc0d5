/*
 * Implements Win32FileSystem on the 8-bit "A" file calls: existence and attribute queries,
 * recursive folder creation, directory listing, whole-file reads and writes, and appending with a
 * readable error message. No method keeps state between calls, and each handle a method opens is
 * closed before it returns. Reads and writes move whole files in memory, while appends go out in
 * bounded pieces.
 */
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

// Trims trailing slashes but never below three characters, so the drive root "C:\" keeps its slash
// while "C:\a\\" becomes "C:\a".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

std::string Win32FileSystem::CurrentDirectory() {
  char buffer[MAX_PATH + 1];
  DWORD length = GetCurrentDirectoryA(sizeof(buffer), buffer);
  // Zero means failure, and a result above MAX_PATH is the size the buffer would need; both give
  // an empty string.
  if (length == 0 || length > MAX_PATH) return std::string();
  return std::string(buffer, length);
}

bool Win32FileSystem::Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::GetAttributes(const std::string& path, uint32_t* attributes) {
  DWORD found = GetFileAttributesA(path.c_str());
  if (found == INVALID_FILE_ATTRIBUTES) return false;
  *attributes = found;
  return true;
}

bool Win32FileSystem::CreateFolders(const std::string& path) {
  const std::string folder = WithoutTrailingSlash(path);
  if (folder.empty()) return false;
  if (FolderExists(folder)) return true;
  const size_t slash = folder.find_last_of("\\/");
  if (slash != std::string::npos && slash > 0) {
    // When the slash follows a colon, the parent keeps it: "C:\a" gives "C:\", not the
    // drive-relative "C:". For "C:\" itself the parent equals the folder, so the check below stops
    // the recursion.
    const std::string parent = folder.substr(0, slash + (folder[slash - 1] == ':' ? 1 : 0));
    if (parent != folder && !CreateFolders(parent)) return false;
  }
  // CreateDirectoryA fails on a folder that already exists, so the second existence check keeps
  // that case a success.
  return CreateDirectoryA(folder.c_str(), nullptr) || FolderExists(folder);
}

std::vector<FoundFile> Win32FileSystem::List(const std::string& folder,
                                             const std::string& pattern) {
  std::vector<FoundFile> found;
  std::string query = folder;
  // An empty folder leaves the pattern relative to the current directory.
  if (!query.empty() && query.back() != '\\') query += '\\';
  query += pattern;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(query.c_str(), &data);
  // No match and a missing folder both give an empty list.
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string name = data.cFileName;
    // The continue still reaches the FindNextFileA test in the loop condition, so skipping "." and
    // ".." does not end the search.
    if (name == "." || name == "..") continue;
    found.push_back(
        FoundFile{name, data.dwFileAttributes,
                  (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return found;
}

bool Win32FileSystem::ReadWholeFile(const std::string& path, std::string* bytes) {
  // Sharing both read and write lets a file that another process holds open for writing still be
  // read.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string out;
  char buffer[65536];
  DWORD got = 0;
  bool ok = true;
  // Reads in 64 KiB chunks until a zero-byte read marks the end; *bytes is replaced only when
  // every read succeeded.
  while (true) {
    if (!::ReadFile(file, buffer, sizeof(buffer), &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    out.append(buffer, got);
  }
  CloseHandle(file);
  if (ok) *bytes = std::move(out);
  return ok;
}

bool Win32FileSystem::WriteWholeFile(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file, so empty input still leaves an empty file without
  // calling WriteFile.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as failure even when WriteFile itself reports success.
  bool ok = bytes.empty() ||
            (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size());
  CloseHandle(file);
  return ok;
}

namespace {

// The system text for a Windows error code, or "Error <code>" when there is none, with the
// trailing CR/LF that FormatMessageA appends stripped off.
std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "Error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

bool Win32FileSystem::AppendToFile(const std::string& path, const char* data, size_t size,
                                   std::string* error) {
  // The file must already exist, and FILE_APPEND_DATA makes every write land at its end.
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = SystemMessage(GetLastError());
    return false;
  }
  bool ok = true;
  while (ok && size > 0) {
    // WriteFile takes a DWORD count, so writes go in pieces of at most 2^30 bytes: a 3 GiB append
    // takes three pieces. The first failed piece ends the loop with *error set.
    const DWORD piece = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(file, data, piece, &written, nullptr) || written != piece) {
      *error = SystemMessage(GetLastError());
      ok = false;
    }
    data += piece;
    size -= piece;
  }
  CloseHandle(file);
  return ok;
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
  return ::DeleteFileA(path.c_str()) != 0;
}

}  // namespace trellium
