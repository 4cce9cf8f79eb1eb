#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/glib_ptr.h"
#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/web_context.h"
#include "platform/gtk/web_process_watch.h"
#include "platform/gtk/web_view_popups.h"
#include "platform/web_control.h"

namespace platform::gtk {

class GtkWebControl;

// The web views of one program, made in its one web context. Making the views takes most of the
// start-up, so the controls made before their window is first on the screen get theirs at the first
// idle after it is, in creation order.
class GtkWebControlFactory final : public WebControlFactory {
 public:
  explicit GtkWebControlFactory(GtkWindowSystem& windows);
  ~GtkWebControlFactory() override;
  GtkWebControlFactory(const GtkWebControlFactory&) = delete;
  GtkWebControlFactory& operator=(const GtkWebControlFactory&) = delete;

  std::unique_ptr<WebControl> create(WindowHandle parent, const Rect& rect, int childId,
                                     WebControlEvents& events) override;

 private:
  friend class GtkWebControl;

  void waitForFirstMap(GtkWidget* topLevel);
  void makeWaitingViews();
  void forget(const GtkWebControl& control);
  void removeSource(guint& source);

  GtkWindowSystem& windows_;
  WebContext webContext_;
  WebViewPopups popups_;
  GlibRecoveryTimer recoveryTimer_;
  WebProcessRecovery recovery_{recoveryTimer_};
  bool viewsWait_ = true;                // until the first views are made
  std::vector<GtkWebControl*> waiting_;  // in creation order
  SignalConnections mapSignals_;
  bool watchingMap_ = false;
  guint loopStartSource_ = 0;
  guint fallbackSource_ = 0;
  guint afterMapSource_ = 0;
};

}  // namespace platform::gtk
