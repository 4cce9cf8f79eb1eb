#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/web_control.h"
#include "platform/window_system.h"

namespace platform::contract {

// The seam as a program sees it, on any platform, recorded: a decorator over a window system
// that passes every call on and writes the calls that shape the window tree, and the messages
// its windows' clients get, in the headless trace's line format. A window a web control made
// is named by its factory's recorder; only calls reach it through here, not its messages.
class RecordingWindowSystem final : public WindowSystem {
 public:
  RecordingWindowSystem(WindowSystem& inner, std::vector<std::string>& lines);
  ~RecordingWindowSystem() override;

  WindowHandle createWindow(const WindowSpec& spec) override;
  void destroyWindow(WindowHandle window) override { inner_.destroyWindow(window); }
  bool isWindow(WindowHandle window) const override { return inner_.isWindow(window); }
  WindowHandle parentOf(WindowHandle window) const override { return inner_.parentOf(window); }
  void setParent(WindowHandle window, WindowHandle parent) override;
  void placeOnTop(WindowHandle window) override;
  void placeBelow(WindowHandle window, WindowHandle sibling) override;
  std::vector<WindowHandle> childrenOf(WindowHandle window) const override {
    return inner_.childrenOf(window);
  }
  void setRect(WindowHandle window, const Rect& rect) override { inner_.setRect(window, rect); }
  Rect rectOf(WindowHandle window) const override { return inner_.rectOf(window); }
  Size clientSizeOf(WindowHandle window) const override { return inner_.clientSizeOf(window); }
  void show(WindowHandle window, ShowCommand command) override;
  bool isVisible(WindowHandle window) const override { return inner_.isVisible(window); }
  void setEnabled(WindowHandle window, bool enabled) override {
    inner_.setEnabled(window, enabled);
  }
  bool isEnabled(WindowHandle window) const override { return inner_.isEnabled(window); }
  void setText(WindowHandle window, std::string_view gbk) override { inner_.setText(window, gbk); }
  std::string textOf(WindowHandle window) const override { return inner_.textOf(window); }
  void setStyles(WindowHandle window, const WindowStyles& styles) override {
    inner_.setStyles(window, styles);
  }
  WindowStyles stylesOf(WindowHandle window) const override { return inner_.stylesOf(window); }
  void setCursor(WindowHandle window, Cursor cursor) override { inner_.setCursor(window, cursor); }
  void setIcons(WindowHandle window, const Icon& large, const Icon& small) override {
    inner_.setIcons(window, large, small);
  }
  void setIconPicture(WindowHandle window, const Picture& picture) override {
    inner_.setIconPicture(window, picture);
  }
  void setFont(WindowHandle window, const LogFont& font) override { inner_.setFont(window, font); }
  void setTopLevelHints(WindowHandle window, const TopLevelHints& hints) override {
    inner_.setTopLevelHints(window, hints);
  }
  void beginMoveByPointer(WindowHandle window) override { inner_.beginMoveByPointer(window); }
  void setFocus(WindowHandle window) override;
  WindowHandle focus() const override { return inner_.focus(); }
  WindowHandle activeWindow() const override { return inner_.activeWindow(); }
  void setCapture(WindowHandle window) override { inner_.setCapture(window); }
  void releaseCapture() override { inner_.releaseCapture(); }
  WindowHandle capture() const override { return inner_.capture(); }
  void invalidate(WindowHandle window) override { inner_.invalidate(window); }
  void setInputFilter(InputFilter filter) override { inner_.setInputFilter(std::move(filter)); }
  int runMessageLoop(const IdleHandler& idle) override { return inner_.runMessageLoop(idle); }
  void deliverPendingMessages() override { inner_.deliverPendingMessages(); }
  void postQuit(int code) override;
  Size screenSize() const override { return inner_.screenSize(); }
  int dialogFrameWidth() const override { return inner_.dialogFrameWidth(); }
  int captionHeight() const override { return inner_.captionHeight(); }
  Colour systemColour(SystemColour which) const override { return inner_.systemColour(which); }
  LogFont defaultGuiFont() const override { return inner_.defaultGuiFont(); }
  Icon defaultIcon(int size) const override { return inner_.defaultIcon(size); }
  void showErrorBox(std::string_view gbkCaption, std::string_view gbkText) override {
    inner_.showErrorBox(gbkCaption, gbkText);
  }
  [[noreturn]] void exitProcess(int code) override {
    inner_.exitProcess(code);
    std::abort();  // the inner system has ended the process already
  }

 private:
  class Client;
  WindowSystem& inner_;
  std::vector<std::string>& lines_;
  // Kept for the recorder's life: a client is called up to its window's final destroy.
  std::vector<std::unique_ptr<Client>> clients_;
};

// The same for web controls: their windows' creation and the calls that choose their pages.
class RecordingWebControlFactory final : public WebControlFactory {
 public:
  RecordingWebControlFactory(WebControlFactory& inner, std::vector<std::string>& lines)
      : inner_(inner), lines_(lines) {}
  std::unique_ptr<WebControl> create(WindowHandle parent, const Rect& rect, int childId,
                                     WebControlEvents& events) override;

 private:
  WebControlFactory& inner_;
  std::vector<std::string>& lines_;
};

}  // namespace platform::contract
