/*
 * Builds and reads the search's folder tree. AddToTreeView splits a folder path at backslashes,
 * finds or adds the drive root, then walks down, matching each component against the current
 * node's children and adding any that are missing. Each node is owned through its parent's
 * children vector (roots through the tree) and keeps a raw pointer back up. NodeFolderPath follows
 * those pointers to rebuild the path.
 */
#include "unerase/folder_tree.h"

namespace trellium {

// Roots are appended without a duplicate check; AddToTreeView looks a drive up by text before
// calling this.
FolderNode* FolderTree::AddRoot(const std::string& text) {
  roots_.push_back(std::make_unique<FolderNode>());
  roots_.back()->text = text;
  return roots_.back().get();
}

FolderNode* FolderTree::AddChild(FolderNode* parent, const std::string& text, int picture) {
  // The unique_ptr keeps the node's address fixed when the vector grows, so the returned pointer
  // and later parent pointers stay valid.
  parent->children.push_back(std::make_unique<FolderNode>());
  FolderNode* child = parent->children.back().get();
  child->text = text;
  child->picture = picture;
  child->parent = parent;
  return child;
}

void AddToTreeView(FolderTree* tree, const std::string& folder_path, FileSystem& files) {
  const size_t first = folder_path.find('\\');
  if (first == std::string::npos) return;
  const std::string drive = folder_path.substr(0, first);
  const std::string rest = folder_path.substr(first);
  if (rest == "\\") return;

  FolderNode* current = nullptr;
  for (const auto& root : tree->roots()) {
    if (root->text == drive) {
      current = root.get();
      break;
    }
  }
  if (!current) current = tree->AddRoot(drive);

  // so_far is the path without a trailing backslash ("C:\Docs"), as passed to FolderExists.
  std::string so_far = drive;
  size_t start = first + 1;
  // For "C:\Docs\Old\" the components are "Docs" then "Old"; the trailing backslash leaves start
  // equal to the size, so no empty component is added.
  while (start < folder_path.size()) {
    size_t stop = folder_path.find('\\', start);
    if (stop == std::string::npos) stop = folder_path.size();
    const std::string component = folder_path.substr(start, stop - start);
    so_far += "\\" + component;
    FolderNode* next = nullptr;
    for (const auto& child : current->children) {
      if (child->text == component) {
        next = child.get();
        break;
      }
    }
    if (!next) {
      next = FolderTree::AddChild(current, component, files.FolderExists(so_far) ? 0 : 1);
    }
    current = next;
    start = stop + 1;
  }
}

std::string NodeFolderPath(const FolderNode& node) {
  std::string path;
  // Prepends each ancestor's text: "Old" under "Docs" under "C:" gives "C:\Docs\Old\".
  for (const FolderNode* at = &node; at; at = at->parent) path = at->text + "\\" + path;
  return path;
}

}  // namespace trellium
