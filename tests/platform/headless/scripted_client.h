/*
 * Gives the tests a window client with replaceable reactions and two helpers that fill in window
 * specs. A reaction left empty does nothing, so a test sets just those it needs; input messages
 * are stored for later checks. The specs do not show the window, which the tests do with a
 * separate call.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/headless/headless_window_system.h"
#include "platform/window_client.h"

namespace platform::headless {

// A window procedure whose reactions a test sets; the headless system traces what it receives.
struct ScriptedClient : WindowClient {
  std::function<void()> closeRequest;
  std::function<bool()> queryEndSession;
  std::function<void()> destroy;
  std::function<void()> finalDestroy;
  std::function<void(Painter&, const Rect&)> paint;
  std::function<void()> focusReceived;
  std::function<void()> focusLost;
  std::function<void(bool)> activate;
  std::function<void(bool)> showChanging;
  std::vector<InputMessage> inputs;

  void onCloseRequest() override { run(closeRequest); }
  // Without a reaction the client agrees to the end of the session, so a refusal has to be
  // scripted.
  bool onQueryEndSession() override { return queryEndSession ? queryEndSession() : true; }
  void onDestroy() override { run(destroy); }
  void onFinalDestroy() override { run(finalDestroy); }
  void onPaint(Painter& painter, const Rect& dirty) override {
    if (paint) paint(painter, dirty);
  }
  void onInput(const InputMessage& message) override { inputs.push_back(message); }
  void onFocusReceived() override { run(focusReceived); }
  void onFocusLost() override { run(focusLost); }
  void onActivate(bool active) override {
    if (activate) activate(active);
  }
  void onShowChanging(bool shown) override {
    if (showChanging) showChanging(shown);
  }

 private:
  // Calling an empty std::function throws, hence the check.
  static void run(const std::function<void()>& reaction) {
    if (reaction) reaction();
  }
};

// The default rectangle leaves a client area of 672 by 451 inside the frame.
inline WindowSpec topLevelSpec(WindowClient* client, Rect rect = {173, 146, 678, 476}) {
  WindowSpec spec;
  spec.title = "main";
  spec.rect = rect;
  spec.styles = {style::kCaption | style::kSystemMenu | style::kClipChildren, 0};
  spec.client = client;
  return spec;
}

// The rectangle is in the parent's client coordinates.
inline WindowSpec childSpec(WindowHandle parent, Rect rect, int childId, WindowClient* client) {
  WindowSpec spec;
  spec.parent = parent;
  spec.rect = rect;
  spec.styles = {style::kChild | style::kClipSiblings, 0};
  spec.childId = childId;
  spec.client = client;
  return spec;
}

}  // namespace platform::headless
