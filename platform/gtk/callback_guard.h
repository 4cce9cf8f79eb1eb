#pragma once

#include <glib.h>

#include <exception>

namespace platform::gtk {

// No exception may unwind through the C frames of GTK, WebKit or GLib: every callback that
// runs our code runs it here, and a failure is reported and answered with the fallback.
template <typename Result, typename Body>
Result guarded(Result fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    g_critical("callback failed: %s", error.what());
  } catch (...) {
    g_critical("callback failed");
  }
  return fallback;
}

}  // namespace platform::gtk
