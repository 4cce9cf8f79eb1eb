/*
 * Runs a GTK input method behind a WebKit view and lets the window try a key on it first.
 * inputMethodTakesKey filters the key while `offering` is set, so the method's signals gather in
 * `heard` instead of going out, and then parks them with the answer in `offered`. When the view
 * filters the same key, filterKeyEvent replays the parked result, so the method does not see the
 * key twice. A different key in the view, or a new offer, first flushes what is still parked.
 * Outside an offer, signals pass straight to WebKit.
 */
#include "platform/gtk/input_method_keys.h"

#include <webkit2/webkit2.h>

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

namespace {

// One thing the GTK input method told about its composition.
struct Notice {
  // Committed uses `text`, DeleteSurrounding uses `offset` and `count`, and the preedit kinds
  // carry nothing.
  enum class Kind { PreeditStarted, PreeditChanged, PreeditFinished, Committed, DeleteSurrounding };
  Kind kind;
  std::string text;
  int offset = 0;
  int count = 0;
};

// Copied values, so no pointer to the event has to outlive the offer. All five must match: a press
// and its release differ in `type`, and an auto-repeat normally differs in `time`.
struct KeyIdentity {
  GdkEventType type;
  guint32 time;
  guint16 keycode;
  guint state;
  guint keyval;
  friend bool operator==(const KeyIdentity&, const KeyIdentity&) = default;
};

KeyIdentity identityOf(const GdkEventKey& event) {
  return {event.type, event.time, event.hardware_keycode, event.state, event.keyval};
}

// A key the window offered, with the method's answer and what it told meanwhile: WebKit hears
// it when its view filters the same key, inside its own filtering, as if it had asked itself.
struct OfferedKey {
  KeyIdentity key;
  bool handled = false;
  std::vector<Notice> notices;
};

// Lives inside GObject memory: key_offering_context_init constructs it and finalize destroys it by
// hand.
struct OfferingState {
  GObjectPtr<GtkIMContext> method;
  std::string surroundingText;
  int surroundingCursor = 0;
  // Follows WebKit's focus notices; while false, inputMethodTakesKey leaves the method alone.
  bool editableFocused = false;
  bool offering = false;
  // Filled only during an offer and emptied when the offer ends.
  std::vector<Notice> heard;
  // Holds one key at most; tellLeftOver clears it before the next offer fills it.
  std::optional<OfferedKey> offered;
};

// The method's rule as WebKit applies it: a handled press belongs to the method unless all it
// did was commit one character, which is how simple methods type ordinary keys; a release
// belongs to it only when it changed something.
bool methodTakes(const OfferedKey& key) {
  if (!key.handled) return false;
  // A lone commit of "a" gives false, and so does "é", since characters are counted and not bytes.
  // A commit of "ab", or a commit along with a preedit notice, passes on to the test below.
  if (key.notices.size() == 1 && key.notices.front().kind == Notice::Kind::Committed &&
      g_utf8_strlen(key.notices.front().text.c_str(), -1) == 1) {
    return false;
  }
  // A handled press with no notices still counts as taken; a handled release with none does not.
  return key.key.type == GDK_KEY_PRESS || !key.notices.empty();
}

}  // namespace

// `parent` must stay first, because GObject casts treat a pointer to the instance as a pointer to
// its parent type.
struct KeyOfferingContext {
  WebKitInputMethodContext parent;
  OfferingState state;
};

struct KeyOfferingContextClass {
  WebKitInputMethodContextClass parent;
};

// Declares the init and class_init functions defined below, and the parent class pointer that
// finalize chains to.
G_DEFINE_TYPE(KeyOfferingContext, key_offering_context, WEBKIT_TYPE_INPUT_METHOD_CONTEXT)

namespace {

KeyOfferingContext* asOffering(gpointer object) {
  return G_TYPE_CHECK_INSTANCE_CAST(object, key_offering_context_get_type(), KeyOfferingContext);
}

OfferingState& stateOf(gpointer object) {
  return asOffering(object)->state;
}

// Emission is variadic, so argument types must match each signal's signature exactly; hence the
// cast of `count`.
void tell(KeyOfferingContext* context, const Notice& notice) {
  switch (notice.kind) {
    case Notice::Kind::PreeditStarted:
      g_signal_emit_by_name(context, "preedit-started");
      break;
    case Notice::Kind::PreeditChanged:
      g_signal_emit_by_name(context, "preedit-changed");
      break;
    case Notice::Kind::PreeditFinished:
      g_signal_emit_by_name(context, "preedit-finished");
      break;
    case Notice::Kind::Committed:
      g_signal_emit_by_name(context, "committed", notice.text.c_str());
      break;
    case Notice::Kind::DeleteSurrounding:
      g_signal_emit_by_name(context, "delete-surrounding", notice.offset,
                            static_cast<guint>(notice.count));
      break;
  }
}

// A key offered but never filtered by the view (the runtime took it, or WebKit did not ask)
// has still changed the method: WebKit hears that at once, as it hears an asynchronous method.
void tellLeftOver(KeyOfferingContext* context) {
  // Emptied before anything is emitted, so a handler that leads back here finds nothing to tell a
  // second time.
  std::optional<OfferedKey> left = std::exchange(context->state.offered, std::nullopt);
  if (!left) return;
  for (const Notice& notice : left->notices) tell(context, notice);
}

void hear(KeyOfferingContext* context, Notice notice) {
  // This test alone decides between queueing and emitting, so the signal handlers below need not
  // know whether an offer is running.
  if (context->state.offering) {
    context->state.heard.push_back(std::move(notice));
  } else {
    tell(context, notice);
  }
}

void onPreeditStart(GtkIMContext*, gpointer self) {
  hear(asOffering(self), {Notice::Kind::PreeditStarted, {}, 0, 0});
}

void onPreeditChanged(GtkIMContext*, gpointer self) {
  hear(asOffering(self), {Notice::Kind::PreeditChanged, {}, 0, 0});
}

void onPreeditEnd(GtkIMContext*, gpointer self) {
  hear(asOffering(self), {Notice::Kind::PreeditFinished, {}, 0, 0});
}

// A null text becomes an empty string, because std::string cannot be built from null.
void onCommit(GtkIMContext*, gchar* text, gpointer self) {
  hear(asOffering(self), {Notice::Kind::Committed, text ? text : "", 0, 0});
}

gboolean onDeleteSurrounding(GtkIMContext*, gint offset, gint count, gpointer self) {
  hear(asOffering(self), {Notice::Kind::DeleteSurrounding, {}, offset, count});
  // Answers at once, although during an offer the notice is only queued and reaches WebKit later.
  return TRUE;
}

// Answers from the copy that notifySurrounding last stored, or an empty text with cursor 0 before
// the first report.
gboolean onRetrieveSurrounding(GtkIMContext* method, gpointer self) {
  const OfferingState& state = stateOf(self);
  gtk_im_context_set_surrounding(method, state.surroundingText.c_str(),
                                 static_cast<gint>(state.surroundingText.size()),
                                 state.surroundingCursor);
  return TRUE;
}

GtkInputPurpose gtkPurposeOf(WebKitInputPurpose purpose) {
  switch (purpose) {
    case WEBKIT_INPUT_PURPOSE_DIGITS:
      return GTK_INPUT_PURPOSE_DIGITS;
    case WEBKIT_INPUT_PURPOSE_NUMBER:
      return GTK_INPUT_PURPOSE_NUMBER;
    case WEBKIT_INPUT_PURPOSE_PHONE:
      return GTK_INPUT_PURPOSE_PHONE;
    case WEBKIT_INPUT_PURPOSE_URL:
      return GTK_INPUT_PURPOSE_URL;
    case WEBKIT_INPUT_PURPOSE_EMAIL:
      return GTK_INPUT_PURPOSE_EMAIL;
    case WEBKIT_INPUT_PURPOSE_PASSWORD:
      return GTK_INPUT_PURPOSE_PASSWORD;
    default:
      return GTK_INPUT_PURPOSE_FREE_FORM;
  }
}

GtkInputHints gtkHintsOf(WebKitInputHints hints) {
  // GTK has a hint for each side, so a missing spellcheck hint is stated outright: LOWERCASE alone
  // gives NO_SPELLCHECK and LOWERCASE.
  unsigned gtk = hints & WEBKIT_INPUT_HINT_SPELLCHECK ? GTK_INPUT_HINT_SPELLCHECK
                                                      : GTK_INPUT_HINT_NO_SPELLCHECK;
  if (hints & WEBKIT_INPUT_HINT_LOWERCASE) gtk |= GTK_INPUT_HINT_LOWERCASE;
  if (hints & WEBKIT_INPUT_HINT_UPPERCASE_CHARS) gtk |= GTK_INPUT_HINT_UPPERCASE_CHARS;
  if (hints & WEBKIT_INPUT_HINT_UPPERCASE_WORDS) gtk |= GTK_INPUT_HINT_UPPERCASE_WORDS;
  if (hints & WEBKIT_INPUT_HINT_UPPERCASE_SENTENCES) gtk |= GTK_INPUT_HINT_UPPERCASE_SENTENCES;
  if (hints & WEBKIT_INPUT_HINT_INHIBIT_OSK) gtk |= GTK_INPUT_HINT_INHIBIT_OSK;
  return static_cast<GtkInputHints>(gtk);
}

// The page's field tells the method what it holds: a password field must not be composed in.
void onContentTypeChanged(GObject* object, GParamSpec*, gpointer) {
  auto* context = WEBKIT_INPUT_METHOD_CONTEXT(object);
  g_object_set(stateOf(object).method.get(), "input-purpose",
               gtkPurposeOf(webkit_input_method_context_get_input_purpose(context)), "input-hints",
               gtkHintsOf(webkit_input_method_context_get_input_hints(context)), nullptr);
}

// With preedit disabled, GTK asks the method to show its composition by other means than the
// preedit string.
void setEnablePreedit(WebKitInputMethodContext* context, gboolean enabled) {
  gtk_im_context_set_use_preedit(stateOf(context).method.get(), enabled);
}

// Each out parameter may be null and is then skipped. The caller receives ownership of the text
// and of the underline list.
void getPreedit(WebKitInputMethodContext* context, gchar** text, GList** underlines,
                guint* cursorOffset) {
  GCharPtr preedit;
  PangoAttrListPtr attributes;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(stateOf(context).method.get(), outPtr(preedit),
                                    outPtr(attributes), &cursor);
  // The offset arithmetic and the caller both need a real string, even when there is no
  // composition.
  if (!preedit) preedit.reset(g_strdup(""));
  if (underlines) *underlines = nullptr;
  if (underlines && attributes) {
    // The method marks its segments in bytes; WebKit counts characters.
    const gchar* characters = preedit.get();
    const gint length = static_cast<gint>(std::strlen(characters));
    // In "né" the second letter takes two bytes, so a segment over bytes 0 to 3 becomes characters
    // 0 to 2. The clamp matters because Pango may end the last range at G_MAXINT, far past the
    // text.
    const auto offsetOf = [&](gint byte) {
      return static_cast<guint>(
          g_utf8_pointer_to_offset(characters, characters + MIN(byte, length)));
    };
    PangoAttrIteratorPtr at(pango_attr_list_get_iterator(attributes.get()));
    // A new iterator already stands on its first range, so the body runs before the first advance.
    // The `continue` still reaches the loop condition and moves on.
    do {
      if (!pango_attr_iterator_get(at.get(), PANGO_ATTR_UNDERLINE)) continue;
      gint start = 0;
      gint end = 0;
      pango_attr_iterator_range(at.get(), &start, &end);
      *underlines = g_list_append(
          *underlines, webkit_input_method_underline_new(offsetOf(start), offsetOf(end)));
    } while (pango_attr_iterator_next(at.get()));
  }
  // GTK gives the cursor in characters already, so it needs no conversion; a negative one becomes
  // 0.
  if (cursorOffset) *cursorOffset = static_cast<guint>(MAX(cursor, 0));
  if (text) *text = preedit.release();
}

gboolean filterKeyEvent(WebKitInputMethodContext* object, GdkEventKey* event) {
  KeyOfferingContext* context = asOffering(object);
  OfferingState& state = context->state;
  if (state.offered && state.offered->key == identityOf(*event)) {
    // Taken out and cleared before emitting, so a handler that filters another key cannot replay
    // these notices.
    const OfferedKey offered = std::move(*state.offered);
    state.offered.reset();
    for (const Notice& notice : offered.notices) tell(context, notice);
    // Returns the method's raw answer, not that of methodTakes: for a plain "a" the window was
    // told false, yet the view gets the commit and true here.
    return offered.handled;
  }
  // The earlier key's notices must go out before the new key makes the method signal, or WebKit
  // would hear them out of order.
  tellLeftOver(context);
  return gtk_im_context_filter_keypress(state.method.get(), event);
}

void notifyFocusIn(WebKitInputMethodContext* context) {
  stateOf(context).editableFocused = true;
  gtk_im_context_focus_in(stateOf(context).method.get());
}

void notifyFocusOut(WebKitInputMethodContext* context) {
  stateOf(context).editableFocused = false;
  gtk_im_context_focus_out(stateOf(context).method.get());
}

void notifyCursorArea(WebKitInputMethodContext* context, int x, int y, int width, int height) {
  const GdkRectangle area{x, y, width, height};
  gtk_im_context_set_cursor_location(stateOf(context).method.get(), &area);
}

void notifySurrounding(WebKitInputMethodContext* context, const gchar* text, guint length,
                       guint cursorIndex, guint) {
  OfferingState& state = stateOf(context);
  // `length` counts bytes and bounds the copy; a null text clears the stored one.
  state.surroundingText.assign(text ? text : "", text ? length : 0);
  state.surroundingCursor = static_cast<int>(cursorIndex);
}

void reset(WebKitInputMethodContext* context) {
  gtk_im_context_reset(stateOf(context).method.get());
}

void finalize(GObject* object) {
  // GObject runs no C++ destructors, so this pairs with the placement new in init. It comes before
  // the parent's finalize, while the instance is still whole.
  stateOf(object).~OfferingState();
  G_OBJECT_CLASS(key_offering_context_parent_class)->finalize(object);
}

void onViewRealized(GtkWidget* view, gpointer method) {
  gtk_im_context_set_client_window(GTK_IM_CONTEXT(method), gtk_widget_get_window(view));
}

// The method must not keep a window that the view is about to lose.
void onViewUnrealized(GtkWidget*, gpointer method) {
  gtk_im_context_set_client_window(GTK_IM_CONTEXT(method), nullptr);
}

}  // namespace

static void key_offering_context_class_init(KeyOfferingContextClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = finalize;
  auto* methods = WEBKIT_INPUT_METHOD_CONTEXT_CLASS(klass);
  methods->set_enable_preedit = setEnablePreedit;
  methods->get_preedit = getPreedit;
  methods->filter_key_event = filterKeyEvent;
  methods->notify_focus_in = notifyFocusIn;
  methods->notify_focus_out = notifyFocusOut;
  methods->notify_cursor_area = notifyCursorArea;
  methods->notify_surrounding = notifySurrounding;
  methods->reset = reset;
}

static void key_offering_context_init(KeyOfferingContext* context) {
  // GObject hands over zeroed memory without running constructors, so this must precede every use
  // of `state`.
  new (&context->state) OfferingState();
  OfferingState& state = context->state;
  state.method.reset(gtk_im_multicontext_new());
  GtkIMContext* method = state.method.get();
  // The handlers get a plain pointer to the context; a reference would form a cycle, since the
  // context owns the method.
  g_signal_connect(method, "preedit-start", G_CALLBACK(onPreeditStart), context);
  g_signal_connect(method, "preedit-changed", G_CALLBACK(onPreeditChanged), context);
  g_signal_connect(method, "preedit-end", G_CALLBACK(onPreeditEnd), context);
  g_signal_connect(method, "commit", G_CALLBACK(onCommit), context);
  g_signal_connect(method, "delete-surrounding", G_CALLBACK(onDeleteSurrounding), context);
  g_signal_connect(method, "retrieve-surrounding", G_CALLBACK(onRetrieveSurrounding), context);
  g_signal_connect(context, "notify::input-purpose", G_CALLBACK(onContentTypeChanged), nullptr);
  g_signal_connect(context, "notify::input-hints", G_CALLBACK(onContentTypeChanged), nullptr);
}

void useKeyOfferingInputMethod(GtkWidget* webView) {
  GObjectPtr<KeyOfferingContext> context(
      asOffering(g_object_new(key_offering_context_get_type(), nullptr)));
  GtkIMContext* method = context->state.method.get();
  // Tied to the method's lifetime: the handlers are dropped when it is finalised, even if the view
  // lives on.
  g_signal_connect_object(webView, "realize", G_CALLBACK(onViewRealized), method,
                          G_CONNECT_DEFAULT);
  g_signal_connect_object(webView, "unrealize", G_CALLBACK(onViewUnrealized), method,
                          G_CONNECT_DEFAULT);
  // A view that is already realized will not send the signal for its present window.
  if (gtk_widget_get_realized(webView)) onViewRealized(webView, method);
  webkit_web_view_set_input_method_context(WEBKIT_WEB_VIEW(webView),
                                           WEBKIT_INPUT_METHOD_CONTEXT(context.get()));
}

bool inputMethodTakesKey(GtkWidget* focus, GdkEventKey* event) {
  if (!focus || !WEBKIT_IS_WEB_VIEW(focus)) return false;
  WebKitInputMethodContext* found =
      webkit_web_view_get_input_method_context(WEBKIT_WEB_VIEW(focus));
  // Also false for a null context; asOffering may be used only after this test.
  if (!G_TYPE_CHECK_INSTANCE_TYPE(found, key_offering_context_get_type())) return false;
  KeyOfferingContext* context = asOffering(found);
  OfferingState& state = context->state;
  if (!state.editableFocused) return false;
  // Must run before `offered` is overwritten below, or the previous key's notices would be lost.
  tellLeftOver(context);
  // Set only around the filter call, so what the method signals later on its own goes straight to
  // WebKit.
  state.offering = true;
  const bool handled = gtk_im_context_filter_keypress(state.method.get(), event);
  state.offering = false;
  // Parked even when the result is false, because the view then gets the key and must replay it,
  // not filter it again.
  state.offered = OfferedKey{identityOf(*event), handled, std::exchange(state.heard, {})};
  return methodTakes(*state.offered);
}

}  // namespace platform::gtk
