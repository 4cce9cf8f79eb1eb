#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>
#include <vector>

namespace platform::gtk {

// Ownership of GLib, cairo and Pango allocations: one owning pointer per kind of release.
template <auto Release>
struct ReleaseWith {
  template <typename T>
  void operator()(T* resource) const {
    Release(resource);
  }
};

template <typename T, auto Release>
using OwnedPtr = std::unique_ptr<T, ReleaseWith<Release>>;

template <typename T>
using GObjectPtr = OwnedPtr<T, g_object_unref>;
using GCharPtr = OwnedPtr<gchar, g_free>;
using GErrorPtr = OwnedPtr<GError, g_error_free>;
using GStrvPtr = OwnedPtr<gchar*, g_strfreev>;
using GBytesPtr = OwnedPtr<GBytes, g_bytes_unref>;
// The list's cells only: its items stay with whoever holds them.
using GListPtr = OwnedPtr<GList, g_list_free>;
using GSourcePtr = OwnedPtr<GSource, g_source_unref>;
using GMainContextPtr = OwnedPtr<GMainContext, g_main_context_unref>;
using CairoPtr = OwnedPtr<cairo_t, cairo_destroy>;
using CairoSurfacePtr = OwnedPtr<cairo_surface_t, cairo_surface_destroy>;
using PangoAttrListPtr = OwnedPtr<PangoAttrList, pango_attr_list_unref>;
using PangoAttrIteratorPtr = OwnedPtr<PangoAttrIterator, pango_attr_iterator_destroy>;
using FontDescriptionPtr = OwnedPtr<PangoFontDescription, pango_font_description_free>;

// Hands a call's out-parameter to an owner, which takes what the call left there once the
// full expression ends: `call(..., outPtr(error))`.
template <typename Owner>
class OutPtr {
 public:
  explicit OutPtr(Owner& owner) : owner_(owner) {}
  OutPtr(const OutPtr&) = delete;
  OutPtr& operator=(const OutPtr&) = delete;
  ~OutPtr() { owner_.reset(raw_); }

  operator typename Owner::pointer *() { return &raw_; }

 private:
  Owner& owner_;
  typename Owner::pointer raw_ = nullptr;
};

template <typename Owner>
OutPtr<Owner> outPtr(Owner& owner) {
  return OutPtr<Owner>(owner);
}

// Takes a new reference to an object that something else also holds.
template <typename T>
GObjectPtr<T> retain(T* object) {
  return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

// Signal handlers whose data is their owner, disconnected together when the owner goes, so
// that an object outliving its owner never calls into it.
class SignalConnections {
 public:
  SignalConnections() = default;
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;
  ~SignalConnections() { disconnectAll(); }

  void connect(gpointer instance, const char* signal, GCallback handler, gpointer data) {
    keep(instance, g_signal_connect(instance, signal, handler, data));
  }
  void connectAfter(gpointer instance, const char* signal, GCallback handler, gpointer data) {
    keep(instance, g_signal_connect_after(instance, signal, handler, data));
  }
  void disconnectAll() {
    // Destroying a widget already drops its handlers.
    for (const Connection& each : connections_) {
      if (g_signal_handler_is_connected(each.instance.get(), each.id)) {
        g_signal_handler_disconnect(each.instance.get(), each.id);
      }
    }
    connections_.clear();
  }

 private:
  struct Connection {
    GObjectPtr<GObject> instance;
    gulong id = 0;
  };

  void keep(gpointer instance, gulong id) {
    connections_.push_back({retain(G_OBJECT(instance)), id});
  }

  std::vector<Connection> connections_;
};

}  // namespace platform::gtk
