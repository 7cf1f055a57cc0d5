// The system's tree: nodes with text and pictures, expanded or collapsed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/control.h"
#include "vcl/picture.h"

namespace trellium {
namespace vcl {

class TreeView;

class TreeNode {
 public:
  const std::string& text() const { return text_; }
  TreeNode* parent() const { return parent_; }
  const std::vector<std::unique_ptr<TreeNode>>& children() const { return children_; }
  int image_index() const { return image_index_; }
  int selected_index() const { return selected_index_; }
  bool expanded() const { return expanded_; }
  int64_t data = 0;  // the form's own number for the node
  // 0 for a root, 1 for its children...
  int Level() const;
  // Texts from the root down, joined by separator.
  std::string Path(const std::string& separator) const;

 private:
  friend class TreeView;
  std::string text_;
  TreeNode* parent_ = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children_;
  int image_index_ = -1;
  int selected_index_ = -1;
  bool expanded_ = false;
};

class TreeView : public Control {
 public:
  TreeView(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::TreeView; }
  bool windowed() const override { return true; }

  bool read_only() const { return read_only_; }
  void SetReadOnly(bool on);
  bool row_select() const { return row_select_; }
  void SetRowSelect(bool on);
  ImageList* images() const { return images_; }
  void SetImages(ImageList* images);

  const std::vector<std::unique_ptr<TreeNode>>& roots() const { return roots_; }
  // parent null: a new root. image_index is used for both the normal and the selected picture.
  TreeNode* AddChild(TreeNode* parent, const std::string& text, int image_index = -1);
  void SetNodeText(TreeNode* node, const std::string& text);
  void SetNodeImage(TreeNode* node, int image_index, int selected_index);
  void Clear();
  int NodeCount() const { return node_count_; }
  // Depth first, roots in order.
  std::vector<TreeNode*> AllNodes() const;

  void Expand(TreeNode* node, bool recurse);
  void Collapse(TreeNode* node);

  // The node the latest change notification was about (added, renamed, opened, closed), so a
  // binding can update that one node.
  TreeNode* changed_node() const { return changed_node_; }

  TreeNode* selected() const { return selected_; }
  // Does not run OnChange.
  void Select(TreeNode* node);
  // The user selected another node.
  Handler OnChange;

 private:
  bool read_only_ = true;
  bool row_select_ = false;
  ImageList* images_ = nullptr;
  std::vector<std::unique_ptr<TreeNode>> roots_;
  TreeNode* selected_ = nullptr;
  TreeNode* changed_node_ = nullptr;
  int node_count_ = 0;
};

}  // namespace vcl
}  // namespace trellium
