/*
 * Supplies what windows take from the desktop besides their place in the tree: pointer shapes,
 * icons, fonts, theme colours, frame measures and an error message. The setters find the record by
 * its handle and do nothing when there is none; the icon setters also pass over child windows,
 * since GTK keeps icons on a GtkWindow. A cursor is stored in the record first and reaches GDK
 * from there, at once or when the surface is realized. Cursors are cached in the system object,
 * while a colour is looked up in the theme at each call.
 */
#include "platform/gtk/gtk_window_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gtk/drawn_images.h"
#include "platform/gtk/font_setup.h"
#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_window_record.h"
#include "platform/gtk/window_font.h"
#include "platform/gtk/window_icon.h"
#include "platform/window_state/frame_rules.h"

// The system's resources: cursors, icons, colours, metrics, the GUI font and the error box.

namespace platform::gtk {

namespace {

constexpr Colour kFallbackButtonFace = rgb(240, 240, 240);
constexpr Colour kFallbackHighlight = rgb(0, 120, 215);

Colour colourOf(const GdkRGBA& colour) {
  auto channel = [](double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  return rgb(channel(colour.red), channel(colour.green), channel(colour.blue));
}

// Gives the CSS cursor name under which GDK looks a shape up in the cursor theme; a value that
// matches no enumerator falls through to the default arrow.
const char* cursorName(Cursor cursor) {
  switch (cursor) {
    case Cursor::None:
      return "none";
    case Cursor::Arrow:
      return "default";
    case Cursor::Hand:
      return "pointer";
    case Cursor::IBeam:
      return "text";
    case Cursor::Wait:
      return "wait";
    case Cursor::Cross:
      return "crosshair";
    case Cursor::UpArrow:
      return "n-resize";
    case Cursor::SizeAll:
      return "move";
    case Cursor::SizeNwse:
      return "nwse-resize";
    case Cursor::SizeNesw:
      return "nesw-resize";
    case Cursor::SizeWe:
      return "ew-resize";
    case Cursor::SizeNs:
      return "ns-resize";
    case Cursor::No:
      return "not-allowed";
    case Cursor::AppStarting:
      return "progress";
    case Cursor::Help:
      return "help";
  }
  return "default";
}

}  // namespace

// The result is borrowed, the cache holding the reference. When GDK has no cursor of that name the
// entry stays empty, and the next call tries again.
GdkCursor* GtkWindowSystem::cursorFor(Cursor cursor) {
  auto& cached = cursors_[cursor];
  if (!cached) {
    GdkDisplay* display = gdk_display_get_default();
    if (cursor == Cursor::Hand) {
      CairoSurfacePtr image = drawHandCursor();
      cached.reset(gdk_cursor_new_from_surface(display, image.get(), kHandHotSpotX, kHandHotSpotY));
    } else {
      cached.reset(gdk_cursor_new_from_name(display, cursorName(cursor)));
    }
  }
  return cached.get();
}

void GtkWindowSystem::applyCursor(Window& window) {
  // An adopted widget has no surface, so there is no GDK window of ours to set a cursor on.
  if (window.adopted) return;
  if (GdkWindow* gdkWindow = gtk_widget_get_window(window.surface)) {
    gdk_window_set_cursor(gdkWindow, cursorFor(window.cursor));
  }
}

void GtkWindowSystem::setCursor(WindowHandle handle, Cursor cursor) {
  Window* window = find(handle);
  if (!window) return;
  // Kept even while the surface has no GDK window; onSurfaceRealized applies it later.
  window->cursor = cursor;
  applyCursor(*window);
}

void GtkWindowSystem::setIcons(WindowHandle handle, const Icon& large, const Icon& small) {
  Window* window = find(handle);
  if (!window || parentOf(handle)) return;
  const Colour face = systemColour(SystemColour::ButtonFace);
  // The list holds bare pointers, so this vector keeps the pixbufs alive until GTK has taken its
  // own references.
  std::vector<GObjectPtr<GdkPixbuf>> images;
  GListPtr list;
  for (const Icon& icon : {large, small}) {
    if (icon.size <= 0) continue;
    images.push_back(drawLeafIcon(icon.size, face));
    // Appending to an empty list yields a new head, so ownership is released to the call and taken
    // back from its result.
    list.reset(g_list_append(list.release(), images.back().get()));
  }
  gtk_window_set_icon_list(GTK_WINDOW(window->widget.get()), list.get());
}

void GtkWindowSystem::setIconPicture(WindowHandle handle, const Picture& picture) {
  Window* window = find(handle);
  // Another kind of Picture gives null here and leaves the icons as they were.
  const auto* pixbuf = dynamic_cast<const PixbufPicture*>(&picture);
  if (!window || parentOf(handle) || !pixbuf) return;
  setIconsFromPicture(GTK_WINDOW(window->widget.get()), *pixbuf);
}

void GtkWindowSystem::setFont(WindowHandle handle, const LogFont& font) {
  if (Window* window = find(handle)) setWidgetFont(window->widget.get(), font);
}

Size GtkWindowSystem::screenSize() const {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return {};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // A display need not name a primary monitor, as under Wayland; the first one then stands in. The
  // size is that of one monitor, not of the whole desktop.
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return {};
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  return {geometry.width, geometry.height};
}

int GtkWindowSystem::dialogFrameWidth() const {
  return window_state::kDialogFrameWidth;
}

int GtkWindowSystem::captionHeight() const {
  return window_state::kCaptionHeight;
}

Colour GtkWindowSystem::systemColour(SystemColour which) const {
  // Named theme colours are looked up through a style context, and a path with a window type on it
  // serves without a real widget. The context copies the path, so ours is released at once.
  GObjectPtr<GtkStyleContext> context(gtk_style_context_new());
  GtkWidgetPath* path = gtk_widget_path_new();
  gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
  gtk_style_context_set_path(context.get(), path);
  gtk_widget_path_unref(path);
  const bool face = which == SystemColour::ButtonFace;
  GdkRGBA colour;
  if (gtk_style_context_lookup_color(
          context.get(), face ? "theme_bg_color" : "theme_selected_bg_color", &colour)) {
    return colourOf(colour);
  }
  // A theme need not define these names.
  return face ? kFallbackButtonFace : kFallbackHighlight;
}

LogFont GtkWindowSystem::defaultGuiFont() const {
  return defaultGuiLogFont();
}

Icon GtkWindowSystem::defaultIcon(int size) const {
  return Icon{size};
}

void GtkWindowSystem::showErrorBox(std::string_view gbkCaption, std::string_view gbkText) {
  if (!gdk_display_get_default()) {
    // No display to show a box on: the same text goes to standard error.
    std::fprintf(stderr, "%s\n%s", utf8FromGbk(gbkCaption).c_str(), utf8FromGbk(gbkText).c_str());
    return;
  }
  // The text goes in as an argument of "%s", so a percent sign in it is shown as it stands.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_OK, "%s", utf8FromGbk(gbkText).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), utf8FromGbk(gbkCaption).c_str());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // Runs a nested main loop until the box is answered, so other events and timers are still
  // handled meanwhile. The dialog outlives the run and has to be destroyed afterwards.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace platform::gtk
