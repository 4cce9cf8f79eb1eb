/*
 * Holds the rules a window system must keep, each as a short script with the messages it has to
 * produce, and runs them one at a time. A Scene builds four windows on a Display, and their
 * clients append each message they handle to the scene's trace. The script acts on the windows and
 * adds state lines to the same trace, so messages and states are checked in one order. The trace
 * is then matched against the expected sequence, and the result is an empty string or a two-column
 * report.
 */
#include "tests/platform/contract/window_contract.h"

#include <algorithm>
#include <sstream>

namespace platform::contract {

// Marks a line that may be absent: a, (b), c accepts both a c and a b c.
Expected optional(std::string line) {
  return {std::move(line), true};
}

Sequence join(std::initializer_list<Sequence> parts) {
  Sequence joined;
  for (const Sequence& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

namespace {

// Tries leaving an optional line out before matching it, and falls back if the rest then fails.
// Expected (x), x against a single x succeeds, because the skipped branch saves the x for the
// required line; always consuming a match would fail here.
bool matchesFrom(const Sequence& expected, std::size_t e, const std::vector<std::string>& actual,
                 std::size_t a) {
  // Both sides must end together, so extra messages at the end are a difference too.
  if (e == expected.size()) return a == actual.size();
  if (expected[e].optional && matchesFrom(expected, e + 1, actual, a)) return true;
  return a < actual.size() && expected[e].line == actual[a] &&
         matchesFrom(expected, e + 1, actual, a + 1);
}

}  // namespace

std::string sequenceDifference(std::string_view context, const Sequence& expected,
                               const std::vector<std::string>& actual) {
  if (matchesFrom(expected, 0, actual, 0)) return {};
  std::ostringstream report;
  report << context << ": the messages differ\n";
  // Rows are paired by position, not by the match, so after one missing message all later rows
  // appear shifted. The shorter side is filled with blanks.
  const std::size_t rows = std::max(expected.size(), actual.size());
  for (std::size_t row = 0; row < rows; ++row) {
    std::string left =
        row < expected.size()
            ? (expected[row].optional ? "(" + expected[row].line + ")" : expected[row].line)
            : "";
    // Pads to 44 characters to align the bar; a longer line is kept whole rather than cut.
    left.resize(std::max<std::size_t>(left.size(), 44), ' ');
    report << "  " << left << " | " << (row < actual.size() ? actual[row] : "") << '\n';
  }
  return report.str();
}

// Behaves as the runtime's window kind and units do: an activated window takes the focus, the
// top-level passes a received focus on, and a close request destroys the window.
class Scene::Client : public WindowClient {
 public:
  Client(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}
  WindowHandle handle;
  // Left empty for every window but the top one, where the constructor sets it to the left child.
  WindowHandle passesFocusTo;

  void onCloseRequest() override {
    add("close");
    // The window is destroyed from inside its own close handler, so its destroy messages come
    // after the close line.
    scene_.windows().destroyWindow(handle);
  }
  void onActivate(bool active) override {
    add(active ? "activate" : "deactivate");
    // This call is why a focus line follows each activation in the expected sequences.
    if (active) scene_.windows().setFocus(handle);
  }
  void onFocusReceived() override {
    add("focus");
    // Moves the focus on while still handling its arrival, which gives "focus top", "focus-lost
    // top", "focus left".
    if (passesFocusTo) scene_.windows().setFocus(passesFocusTo);
  }
  void onFocusLost() override { add("focus-lost"); }
  void onDestroy() override {
    // Asks at the moment of the message, so the line shows whether the capture was already gone by
    // then.
    add(std::string("destroy, capture ") + (scene_.windows().capture() ? "held" : "none"));
  }
  void onFinalDestroy() override { add("final-destroy"); }

 private:
  void add(const std::string& what) { scene_.trace.push_back(what + " " + name_); }
  Scene& scene_;
  std::string name_;
};

namespace {

constexpr WindowStyles kTopLevelStyles{0x02C80000, 0};
constexpr WindowStyles kChildStyles{0x44000000, 0};

}  // namespace

// Every case starts from the same state: both children shown inside a top window that is itself
// not shown yet, a second top-level also not shown, and an empty trace.
Scene::Scene(Display& display) : display_(display) {
  const auto make = [&](const std::string& name, WindowHandle parent, Rect rect,
                        WindowStyles styles) {
    // Clients are held by pointer, so the addresses given to the window system stay valid while
    // the vector grows.
    clients_.push_back(std::make_unique<Client>(*this, name));
    WindowSpec spec;
    spec.parent = parent;
    spec.title = parent ? "" : name;
    spec.rect = rect;
    spec.styles = styles;
    spec.client = clients_.back().get();
    clients_.back()->handle = windows().createWindow(spec);
    return clients_.back()->handle;
  };
  // The top window comes first: the children need its handle, and the focus rule below takes the
  // first client to be its own.
  top = make("top", {}, {100, 100, 406, 325}, kTopLevelStyles);
  left = make("left", top, {20, 20, 150, 100}, kChildStyles);
  right = make("right", top, {220, 20, 150, 100}, kChildStyles);
  other = make("other", {}, {560, 100, 300, 200}, kTopLevelStyles);
  clients_.front()->passesFocusTo = left;
  // Shown without activation, so that the top window's first show is what starts the activation
  // and focus messages.
  windows().show(left, ShowCommand::ShowNoActivate);
  windows().show(right, ShowCommand::ShowNoActivate);
  // Settles before clearing, so that late messages from the setup do not turn up in a case's
  // trace.
  display_.settle();
  trace.clear();
}

Scene::~Scene() {
  // Only the top-levels are destroyed by name, since the children go with their parent. The check
  // is for cases that have destroyed the top window themselves.
  for (const WindowHandle window : {top, other}) {
    if (windows().isWindow(window)) windows().destroyWindow(window);
  }
  // Runs before the members are released, so messages still waiting find their clients alive.
  display_.settle();
}

std::string Scene::nameOf(WindowHandle window) const {
  // Tested before the comparisons, so that an empty handle is never taken for a window.
  if (!window) return "none";
  if (window == top) return "top";
  if (window == left) return "left";
  if (window == right) return "right";
  if (window == other) return "other";
  return "a stranger";
}

void Scene::noteState() {
  trace.push_back("focus " + nameOf(windows().focus()) + ", active " +
                  nameOf(windows().activeWindow()) + ", capture " + nameOf(windows().capture()));
}

namespace {

// The named sequences the cases share.
const Sequence kShowTop = {{"activate top"}, {"focus top"}, {"focus-lost top"}, {"focus left"}};
const Sequence kDeactivateTop = {{"deactivate top"}, {"focus-lost left"}};
// Destroy messages run from the parent down, final ones from the children up, so the top window is
// both first and last.
const Sequence kDestroyTop = {{"destroy, capture none top"},  {"destroy, capture none right"},
                              {"destroy, capture none left"}, {"final-destroy right"},
                              {"final-destroy left"},         {"final-destroy top"}};
// Another top-level's show takes the activation, and the focus goes with it.
const Sequence kActivationToOther = {
    {"deactivate top"}, {"activate other"}, {"focus-lost left"}, {"focus other"}};
const Sequence kNothingHeld = {{"focus none, active none, capture none"}};

Sequence state(const char* line) {
  return {{line}};
}

void showTop(Scene& scene) {
  scene.windows().show(scene.top, ShowCommand::Show);
  scene.display().settle();
}

// Leaves the top window active with the focus on left, and an empty trace, so a case lists only
// what its own steps cause.
void showTopAndForget(Scene& scene) {
  showTop(scene);
  scene.trace.clear();
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. The cases copy the sequences
// above, so a call from another source file's static initialiser could come before those exist.
const std::vector<ContractCase>& windowContract() {
  static const std::vector<ContractCase> cases = {
      {"show activates and passes the focus once",
       [](Scene& scene) {
         showTop(scene);
         scene.noteState();
       },
       join({kShowTop, state("focus left, active top, capture none")})},
      {"showing the active window again changes nothing",
       [](Scene& scene) {
         showTopAndForget(scene);
         // With the first show forgotten, the single expected state line means that the second one
         // sent no messages at all.
         scene.windows().show(scene.top, ShowCommand::Show);
         scene.display().settle();
         scene.noteState();
       },
       state("focus left, active top, capture none")},
      {"the focus moves from its holder to the new window",
       [](Scene& scene) {
         showTopAndForget(scene);
         scene.windows().setFocus(scene.right);
         // Noted without settling: the focus messages must have arrived by the time setFocus
         // returns.
         scene.noteState();
       },
       {{"focus-lost left"}, {"focus right"}, {"focus right, active top, capture none"}}},
      {"a hidden window does not take the focus",
       [](Scene& scene) {
         showTop(scene);
         scene.windows().show(scene.right, ShowCommand::Hide);
         // Cleared after the hide, so that only the attempt to focus the hidden window is judged.
         scene.trace.clear();
         scene.windows().setFocus(scene.right);
         scene.noteState();
       },
       state("focus left, active top, capture none")},
      {"hiding the focus holder clears the focus and leaves the activation",
       [](Scene& scene) {
         showTopAndForget(scene);
         scene.windows().show(scene.left, ShowCommand::Hide);
         scene.noteState();
       },
       {{"focus-lost left"}, {"focus none, active top, capture none"}}},
      {"showing another top-level moves the activation to it",
       [](Scene& scene) {
         showTopAndForget(scene);
         scene.windows().show(scene.other, ShowCommand::Show);
         scene.display().settle();
         scene.noteState();
       },
       join({kActivationToOther, state("focus other, active other, capture none")})},
      {"activating another top-level takes the capture from the window that stops being active",
       [](Scene& scene) {
         showTopAndForget(scene);
         // The clients write no line when the capture is lost, so only "capture none" in the
         // closing state shows that it went with the activation.
         scene.windows().setCapture(scene.left);
         scene.windows().show(scene.other, ShowCommand::Show);
         scene.display().settle();
         scene.noteState();
       },
       join({kActivationToOther, state("focus other, active other, capture none")})},
      {"the capture has one holder and its release leaves none",
       [](Scene& scene) {
         showTopAndForget(scene);
         scene.windows().setCapture(scene.left);
         scene.noteState();
         // Taken over without a release in between; the second state must name right alone.
         scene.windows().setCapture(scene.right);
         scene.noteState();
         scene.windows().releaseCapture();
         scene.noteState();
       },
       {{"focus left, active top, capture left"},
        {"focus left, active top, capture right"},
        {"focus left, active top, capture none"}}},
      {"hiding the capture holder releases the capture",
       [](Scene& scene) {
         showTopAndForget(scene);
         scene.windows().setCapture(scene.right);
         // The focus is on left, so hiding right may change the capture and nothing else.
         scene.windows().show(scene.right, ShowCommand::Hide);
         scene.noteState();
       },
       state("focus left, active top, capture none")},
      {"destroying deactivates and drops the focus and capture before the destroy messages",
       [](Scene& scene) {
         showTop(scene);
         // Held on purpose: the "capture none" in every destroy line then shows that it was
         // dropped before the first of them.
         scene.windows().setCapture(scene.right);
         scene.trace.clear();
         scene.windows().destroyWindow(scene.top);
         scene.noteState();
       },
       join({kDeactivateTop, kDestroyTop, kNothingHeld})},
      {"the close road: a close request the window answers by destroying itself",
       [](Scene& scene) {
         showTopAndForget(scene);
         // The request goes through the display and must end in the same messages as a direct
         // destroy, with "close top" in front.
         scene.display().requestClose(scene.top);
         scene.display().settle();
         scene.noteState();
       },
       join({{{"close top"}}, kDeactivateTop, kDestroyTop, kNothingHeld})},
  };
  return cases;
}

std::string runContractCase(Display& display, const ContractCase& contractCase) {
  // A new scene for each case keeps one from affecting the next. The comparison is made before the
  // scene is torn down, so the closing messages are not part of it.
  Scene scene(display);
  contractCase.steps(scene);
  return sequenceDifference(contractCase.rule, contractCase.expected, scene.trace);
}

}  // namespace platform::contract
