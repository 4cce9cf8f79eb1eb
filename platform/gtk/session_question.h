#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/glib_ptr.h"
#include "platform/gtk/gtk_window_system.h"

namespace platform::gtk {

// The desktop's question whether the session may end. GTK offers it only to a GtkApplication
// registered with the session manager, so the program becomes one: under an id of its own
// process, since every reader must be able to run beside the others. Each question goes to the
// top-level windows; a refusal is held as an inhibition of logging out until the next question
// or the end of the program. Without a session bus or a session manager on it nothing is
// registered.
class SessionQuestion {
 public:
  explicit SessionQuestion(GtkWindowSystem& windows);
  ~SessionQuestion();
  SessionQuestion(const SessionQuestion&) = delete;
  SessionQuestion& operator=(const SessionQuestion&) = delete;

  // Whether the session manager now knows the program.
  bool registered() const { return application_ != nullptr; }

 private:
  void answer();
  void withdrawRefusal();

  GtkWindowSystem& windows_;
  GObjectPtr<GtkApplication> application_;
  guint refusal_ = 0;
};

}  // namespace platform::gtk
