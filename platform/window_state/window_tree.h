#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/window_handle.h"

namespace platform::window_state {

// The windows of one program as both platforms keep them: who is whose child, the stacking
// order among siblings, shown and enabled states, and which windows are being destroyed.
// Geometry and everything the display draws stay with each platform.
class WindowTree {
 public:
  // A hidden window, on top of its siblings; no parent makes it a top-level window.
  void add(WindowHandle window, WindowHandle parent, bool enabled);
  bool contains(WindowHandle window) const;
  // Exists and is not being destroyed.
  bool isLive(WindowHandle window) const;
  bool isDying(WindowHandle window) const;

  WindowHandle parentOf(WindowHandle window) const;
  WindowHandle topLevelOf(WindowHandle window) const;
  // The window is the ancestor or lies inside it.
  bool isInside(WindowHandle window, WindowHandle ancestor) const;
  // Top of the stacking order first.
  std::vector<WindowHandle> childrenOf(WindowHandle window) const;
  // In creation order.
  const std::vector<WindowHandle>& topLevels() const { return topLevels_; }

  // Puts the window on top of the new parent's children; refused (false) for a parent that is
  // not live or lies inside the window.
  bool reparent(WindowHandle window, WindowHandle parent);
  void placeOnTop(WindowHandle window);
  // Refused (false) unless both are siblings under one parent.
  bool placeBelow(WindowHandle window, WindowHandle sibling);

  void setShown(WindowHandle window, bool shown);
  bool isShown(WindowHandle window) const;
  // The window and all its ancestors are shown.
  bool isVisible(WindowHandle window) const;
  void setEnabled(WindowHandle window, bool enabled);
  bool isEnabled(WindowHandle window) const;
  // Live, visible, and neither it nor an ancestor disabled.
  bool takesFocus(WindowHandle window) const;

  // Marks the window and its descendants as being destroyed; they are answered parents first,
  // siblings top first, the order their destroy messages go in.
  std::vector<WindowHandle> markDying(WindowHandle window);
  // The window and its descendants in the order they go: children before their parent.
  std::vector<WindowHandle> childrenFirst(WindowHandle window) const;
  // Forgets one window, taking it out of its parent's children.
  void forget(WindowHandle window);

 private:
  struct Node {
    WindowHandle parent;
    std::vector<WindowHandle> children;  // top first
    bool shown = false;
    bool enabled = true;
    bool dying = false;
  };

  Node* find(WindowHandle window);
  const Node* find(WindowHandle window) const;
  void detach(WindowHandle window, const Node& node);

  std::map<std::uint32_t, Node> nodes_;
  std::vector<WindowHandle> topLevels_;
};

}  // namespace platform::window_state
