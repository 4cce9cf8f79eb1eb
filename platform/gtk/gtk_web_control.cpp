#include "platform/gtk/gtk_web_control.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gtk/callback_guard.h"
#include "platform/gtk/download_refusal.h"
#include "platform/gtk/gbk_text.h"
#include "platform/gtk/input_method_keys.h"
#include "platform/gtk/web_process_watch.h"

namespace platform::gtk {

namespace {

// Zoom levels 0 to 4 scale the text around its natural size at level 2.
constexpr std::array<double, 5> kZoomFactors{0.8, 0.9, 1.0, 1.2, 1.4};
constexpr int kNaturalZoomLevel = 2;

// How long after the program starts waiting for input the controls of a window that is not
// yet on the screen wait for it before they get their views anyway.
constexpr guint kUnmappedViewDelayMs = 100;

// What an offline view shows in place of any page: the page is unreachable without the
// network, and this text fetches nothing.
constexpr const char* kUnreachablePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title></head>"
    "<body style=\"font-family:sans-serif\"><h3>&#26080;&#27861;&#26174;&#31034;&#32593;"
    "&#39029;</h3><p>&#33073;&#26426;&#29366;&#24577;&#19979;&#26080;&#27861;&#35775;&#38382;"
    "&#27492;&#32593;&#39029;&#12290;</p></body></html>";

std::string uriOf(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

// The classic control takes an address without a scheme as a web address.
std::string addressToLoad(const std::string& address) {
  if (address.empty()) return "about:blank";
  if (GCharPtr scheme(g_uri_parse_scheme(address.c_str())); scheme) return address;
  return "http://" + address;
}

}  // namespace

// A control has its window from the start; its view comes into it when the factory makes it.
// Until then the control keeps what it is asked to do to the view.
class GtkWebControl final : public WebControl, private WindowClient, private RecoverableView {
 public:
  GtkWebControl(GtkWindowSystem& windows, GtkWebControlFactory& factory, WebControlEvents& events)
      : windows_(windows), factory_(factory), events_(events) {}
  GtkWebControl(const GtkWebControl&) = delete;
  GtkWebControl& operator=(const GtkWebControl&) = delete;

  ~GtkWebControl() override {
    factory_.forget(*this);
    if (windows_.isWindow(window_)) windows_.destroyWindow(window_);
    stopListening();
  }

  bool attach(WindowHandle parent, const Rect& rect, int childId);
  // Puts the view into the control's window and gives it what was asked before it came.
  void receiveView(GObjectPtr<WebKitWebView> view);

  WindowHandle window() const override { return window_; }

  void setOffline(bool offline) override {
    offline_ = offline;
    if (!offline_) return;
    pendingLoad_.clear();
    if (view_) webkit_web_view_stop_loading(view_.get());
  }
  bool offline() const override { return offline_; }
  void setSilent(bool silent) override { silent_ = silent; }
  bool silent() const override { return silent_; }

  void setZoom(int level) override {
    const int clamped = std::clamp(level, 0, static_cast<int>(kZoomFactors.size()) - 1);
    zoomFactor_ = kZoomFactors[static_cast<std::size_t>(clamped)];
    if (view_) webkit_web_view_set_zoom_level(view_.get(), zoomFactor_);
  }

  void navigate(std::string_view gbkAddress) override {
    if (!window_) return;
    factory_.recovery_.navigationAsked(*this);
    const std::string uri = addressToLoad(utf8FromGbk(gbkAddress));
    if (!offline_) {
      unreachablePending_ = false;
      if (view_) {
        webkit_web_view_load_uri(view_.get(), uri.c_str());
      } else {
        pendingLoad_ = uri;
      }
      return;
    }
    // WebKit connects to the server as soon as a load is asked for, before any policy
    // decision: an offline view asks for none.
    if (!events_.onBeforeNavigate(gbkFromUtf8(uri))) showUnreachable(uri);
  }

  std::string locationUrl() const override {
    return gbkFromUtf8(view_ ? location() : pendingLoad_);
  }

  std::string locationName() const override {
    if (!view_) return gbkFromUtf8(pendingLoad_);
    const char* title = webkit_web_view_get_title(view_.get());
    return gbkFromUtf8(title && *title ? title : location());
  }

 private:
  void onFinalDestroy() override {
    factory_.forget(*this);
    stopListening();
    containerSignals_.disconnectAll();
    window_ = {};
  }

  void listen();
  void stopListening();
  // The view's address; while its web process is gone, the one it had.
  std::string location() const;

  // RecoverableView
  bool onScreen() const override;
  bool reload() override;
  void showStopped() override;
  void onProcessTerminated(WebKitWebProcessTerminationReason reason);

  bool onDecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void onLoadChanged(WebKitLoadEvent event);
  void onLoadFailed(const char* uri, const GError* error);
  void onProgress();
  void onMouseTarget(WebKitHitTestResult* hit);
  void onTitle();
  void onHistoryChanged();
  GtkWidget* onCreate();
  void showUnreachable(const std::string& uri);
  void loadUnreachableWhenIdle();

  GtkWindowSystem& windows_;
  GtkWebControlFactory& factory_;
  WebControlEvents& events_;
  GObjectPtr<GtkWidget> container_;
  GObjectPtr<WebKitWebView> view_;
  WindowHandle window_;
  SignalConnections containerSignals_;
  SignalConnections viewSignals_;
  SignalConnections historySignals_;
  guint unreachableSource_ = 0;
  bool listening_ = false;
  bool offline_ = false;
  bool silent_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool loadFailed_ = false;
  double zoomFactor_ = kZoomFactors[kNaturalZoomLevel];
  // What was last asked of the view before it came: an address to load, or the unreachable
  // page of an offline navigation.
  std::string pendingLoad_;
  bool unreachablePending_ = false;
  std::string statusText_;
  // The address whose stand-in page (ours offline, WebKit's error page after a failure) is
  // loading: its navigation is no navigation of the page's own.
  std::string standInFor_;
  std::string unreachableUri_;
  std::string lastLocation_;
};

bool GtkWebControl::attach(WindowHandle parent, const Rect& rect, int childId) {
  // A windowed box of its own, so that the control stacks, shows and takes the pointer as
  // its view will; it holds the keyboard focus itself only until the view comes.
  container_.reset(GTK_WIDGET(g_object_ref_sink(gtk_event_box_new())));
  gtk_widget_set_can_focus(container_.get(), TRUE);
  window_ = windows_.adoptChild(parent, rect, childId, container_.get(), *this);
  if (!window_) return false;
  // The toplevel's key handling relies on the focused widget being the view itself.
  containerSignals_.connect(container_.get(), "grab-focus",
                            G_CALLBACK(+[](GtkWidget* container, gpointer self) {
                              auto* control = static_cast<GtkWebControl*>(self);
                              guarded(0, [&] {
                                if (!control->view_) return 0;
                                g_signal_stop_emission_by_name(container, "grab-focus");
                                gtk_widget_grab_focus(GTK_WIDGET(control->view_.get()));
                                return 0;
                              });
                            }),
                            this);
  // Keys that reach the box before its view are used by nobody, as a view hands back those
  // its page does not use, and so never move GTK's own focus.
  auto swallowWithoutView = +[](GtkWidget*, GdkEventKey*, gpointer self) {
    return gboolean{!static_cast<GtkWebControl*>(self)->view_};
  };
  containerSignals_.connect(container_.get(), "key-press-event", G_CALLBACK(swallowWithoutView),
                            this);
  containerSignals_.connect(container_.get(), "key-release-event", G_CALLBACK(swallowWithoutView),
                            this);
  // A box that stopped its page tries once more when it is picked again.
  containerSignals_.connect(container_.get(), "map", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                              auto* control = static_cast<GtkWebControl*>(self);
                              guarded(0, [&] {
                                if (control->view_)
                                  control->factory_.recovery_.cameOnScreen(*control);
                                return 0;
                              });
                            }),
                            this);
  windows_.show(window_, ShowCommand::ShowNoActivate);
  return true;
}

void GtkWebControl::receiveView(GObjectPtr<WebKitWebView> view) {
  if (!window_) return;
  view_ = std::move(view);
  WebKitWebView* webView = view_.get();
  useKeyOfferingInputMethod(GTK_WIDGET(webView));
  gtk_widget_set_can_focus(container_.get(), FALSE);
  gtk_container_add(GTK_CONTAINER(container_.get()), GTK_WIDGET(webView));
  gtk_widget_show(GTK_WIDGET(webView));
  webkit_web_view_set_zoom_level(webView, zoomFactor_);
  listen();
  factory_.recovery_.add(*this);
  if (unreachablePending_) {
    unreachablePending_ = false;
    loadUnreachableWhenIdle();
  } else if (!pendingLoad_.empty()) {
    webkit_web_view_load_uri(webView, pendingLoad_.c_str());
  }
  pendingLoad_.clear();
  if (windows_.focus() == window_) gtk_widget_grab_focus(container_.get());
}

void GtkWebControl::listen() {
  listening_ = true;
  WebKitWebView* view = view_.get();
  viewSignals_.connect(view, "decide-policy",
                       G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer self) {
                         return gboolean{guarded(false, [&] {
                           return static_cast<GtkWebControl*>(self)->onDecidePolicy(decision, type);
                         })};
                       }),
                       this);
  viewSignals_.connect(view, "load-changed",
                       G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                         guarded(0, [&] {
                           static_cast<GtkWebControl*>(self)->onLoadChanged(event);
                           return 0;
                         });
                       }),
                       this);
  viewSignals_.connect(
      view, "load-failed",
      G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
        guarded(0, [&] {
          static_cast<GtkWebControl*>(self)->onLoadFailed(uri, error);
          return 0;
        });
        return gboolean{FALSE};
      }),
      this);
  viewSignals_.connect(view, "notify::estimated-load-progress",
                       G_CALLBACK(+[](WebKitWebView*, GParamSpec*, gpointer self) {
                         guarded(0, [&] {
                           static_cast<GtkWebControl*>(self)->onProgress();
                           return 0;
                         });
                       }),
                       this);
  viewSignals_.connect(
      view, "mouse-target-changed",
      G_CALLBACK(+[](WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer self) {
        guarded(0, [&] {
          static_cast<GtkWebControl*>(self)->onMouseTarget(hit);
          return 0;
        });
      }),
      this);
  viewSignals_.connect(view, "notify::uri",
                       G_CALLBACK(+[](WebKitWebView* changed, GParamSpec*, gpointer self) {
                         // A web process that ends takes the view's address with it.
                         guarded(0, [&] {
                           if (std::string uri = uriOf(changed); !uri.empty()) {
                             static_cast<GtkWebControl*>(self)->lastLocation_ = std::move(uri);
                           }
                           return 0;
                         });
                       }),
                       this);
  viewSignals_.connect(
      view, "web-process-terminated",
      G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
        guarded(0, [&] {
          static_cast<GtkWebControl*>(self)->onProcessTerminated(reason);
          return 0;
        });
      }),
      this);
  viewSignals_.connect(view, "notify::title",
                       G_CALLBACK(+[](WebKitWebView*, GParamSpec*, gpointer self) {
                         guarded(0, [&] {
                           static_cast<GtkWebControl*>(self)->onTitle();
                           return 0;
                         });
                       }),
                       this);
  viewSignals_.connect(
      view, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer self) {
        return guarded<GtkWidget*>(nullptr,
                                   [&] { return static_cast<GtkWebControl*>(self)->onCreate(); });
      }),
      this);
  connectQuietAnswers(view, &silent_, viewSignals_);
  historySignals_.connect(
      webkit_web_view_get_back_forward_list(view), "changed",
      G_CALLBACK(+[](WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer self) {
        guarded(0, [&] {
          static_cast<GtkWebControl*>(self)->onHistoryChanged();
          return 0;
        });
      }),
      this);
}

void GtkWebControl::stopListening() {
  factory_.recovery_.remove(*this);
  listening_ = false;
  viewSignals_.disconnectAll();
  historySignals_.disconnectAll();
  if (unreachableSource_) {
    g_source_remove(unreachableSource_);
    unreachableSource_ = 0;
  }
}

bool GtkWebControl::onDecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return false;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* requested = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string uri = requested ? requested : "";
  if (!standInFor_.empty() && uri == standInFor_) return false;
  if (events_.onBeforeNavigate(gbkFromUtf8(uri))) {
    webkit_policy_decision_ignore(decision);
    return true;
  }
  if (offline_) {
    // No request may leave an offline view: the navigation stops before it reaches the
    // network, and the unreachable page stands in for it.
    webkit_policy_decision_ignore(decision);
    showUnreachable(uri);
    return true;
  }
  return false;
}

void GtkWebControl::showUnreachable(const std::string& uri) {
  unreachableUri_ = uri;
  pendingLoad_.clear();
  if (!view_) {
    unreachablePending_ = true;
    return;
  }
  loadUnreachableWhenIdle();
}

void GtkWebControl::loadUnreachableWhenIdle() {
  if (unreachableSource_) return;
  unreachableSource_ = g_idle_add(
      +[](gpointer self) {
        auto* control = static_cast<GtkWebControl*>(self);
        control->unreachableSource_ = 0;
        guarded(0, [&] {
          control->standInFor_ = control->unreachableUri_;
          webkit_web_view_load_alternate_html(control->view_.get(), kUnreachablePage,
                                              control->unreachableUri_.c_str(), nullptr);
          return 0;
        });
        return gboolean{G_SOURCE_REMOVE};
      },
      this);
}

void GtkWebControl::onLoadChanged(WebKitLoadEvent event) {
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      factory_.recovery_.loadStarted(*this);
      events_.onDownloadBegin();
      break;
    case WEBKIT_LOAD_COMMITTED:
      standInFor_.clear();
      events_.onNavigateComplete(gbkFromUtf8(uriOf(view_.get())));
      break;
    case WEBKIT_LOAD_FINISHED: {
      // After a failure the document that completes is the error page that follows.
      const bool failed = loadFailed_;
      loadFailed_ = false;
      factory_.recovery_.loadEnded(*this);
      events_.onDownloadComplete();
      if (!failed) events_.onDocumentComplete(gbkFromUtf8(uriOf(view_.get())));
      break;
    }
    case WEBKIT_LOAD_REDIRECTED:
      break;
  }
}

void GtkWebControl::onLoadFailed(const char* uri, const GError* error) {
  loadFailed_ = true;
  // WebKit shows no error page for a load that was stopped or turned into a download.
  const bool interrupted =
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  if (!interrupted && uri) standInFor_ = uri;
}

void GtkWebControl::onProgress() {
  const double progress = webkit_web_view_get_estimated_load_progress(view_.get());
  events_.onProgressChange(static_cast<std::int32_t>(std::lround(progress * 100)), 100);
}

void GtkWebControl::onMouseTarget(WebKitHitTestResult* hit) {
  const char* link =
      webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : "";
  const std::string text = link ? link : "";
  if (text == statusText_) return;
  statusText_ = text;
  events_.onStatusTextChange(gbkFromUtf8(text));
}

void GtkWebControl::onTitle() {
  const char* title = webkit_web_view_get_title(view_.get());
  events_.onTitleChange(gbkFromUtf8(title ? title : ""));
}

void GtkWebControl::onHistoryChanged() {
  const bool back = webkit_web_view_can_go_back(view_.get());
  const bool forward = webkit_web_view_can_go_forward(view_.get());
  if (forward != canGoForward_) {
    canGoForward_ = forward;
    events_.onCommandStateChange(kForwardCommand, forward);
  }
  if (back != canGoBack_ && listening_) {
    canGoBack_ = back;
    events_.onCommandStateChange(kBackCommand, back);
  }
}

GtkWidget* GtkWebControl::onCreate() {
  if (events_.onNewWindow()) return nullptr;
  return factory_.popups_.open(view_.get(), silent_);
}

std::string GtkWebControl::location() const {
  std::string uri = uriOf(view_.get());
  return uri.empty() ? lastLocation_ : uri;
}

void GtkWebControl::onProcessTerminated(WebKitWebProcessTerminationReason reason) {
  if (!endedByFault(reason)) return;
  // The loads under way went with the process.
  loadFailed_ = false;
  standInFor_.clear();
  factory_.recovery_.processEnded(*this);
}

bool GtkWebControl::onScreen() const {
  return gtk_widget_get_mapped(container_.get());
}

bool GtkWebControl::reload() {
  if (offline_) {
    if (unreachableUri_.empty()) return false;
    showUnreachable(unreachableUri_);
    return true;
  }
  const std::string uri = location();
  if (uri.empty()) return false;
  // The box goes back to its own page: no navigation of the page's or the program's.
  standInFor_ = uri;
  webkit_web_view_load_uri(view_.get(), uri.c_str());
  return true;
}

void GtkWebControl::showStopped() {
  const std::string uri = location();
  standInFor_ = uri;
  webkit_web_view_load_alternate_html(view_.get(), kStoppedPage, uri.c_str(), nullptr);
}

GtkWebControlFactory::GtkWebControlFactory(GtkWindowSystem& windows) : windows_(windows) {}

GtkWebControlFactory::~GtkWebControlFactory() {
  removeSource(loopStartSource_);
  removeSource(fallbackSource_);
  removeSource(afterMapSource_);
}

void GtkWebControlFactory::removeSource(guint& source) {
  if (source) g_source_remove(source);
  source = 0;
}

std::unique_ptr<WebControl> GtkWebControlFactory::create(WindowHandle parent, const Rect& rect,
                                                         int childId, WebControlEvents& events) {
  if (!windows_.isWindow(parent)) return nullptr;
  auto control = std::make_unique<GtkWebControl>(windows_, *this, events);
  if (!control->attach(parent, rect, childId)) return nullptr;
  control->setZoom(kNaturalZoomLevel);
  // Views made before the window maps held its first map back (376 ms against 192 ms, an
  // empty window 170 ms), and so did views made at the first idle after showing it (349 ms).
  GtkWidget* topLevel = gtk_widget_get_toplevel(windows_.clientWidgetOf(parent));
  if (viewsWait_ && !gtk_widget_get_mapped(topLevel)) {
    waiting_.push_back(control.get());
    waitForFirstMap(topLevel);
  } else {
    makeWaitingViews();
    control->receiveView(webContext_.newView());
  }
  return control;
}

void GtkWebControlFactory::waitForFirstMap(GtkWidget* topLevel) {
  if (!watchingMap_) {
    watchingMap_ = true;
    mapSignals_.connect(topLevel, "map-event",
                        G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) {
                          auto* factory = static_cast<GtkWebControlFactory*>(self);
                          if (!factory->afterMapSource_) {
                            factory->afterMapSource_ = g_idle_add(
                                +[](gpointer data) {
                                  auto* waiting = static_cast<GtkWebControlFactory*>(data);
                                  waiting->afterMapSource_ = 0;
                                  guarded(0, [&] {
                                    waiting->makeWaitingViews();
                                    return 0;
                                  });
                                  return gboolean{G_SOURCE_REMOVE};
                                },
                                factory);
                          }
                          return gboolean{FALSE};
                        }),
                        this);
  }
  if (loopStartSource_ || fallbackSource_) return;
  // A window that is never shown, or shown late, still gets its views soon after the program
  // starts waiting for input.
  loopStartSource_ = g_idle_add_full(
      G_PRIORITY_LOW,
      +[](gpointer self) {
        auto* factory = static_cast<GtkWebControlFactory*>(self);
        factory->loopStartSource_ = 0;
        factory->fallbackSource_ = g_timeout_add(
            kUnmappedViewDelayMs,
            +[](gpointer data) {
              auto* waiting = static_cast<GtkWebControlFactory*>(data);
              waiting->fallbackSource_ = 0;
              guarded(0, [&] {
                waiting->makeWaitingViews();
                return 0;
              });
              return gboolean{G_SOURCE_REMOVE};
            },
            factory);
        return gboolean{G_SOURCE_REMOVE};
      },
      this, nullptr);
}

void GtkWebControlFactory::makeWaitingViews() {
  if (!viewsWait_) return;
  viewsWait_ = false;
  mapSignals_.disconnectAll();
  removeSource(loopStartSource_);
  removeSource(fallbackSource_);
  removeSource(afterMapSource_);
  // A control may go while the others get their views; it then leaves the queue.
  while (!waiting_.empty()) {
    GtkWebControl* next = waiting_.front();
    waiting_.erase(waiting_.begin());
    next->receiveView(webContext_.newView());
  }
}

void GtkWebControlFactory::forget(const GtkWebControl& control) {
  std::erase(waiting_, &control);
}

}  // namespace platform::gtk
