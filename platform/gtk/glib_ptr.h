#pragma once

#include <glib-object.h>

#include <memory>
#include <vector>

namespace platform::gtk {

// Ownership of GLib allocations: one small deleter per kind of release.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct GStrvFree {
  void operator()(gchar** strings) const { g_strfreev(strings); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
using GCharPtr = std::unique_ptr<gchar, GFree>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
using GStrvPtr = std::unique_ptr<gchar*, GStrvFree>;

// Takes a new reference to an object that something else also holds.
template <typename T>
GObjectPtr<T> retain(T* object) {
  return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

// Signal handlers connected to one object, disconnected together when the owner goes.
class SignalConnections {
 public:
  SignalConnections() = default;
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;
  ~SignalConnections() { disconnectAll(); }

  void connect(gpointer instance, const char* signal, GCallback handler, gpointer data) {
    if (!instance_) instance_ = retain(G_OBJECT(instance));
    ids_.push_back(g_signal_connect(instance, signal, handler, data));
  }
  void disconnectAll() {
    if (!instance_) return;
    // Destroying a widget already drops its handlers.
    for (gulong id : ids_) {
      if (g_signal_handler_is_connected(instance_.get(), id)) {
        g_signal_handler_disconnect(instance_.get(), id);
      }
    }
    ids_.clear();
    instance_.reset();
  }

 private:
  GObjectPtr<GObject> instance_;
  std::vector<gulong> ids_;
};

}  // namespace platform::gtk
