/*
 * Registers a GtkApplication with the session manager and turns its query-end signal into a
 * question to the top-level windows. The constructor fills application_ only once registration has
 * succeeded, and the destructor takes an empty one to mean that there is nothing to undo. Each
 * query first drops the inhibition left by the one before, so at most one is held, its cookie in
 * refusal_.
 */
#include "platform/gtk/session_question.h"

#include <unistd.h>

#include <string>

#include "platform/gtk/callback_guard.h"

namespace platform::gtk {

namespace {

constexpr const char* kSessionManager = "org.gnome.SessionManager";

bool sessionManagerPresent() {
  // A bus started only for this process would hold no session manager.
  if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return false;
  // NameHasOwner asks the bus daemon alone and does not start the named service. A failed call
  // gives null and counts as no session manager.
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", kSessionManager), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (!reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

}  // namespace

SessionQuestion::SessionQuestion(GtkWindowSystem& windows) : windows_(windows) {
  if (!sessionManagerPresent()) return;
  // Process 4711 gets an id ending in Instance4711; an element that began with a digit would not
  // be a valid application id.
  const std::string id = "cn.zelvara.Reader.Instance" + std::to_string(getpid());
  GObjectPtr<GtkApplication> application(GTK_APPLICATION(
      g_object_new(GTK_TYPE_APPLICATION, "application-id", id.c_str(), "flags",
                   G_APPLICATION_DEFAULT_FLAGS, "register-session", TRUE, nullptr)));
  g_signal_connect_swapped(application.get(), "query-end", G_CALLBACK(+[](SessionQuestion* self) {
                             guarded(0, [&] {
                               self->answer();
                               return 0;
                             });
                           }),
                           this);
  // On failure application_ stays null, which registered() and the destructor go by.
  if (!g_application_register(G_APPLICATION(application.get()), nullptr, nullptr)) return;
  application_ = std::move(application);
}

SessionQuestion::~SessionQuestion() {
  if (!application_) return;
  withdrawRefusal();
  g_signal_handlers_disconnect_by_data(application_.get(), this);
}

void SessionQuestion::withdrawRefusal() {
  // Zero means that no inhibition is held; gtk_application_inhibit also returns it when it fails.
  if (refusal_ == 0) return;
  gtk_application_uninhibit(application_.get(), refusal_);
  refusal_ = 0;
}

void SessionQuestion::answer() {
  withdrawRefusal();
  const WindowHandle refusing = windows_.topLevelRefusingEndSession();
  if (!refusing) return;
  GtkWindow* window = windows_.gtkWindowOf(refusing);
  // Both the window and the reason may be null, so a refusing handle without a GTK window still
  // inhibits.
  refusal_ = gtk_application_inhibit(application_.get(), window, GTK_APPLICATION_INHIBIT_LOGOUT,
                                     window ? gtk_window_get_title(window) : nullptr);
}

}  // namespace platform::gtk
