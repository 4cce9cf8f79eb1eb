#include "platform/gtk/gtk_web_control.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gtk/gbk_text.h"

namespace platform::gtk {

namespace {

// Views related to one another share a web process. Against chromium with the eighteen topic
// pages as tabs (bench/web_load.py, medians of three, summed PSS 3 s after the last load,
// chromium 0.78 s and 574 MiB): one process for every box of the window took 0.60 s and
// 227 MiB (ratios 0.78 and 0.39); two processes of ten views 0.57 s and 261 MiB, four of six
// 0.52 s and 273 MiB, seven of three 0.57 s and 368 MiB. Each further process adds about
// 40 MiB and saves at most 80 ms, so only one process keeps both within the start-up budget,
// at the price of one page's hung script stalling the others.
constexpr int kViewsPerWebProcess = 32;

// Compositing is of no use to the plain pages of the site; under a virtual display it cost
// 290 MiB and 0.66 s against 158 MiB and 0.58 s without (one process, seen).
constexpr WebKitHardwareAccelerationPolicy kAcceleration =
    WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;

// Zoom levels 0 to 4 scale the text around its natural size at level 2.
constexpr std::array<double, 5> kZoomFactors{0.8, 0.9, 1.0, 1.2, 1.4};
constexpr int kNaturalZoomLevel = 2;

constexpr int kForwardCommand = 1;
constexpr int kBackCommand = 2;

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

class GtkWebControl final : public WebControl, private WindowClient {
 public:
  GtkWebControl(GtkWindowSystem& windows, GObjectPtr<WebKitWebView> view, WebViewPopups& popups,
                WebControlEvents& events)
      : windows_(windows), view_(std::move(view)), popups_(popups), events_(events) {}
  GtkWebControl(const GtkWebControl&) = delete;
  GtkWebControl& operator=(const GtkWebControl&) = delete;

  ~GtkWebControl() override {
    if (windows_.isWindow(window_)) windows_.destroyWindow(window_);
    stopListening();
  }

  bool attach(WindowHandle parent, const Rect& rect, int childId) {
    window_ = windows_.adoptChild(parent, rect, childId, GTK_WIDGET(view_.get()), *this);
    if (!window_) return false;
    listen();
    windows_.show(window_, ShowCommand::ShowNoActivate);
    return true;
  }

  WindowHandle window() const override { return window_; }

  void setOffline(bool offline) override {
    offline_ = offline;
    if (offline_) webkit_web_view_stop_loading(view_.get());
  }
  bool offline() const override { return offline_; }
  void setSilent(bool silent) override { silent_ = silent; }
  bool silent() const override { return silent_; }

  void setZoom(int level) override {
    const int clamped = std::clamp(level, 0, static_cast<int>(kZoomFactors.size()) - 1);
    webkit_web_view_set_zoom_level(view_.get(), kZoomFactors[static_cast<std::size_t>(clamped)]);
  }

  void navigate(std::string_view gbkAddress) override {
    if (!listening_) return;
    const std::string uri = addressToLoad(utf8FromGbk(gbkAddress));
    if (!offline_) {
      webkit_web_view_load_uri(view_.get(), uri.c_str());
      return;
    }
    // WebKit connects to the server as soon as a load is asked for, before any policy
    // decision: an offline view asks for none.
    if (!events_.onBeforeNavigate(gbkFromUtf8(uri))) showUnreachable(uri);
  }

  std::string locationUrl() const override { return gbkFromUtf8(uriOf(view_.get())); }

  std::string locationName() const override {
    const char* title = webkit_web_view_get_title(view_.get());
    return gbkFromUtf8(title && *title ? title : uriOf(view_.get()));
  }

 private:
  void onFinalDestroy() override {
    stopListening();
    window_ = {};
  }

  void listen();
  void stopListening();

  bool onDecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void onLoadChanged(WebKitLoadEvent event);
  void onLoadFailed(const char* uri, const GError* error);
  void onProgress();
  void onMouseTarget(WebKitHitTestResult* hit);
  void onTitle();
  void onHistoryChanged();
  GtkWidget* onCreate();
  void showUnreachable(const std::string& uri);

  GtkWindowSystem& windows_;
  GObjectPtr<WebKitWebView> view_;
  WebViewPopups& popups_;
  WebControlEvents& events_;
  WindowHandle window_;
  SignalConnections viewSignals_;
  SignalConnections historySignals_;
  guint unreachableSource_ = 0;
  bool listening_ = false;
  bool offline_ = false;
  bool silent_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool loadFailed_ = false;
  std::string statusText_;
  // The address whose stand-in page (ours offline, WebKit's error page after a failure) is
  // loading: its navigation is no navigation of the page's own.
  std::string standInFor_;
  std::string unreachableUri_;
};

void GtkWebControl::listen() {
  listening_ = true;
  WebKitWebView* view = view_.get();
  viewSignals_.connect(
      view, "decide-policy",
      G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                     gpointer self) {
        return gboolean{static_cast<GtkWebControl*>(self)->onDecidePolicy(decision, type)};
      }),
      this);
  viewSignals_.connect(view, "load-changed",
                       G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                         static_cast<GtkWebControl*>(self)->onLoadChanged(event);
                       }),
                       this);
  viewSignals_.connect(
      view, "load-failed",
      G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
        static_cast<GtkWebControl*>(self)->onLoadFailed(uri, error);
        return gboolean{FALSE};
      }),
      this);
  viewSignals_.connect(view, "notify::estimated-load-progress",
                       G_CALLBACK(+[](WebKitWebView*, GParamSpec*, gpointer self) {
                         static_cast<GtkWebControl*>(self)->onProgress();
                       }),
                       this);
  viewSignals_.connect(
      view, "mouse-target-changed",
      G_CALLBACK(+[](WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer self) {
        static_cast<GtkWebControl*>(self)->onMouseTarget(hit);
      }),
      this);
  viewSignals_.connect(view, "notify::title",
                       G_CALLBACK(+[](WebKitWebView*, GParamSpec*, gpointer self) {
                         static_cast<GtkWebControl*>(self)->onTitle();
                       }),
                       this);
  viewSignals_.connect(view, "create",
                       G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer self) {
                         return static_cast<GtkWebControl*>(self)->onCreate();
                       }),
                       this);
  connectQuietAnswers(view, &silent_, viewSignals_);
  historySignals_.connect(
      webkit_web_view_get_back_forward_list(view), "changed",
      G_CALLBACK(+[](WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer self) {
        static_cast<GtkWebControl*>(self)->onHistoryChanged();
      }),
      this);
}

void GtkWebControl::stopListening() {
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
  if (unreachableSource_) return;
  unreachableSource_ = g_idle_add(
      +[](gpointer self) {
        auto* control = static_cast<GtkWebControl*>(self);
        control->unreachableSource_ = 0;
        control->standInFor_ = control->unreachableUri_;
        webkit_web_view_load_alternate_html(control->view_.get(), kUnreachablePage,
                                            control->unreachableUri_.c_str(), nullptr);
        return gboolean{G_SOURCE_REMOVE};
      },
      this);
}

void GtkWebControl::onLoadChanged(WebKitLoadEvent event) {
  switch (event) {
    case WEBKIT_LOAD_STARTED:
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
  if (!g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) && uri) {
    standInFor_ = uri;
  }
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
  return popups_.open(view_.get(), silent_);
}

}  // namespace

GtkWebControlFactory::GtkWebControlFactory(GtkWindowSystem& windows) : windows_(windows) {}

GtkWebControlFactory::~GtkWebControlFactory() = default;

GObjectPtr<WebKitWebView> GtkWebControlFactory::newView() {
  if (!context_) {
    context_.reset(webkit_web_context_new());
    webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
    settings_.reset(webkit_settings_new());
    webkit_settings_set_zoom_text_only(settings_.get(), TRUE);
    webkit_settings_set_hardware_acceleration_policy(settings_.get(), kAcceleration);
  }
  if (viewsOnAnchor_ >= kViewsPerWebProcess) {
    processAnchor_.reset();
    viewsOnAnchor_ = 0;
  }
  GObject* view =
      processAnchor_
          ? static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view",
                                               processAnchor_.get(), "settings", settings_.get(),
                                               nullptr))
          : static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                               "settings", settings_.get(), nullptr));
  GObjectPtr<WebKitWebView> owned(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
  if (!processAnchor_) processAnchor_ = retain(owned.get());
  ++viewsOnAnchor_;
  return owned;
}

std::unique_ptr<WebControl> GtkWebControlFactory::create(WindowHandle parent, const Rect& rect,
                                                         int childId, WebControlEvents& events) {
  if (!windows_.isWindow(parent)) return nullptr;
  auto control = std::make_unique<GtkWebControl>(windows_, newView(), popups_, events);
  if (!control->attach(parent, rect, childId)) return nullptr;
  control->setZoom(kNaturalZoomLevel);
  return control;
}

}  // namespace platform::gtk
