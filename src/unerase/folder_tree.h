// The folder tree of a search: drive nodes ("C:") with folder-name children. The window mirrors
// it into its tree view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace trellium {

struct FolderNode {
  std::string text;
  int picture = 0;  // 0: the folder exists on the volume now; 1: it is gone
  FolderNode* parent = nullptr;
  std::vector<std::unique_ptr<FolderNode>> children;
};

class FolderTree {
 public:
  void Clear() { roots_.clear(); }
  bool empty() const { return roots_.empty(); }
  const std::vector<std::unique_ptr<FolderNode>>& roots() const { return roots_; }
  FolderNode* AddRoot(const std::string& text);
  static FolderNode* AddChild(FolderNode* parent, const std::string& text, int picture);

 private:
  std::vector<std::unique_ptr<FolderNode>> roots_;
};

// Adds the nodes of one folder path ("C:\Docs\Old\") to the tree; a drive root adds none.
// New folder nodes get picture 0 when the folder exists on disk now, else 1.
void AddToTreeView(FolderTree* tree, const std::string& folder_path, FileSystem& files);

// The catalogue folder a node stands for: its texts and its ancestors', root first, each
// followed by a backslash ("C:\" for a drive node).
std::string NodeFolderPath(const FolderNode& node);

}  // namespace trellium
