#include "platform/gtk/gtk_platform.h"

#include <gtk/gtk.h>

#include "platform/gtk/background_music.h"
#include "platform/gtk/font_setup.h"
#include "platform/gtk/gtk_shell.h"
#include "platform/gtk/gtk_web_control.h"
#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/pixbuf_picture.h"
#include "platform/gtk/session_question.h"

namespace platform::gtk {

namespace {

class OpenedGtkPlatform final : public GtkPlatform {
 public:
  explicit OpenedGtkPlatform(bool displayOpened) {
    if (displayOpened) session_ = std::make_unique<SessionQuestion>(windows_);
  }
  Platform platform() override {
    return Platform{windows_, shell_, webControls_, pictures_, sounds_};
  }

 private:
  GtkWindowSystem windows_;
  GtkShell shell_{windows_};
  GtkWebControlFactory webControls_{windows_};
  PixbufPictureDecoder pictures_;
  BackgroundMusic sounds_;
  std::unique_ptr<SessionQuestion> session_;
};

}  // namespace

std::unique_ptr<GtkPlatform> openGtkPlatform(int& argc, char**& argv) {
  loadFontRules();
  // Without a display the platform still serves the runtime, which then reports on standard
  // error that its window could not be made.
  const bool displayOpened = gtk_init_check(&argc, &argv);
  return std::make_unique<OpenedGtkPlatform>(displayOpened);
}

}  // namespace platform::gtk
