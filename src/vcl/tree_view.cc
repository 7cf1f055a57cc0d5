/*
 * Keeps a tree of owned nodes: roots in roots_, each node owning its children and pointing back to
 * its parent. Node mutators record the node they touched in changed_node_ before calling Changed
 * with the kind of change, so a binding reading changed_node() during the notification can update
 * that one node. Clear empties everything and nulls both node pointers, and Select notifies only
 * when the selection really moves; none of these run OnChange.
 */
#include "vcl/tree_view.h"

namespace trellium {
namespace vcl {

int TreeNode::Level() const {
  int level = 0;
  // Counts the parents above this node, so a root gives 0 and a grandchild gives 2.
  for (TreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

std::string TreeNode::Path(const std::string& separator) const {
  std::string path = text_;
  // Each step prepends a parent's text: a root "A" with child "B" and separator "/" gives "A/B".
  for (TreeNode* p = parent_; p; p = p->parent_) path = p->text_ + separator + path;
  return path;
}

void TreeView::SetReadOnly(bool on) {
  read_only_ = on;
  Changed(Change::Options);
}

void TreeView::SetRowSelect(bool on) {
  row_select_ = on;
  Changed(Change::Options);
}

void TreeView::SetImages(ImageList* images) {
  images_ = images;
  Changed(Change::Images);
}

TreeNode* TreeView::AddChild(TreeNode* parent, const std::string& text, int image_index) {
  auto node = std::make_unique<TreeNode>();
  node->text_ = text;
  node->parent_ = parent;
  node->image_index_ = image_index;
  // A new node starts with the same picture for its normal and selected states.
  node->selected_index_ = image_index;
  TreeNode* raw = node.get();
  (parent ? parent->children_ : roots_).push_back(std::move(node));
  // Counts every node at any depth, not just roots, so it can differ from roots_.size().
  ++node_count_;
  changed_node_ = raw;
  Changed(Change::ItemAdded);
  return raw;
}

void TreeView::SetNodeText(TreeNode* node, const std::string& text) {
  if (!node) return;
  node->text_ = text;
  changed_node_ = node;
  Changed(Change::ItemChanged);
}

void TreeView::SetNodeImage(TreeNode* node, int image_index, int selected_index) {
  if (!node) return;
  node->image_index_ = image_index;
  node->selected_index_ = selected_index;
  changed_node_ = node;
  Changed(Change::ItemChanged);
}

void TreeView::Clear() {
  // Both node pointers are nulled before the nodes are destroyed, so neither is left pointing into
  // the freed tree.
  selected_ = nullptr;
  changed_node_ = nullptr;
  // Destroying the roots frees every descendant through the owning pointers.
  roots_.clear();
  node_count_ = 0;
  Changed(Change::ItemsCleared);
}

namespace {
void Collect(const std::vector<std::unique_ptr<TreeNode>>& nodes, std::vector<TreeNode*>* out) {
  for (const auto& n : nodes) {
    out->push_back(n.get());
    Collect(n->children(), out);
  }
}
}  // namespace

std::vector<TreeNode*> TreeView::AllNodes() const {
  std::vector<TreeNode*> all;
  Collect(roots_, &all);
  return all;
}

void TreeView::Expand(TreeNode* node, bool recurse) {
  if (!node) return;
  node->expanded_ = true;
  changed_node_ = node;
  Changed(Change::Expanded);
  if (recurse) {
    // Each descendant gets its own Expanded notification, the parent's first, with changed_node_
    // moving down the tree.
    for (auto& child : node->children_) Expand(child.get(), true);
  }
}

void TreeView::Collapse(TreeNode* node) {
  if (!node) return;
  // Only this node closes; its descendants keep their own expanded flags.
  node->expanded_ = false;
  changed_node_ = node;
  Changed(Change::Expanded);
}

void TreeView::Select(TreeNode* node) {
  // Passing the already selected node, null included, sends no notification.
  if (selected_ == node) return;
  selected_ = node;
  Changed(Change::Selection);
}

}  // namespace vcl
}  // namespace trellium
