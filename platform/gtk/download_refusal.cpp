#include "platform/gtk/download_refusal.h"

namespace platform::gtk {

void refuseDownloads(WebKitWebContext* context, SignalConnections& connections) {
  connections.connect(context, "download-started",
                      G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                        // WebKit's own choice of destination is the user's download folder under
                        // the page's name: it must never run, even if the cancel arrives after the
                        // response.
                        g_signal_connect(
                            download, "decide-destination",
                            G_CALLBACK(+[](WebKitDownload* deciding, gchar*, gpointer) {
                              webkit_download_cancel(deciding);
                              return gboolean{TRUE};
                            }),
                            nullptr);
                        webkit_download_cancel(download);
                      }),
                      nullptr);
}

}  // namespace platform::gtk
