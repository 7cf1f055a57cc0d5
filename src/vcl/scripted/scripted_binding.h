// The binding of native tests: no pixels, no real input. A test schedules what the user does
// ("at the 5th pump, click Stop"), scripts the answers of modal boxes, and reads the controls'
// state directly from the form's members.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vcl/binding.h"
#include "vcl/form.h"
#include "vcl/text_metrics.h"
#include "vcl/timer.h"

namespace trellium {
namespace vcl {

// One modal showing, as the binding saw it when the form opened.
struct ModalShowing {
  std::string form_class;
  // Caption of every label, edit text and check box caption of the form, by control name.
  std::map<std::string, std::string> texts;
  int result = modal::kNone;
  // True when nothing the test scheduled closed the form and the binding closed it.
  bool closed_by_binding = false;

  std::string Text(const std::string& control) const {
    auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
  }
};

// A canvas that records what is drawn on it, for owner-drawn parts (page tabs).
class RecordingCanvas : public Canvas {
 public:
  struct Fill {
    Rect rect;
    Color color;
  };
  struct Text {
    Point at;
    std::string text;
    Font font;
  };
  void FillRect(const Rect& rect) override { fills.push_back({rect, brush_color}); }
  void WriteText(int x, int y, const std::string& text) override {
    texts.push_back({{x, y}, text, font});
  }
  Size TextExtent(const std::string& text) override { return FixedMeasureText(font, text); }
  std::vector<Fill> fills;
  std::vector<Text> texts;
};

class ScriptedBinding : public Binding {
 public:
  // Installs itself as the application's binding; the destructor puts the previous one back.
  ScriptedBinding();
  ~ScriptedBinding() override;

  // --- What the test schedules ---
  // Runs the action at the n-th pump from now (n >= 1). Pumps are ProcessMessages calls and the
  // turns of a modal loop.
  void AtPump(int n, std::function<void()> action);
  // The next modal showing of a form of that class runs the script (after OnShow), e.g. a click
  // on Yes. Scripts for one class run in the order given.
  void WhenShown(const std::string& form_class, std::function<void(Form&)> script);
  // Shorthand: the next showing of that class gets a click on the named control.
  void WhenShownClick(const std::string& form_class, const std::string& control_name);
  // A modal form that neither its script nor the scheduled actions close is closed by the
  // binding (with Close(), so OnCloseQuery may refuse: then the loop is ended with kCancel).

  // --- What the test reads ---
  int pumps() const { return pumps_; }
  const std::vector<ModalShowing>& showings() const { return showings_; }
  // Class names of the modal showings, in order.
  std::vector<std::string> ShownClasses() const;
  int minimize_count() const { return minimize_count_; }
  // Enabled timers.
  const std::set<Timer*>& running_timers() const { return timers_; }
  // Fires the timer's event if it is enabled.
  void Tick(Timer& timer) { timer.Fire(); }
  // Pop-up menus shown through Popup().
  int popup_count() const { return popup_count_; }
  // Painting requests made through FormPeer::Repaint().
  int repaint_count() const { return repaint_count_; }

  void SetDesktop(const Rect& desktop) { desktop_ = desktop; }

  // --- Binding ---
  std::unique_ptr<FormPeer> CreatePeer(Form& form) override;
  void RunModal(Form& form) override;
  void ProcessMessages() override;
  void RunMainLoop(Form& main_form) override;
  Size MeasureText(const Font& font, const std::string& text) override;
  int MeasureWrappedHeight(const Font& font, const std::string& text, int width) override;
  Rect Desktop() override { return desktop_; }
  void MinimizeApplication() override { ++minimize_count_; }
  void TimerChanged(Timer& timer) override;
  void Popup(PopupMenu& menu, Point screen) override { ++popup_count_; }

 private:
  friend class ScriptedPeer;
  struct Scheduled {
    int at;
    std::function<void()> action;
  };
  // Runs the actions due at this pump. Returns true while any remain.
  bool Pump();

  Binding* previous_;
  int pumps_ = 0;
  std::vector<Scheduled> scheduled_;
  std::map<std::string, std::vector<std::function<void(Form&)>>> scripts_;
  std::vector<ModalShowing> showings_;
  std::set<Timer*> timers_;
  int minimize_count_ = 0;
  int popup_count_ = 0;
  int repaint_count_ = 0;
  Rect desktop_{0, 0, 1024, 768};
};

}  // namespace vcl
}  // namespace trellium
