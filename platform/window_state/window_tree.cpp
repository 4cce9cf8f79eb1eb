/*
 * Holds the windows as nodes looked up by handle value, each with its parent's handle and a list
 * of children whose front is the topmost. Questions about ancestors walk up the parent handles
 * until one is not in the tree. Removal goes in stages: markDying flags a whole subtree while its
 * nodes can still be found, and forget later takes out single nodes. Unknown handles are answered
 * with false, an empty handle or an empty list.
 */
#include "platform/window_state/window_tree.h"

#include <algorithm>

namespace platform::window_state {

WindowTree::Node* WindowTree::find(WindowHandle window) {
  const auto found = nodes_.find(window.value);
  return found == nodes_.end() ? nullptr : &found->second;
}

const WindowTree::Node* WindowTree::find(WindowHandle window) const {
  const auto found = nodes_.find(window.value);
  return found == nodes_.end() ? nullptr : &found->second;
}

void WindowTree::add(WindowHandle window, WindowHandle parent, bool enabled) {
  Node node;
  node.parent = parent;
  node.enabled = enabled;
  nodes_.emplace(window.value, std::move(node));
  // A parent that is not in the tree puts the window among the top levels.
  if (Node* above = find(parent); above != nullptr) {
    above->children.insert(above->children.begin(), window);
  } else {
    topLevels_.push_back(window);
  }
}

bool WindowTree::contains(WindowHandle window) const {
  return find(window) != nullptr;
}

bool WindowTree::isLive(WindowHandle window) const {
  const Node* node = find(window);
  return node != nullptr && !node->dying;
}

bool WindowTree::isDying(WindowHandle window) const {
  const Node* node = find(window);
  return node != nullptr && node->dying;
}

WindowHandle WindowTree::parentOf(WindowHandle window) const {
  const Node* node = find(window);
  return node != nullptr ? node->parent : WindowHandle{};
}

WindowHandle WindowTree::topLevelOf(WindowHandle window) const {
  if (!contains(window)) return {};
  while (const WindowHandle parent = parentOf(window)) window = parent;
  return window;
}

bool WindowTree::isInside(WindowHandle window, WindowHandle ancestor) const {
  // The walk starts at the window itself, so a window counts as inside itself.
  for (; contains(window); window = parentOf(window)) {
    if (window == ancestor) return true;
  }
  return false;
}

std::vector<WindowHandle> WindowTree::childrenOf(WindowHandle window) const {
  const Node* node = find(window);
  // The list is a copy, so a caller may change the tree while going through it.
  return node != nullptr ? node->children : std::vector<WindowHandle>{};
}

// Takes the window out of its sibling list only; its node and its children stay.
void WindowTree::detach(WindowHandle window, const Node& node) {
  if (Node* parent = find(node.parent); parent != nullptr) {
    std::erase(parent->children, window);
  } else {
    std::erase(topLevels_, window);
  }
}

bool WindowTree::reparent(WindowHandle window, WindowHandle parent) {
  Node* node = find(window);
  Node* above = find(parent);
  // A window cannot move under itself or its own descendant: the parent handles would form a ring
  // and the walks upward would not end.
  if (node == nullptr || above == nullptr || above->dying || isInside(parent, window)) {
    return false;
  }
  // Must come before the parent changes, because detach finds the old sibling list through
  // node.parent.
  detach(window, *node);
  node->parent = parent;
  above->children.insert(above->children.begin(), window);
  return true;
}

void WindowTree::placeOnTop(WindowHandle window) {
  const Node* node = find(window);
  Node* parent = node != nullptr ? find(node->parent) : nullptr;
  // Top levels have no parent node, so their list is left as it is.
  if (parent == nullptr) return;
  std::erase(parent->children, window);
  parent->children.insert(parent->children.begin(), window);
}

bool WindowTree::placeBelow(WindowHandle window, WindowHandle sibling) {
  const Node* node = find(window);
  const Node* other = find(sibling);
  if (node == nullptr || other == nullptr || window == sibling || node->parent != other->parent) {
    return false;
  }
  // For two top levels nothing is reordered here, yet the answer is still true.
  if (Node* parent = find(node->parent); parent != nullptr) {
    auto& children = parent->children;
    std::erase(children, window);
    // The sibling is looked up after the erase, which shifts positions: with children A, B, C,
    // placing A below C leaves B, C, then finds C at 1 and inserts at 2, giving B, C, A.
    children.insert(std::find(children.begin(), children.end(), sibling) + 1, window);
  }
  return true;
}

void WindowTree::setShown(WindowHandle window, bool shown) {
  if (Node* node = find(window)) node->shown = shown;
}

bool WindowTree::isShown(WindowHandle window) const {
  const Node* node = find(window);
  return node != nullptr && node->shown;
}

bool WindowTree::isVisible(WindowHandle window) const {
  // Without this check an unknown handle would skip the loop and count as visible.
  if (!contains(window)) return false;
  for (; contains(window); window = parentOf(window)) {
    if (!isShown(window)) return false;
  }
  return true;
}

void WindowTree::setEnabled(WindowHandle window, bool enabled) {
  if (Node* node = find(window)) node->enabled = enabled;
}

bool WindowTree::isEnabled(WindowHandle window) const {
  const Node* node = find(window);
  return node != nullptr && node->enabled;
}

// Being shown and enabled is required of the window and its ancestors alike; one disabled ancestor
// is enough to refuse.
bool WindowTree::takesFocus(WindowHandle window) const {
  if (!isLive(window) || !isVisible(window)) return false;
  for (; contains(window); window = parentOf(window)) {
    if (!isEnabled(window)) return false;
  }
  return true;
}

std::vector<WindowHandle> WindowTree::markDying(WindowHandle window) {
  std::vector<WindowHandle> parentsFirst;
  for (std::vector<WindowHandle> pending{window}; !pending.empty();) {
    const WindowHandle each = pending.back();
    pending.pop_back();
    Node* node = find(each);
    if (node == nullptr) continue;
    node->dying = true;
    parentsFirst.push_back(each);
    // Pushed in reverse, so that the front child is popped first. For P with children A and B, and
    // X under A, the order is P, A, X, B.
    pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
  }
  return parentsFirst;
}

std::vector<WindowHandle> WindowTree::childrenFirst(WindowHandle window) const {
  std::vector<WindowHandle> order;
  // Passed to itself as self because a lambda cannot name itself. The same P, A, B and X come out
  // as X, A, B, P.
  auto collect = [&](auto& self, WindowHandle each) -> void {
    for (const WindowHandle child : childrenOf(each)) self(self, child);
    order.push_back(each);
  };
  if (contains(window)) collect(collect, window);
  return order;
}

// Children are not removed along with the window and would keep a parent handle that names no
// node, so forget them first, as childrenFirst orders them.
void WindowTree::forget(WindowHandle window) {
  const auto found = nodes_.find(window.value);
  if (found == nodes_.end()) return;
  // Needs the node's parent handle, so it runs before the erase.
  detach(window, found->second);
  nodes_.erase(found);
}

}  // namespace platform::window_state
