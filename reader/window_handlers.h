#pragma once

namespace reader {

// Bound to the startup window's creation event: points each topic's browser box at its page.
void OnMainWindowCreated();
// Bound to the startup window's destroy event: opens the site's home page.
void OnMainWindowDestroy();

}  // namespace reader
