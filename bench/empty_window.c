/* The yardstick for the reader's start-up: an empty window of the reader's size, linked against
 * the same GTK and WebKitGTK libraries, shown as soon as GTK is up. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  /* Referencing WebKit keeps the library linked, as in the reader. */
  if (argc > 99) webkit_get_major_version();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "empty");
  gtk_window_set_default_size(GTK_WINDOW(window), 672, 451);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
