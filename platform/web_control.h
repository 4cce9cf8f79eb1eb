#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace platform {

// What the hosted web-browser control reports, on the GUI thread. Addresses and texts are
// GBK.
// The navigation commands whose state a control reports.
enum WebCommand : std::int32_t { kForwardCommand = 1, kBackCommand = 2 };

class WebControlEvents {
 public:
  virtual ~WebControlEvents() = default;

  // Answer true to cancel the navigation.
  virtual bool onBeforeNavigate(const std::string& address) = 0;
  virtual void onNavigateComplete(const std::string& address) = 0;
  virtual void onDownloadBegin() = 0;
  virtual void onProgressChange(std::int32_t progress, std::int32_t maximum) = 0;
  virtual void onDownloadComplete() = 0;
  virtual void onDocumentComplete(const std::string& address) = 0;
  virtual void onStatusTextChange(const std::string& text) = 0;
  virtual void onTitleChange(const std::string& title) = 0;
  // command: a WebCommand (others may come and mean nothing to the box).
  virtual void onCommandStateChange(std::int32_t command, bool enabled) = 0;
  // Answer true to cancel the new window.
  virtual bool onNewWindow() = 0;
  virtual void onPropertyChange() {}
  virtual void onQuit() {}
  virtual void onVisible() {}
};

// One hosted web-browser control: a child window of its own inside the box's window.
// Destroying the object destroys the control's window if it still exists.
class WebControl {
 public:
  virtual ~WebControl() = default;

  virtual WindowHandle window() const = 0;
  virtual void setOffline(bool offline) = 0;
  virtual bool offline() const = 0;
  virtual void setSilent(bool silent) = 0;
  virtual bool silent() const = 0;
  // Zoom levels 0 (smallest) to 4 (largest), 2 being natural size.
  virtual void setZoom(int level) = 0;
  // Starts the navigation and returns; the page arrives later through the events.
  virtual void navigate(std::string_view gbkAddress) = 0;
  virtual std::string locationUrl() const = 0;
  virtual std::string locationName() const = 0;
};

class WebControlFactory {
 public:
  virtual ~WebControlFactory() = default;

  // Creates a control, shown within its parent, filling the rectangle of the parent's client
  // area; none when
  // the control cannot be made. The events object must outlive the control.
  virtual std::unique_ptr<WebControl> create(WindowHandle parent, const Rect& rect, int childId,
                                             WebControlEvents& events) = 0;
};

}  // namespace platform
