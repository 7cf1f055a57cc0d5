/*
 * A test binding with no windows. It counts pumps, runs actions scheduled for given pump numbers,
 * and plays per-class scripts when a modal form opens. RunModal records each showing with a
 * snapshot of the form's texts, then pumps until the form has a modal result, closing the form
 * itself once nothing stays scheduled. Its peers only count repaint requests, and text is measured
 * with the fixed metrics. Construction installs it as the application's binding and destruction
 * puts the previous binding back, so nested instances must be destroyed in reverse order.
 */
#include "vcl/scripted/scripted_binding.h"

#include <algorithm>
#include <stdexcept>

#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/text_metrics.h"
#include "vcl/user_input.h"

namespace trellium {
namespace vcl {

class ScriptedPeer : public FormPeer {
 public:
  explicit ScriptedPeer(ScriptedBinding* binding) : binding_(binding) {}
  void Changed(Control&, Change, int) override {}
  void Show(bool) override {}
  void Hide() override {}
  // Only repaint requests are counted; change, show and hide notices are dropped.
  void Repaint() override { ++binding_->repaint_count_; }

 private:
  ScriptedBinding* binding_;
};

namespace {

// Modal loops nest; a loop that keeps going without any scheduled action would never end.
constexpr int kMaxIdleTurns = 1;

std::map<std::string, std::string> SnapshotTexts(const Form& form) {
  std::map<std::string, std::string> texts;
  for (Control* c : form.AllControls()) {
    // Only labels, edits, check boxes and memos are recorded: captions for labels and check boxes,
    // texts for edits and memos. Other kinds are skipped.
    switch (c->kind()) {
      case ControlKind::Label:
        texts[c->name()] = static_cast<Label*>(c)->caption();
        break;
      case ControlKind::Edit:
        texts[c->name()] = static_cast<Edit*>(c)->text();
        break;
      case ControlKind::CheckBox:
        texts[c->name()] = static_cast<CheckBox*>(c)->caption();
        break;
      case ControlKind::Memo:
        texts[c->name()] = static_cast<Memo*>(c)->Text();
        break;
      default:
        break;
    }
  }
  return texts;
}

}  // namespace

ScriptedBinding::ScriptedBinding() : previous_(App().binding()) { App().SetBinding(this); }

ScriptedBinding::~ScriptedBinding() { App().SetBinding(previous_); }

void ScriptedBinding::AtPump(int n, std::function<void()> action) {
  // An action never runs in the current pump. At pumps_ 4, AtPump(0, a) runs a at pump 5.
  if (n < 1) n = 1;
  scheduled_.push_back(Scheduled{pumps_ + n, std::move(action)});
}

void ScriptedBinding::WhenShown(const std::string& form_class, std::function<void(Form&)> script) {
  scripts_[form_class].push_back(std::move(script));
}

void ScriptedBinding::WhenShownClick(const std::string& form_class,
                                     const std::string& control_name) {
  WhenShown(form_class, [control_name](Form& form) {
    // The control is looked up when the form is shown, not now. A missing name throws
    // std::logic_error out of RunModal.
    Control* control = form.FindControl(control_name);
    if (!control) throw std::logic_error(form.class_name() + " has no control " + control_name);
    user::Click(*control);
  });
}

std::vector<std::string> ScriptedBinding::ShownClasses() const {
  std::vector<std::string> names;
  for (const ModalShowing& s : showings_) names.push_back(s.form_class);
  return names;
}

std::unique_ptr<FormPeer> ScriptedBinding::CreatePeer(Form&) {
  return std::make_unique<ScriptedPeer>(this);
}

bool ScriptedBinding::Pump() {
  ++pumps_;
  // Actions may schedule more actions or open modal forms that pump in turn: take the due ones
  // out first.
  std::vector<Scheduled> due;
  // stable_partition keeps pending actions at the front in their order and moves the due ones to
  // the tail. The tail is moved out and erased before any action runs, and due actions run in the
  // order they were scheduled.
  auto it = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                  [this](const Scheduled& s) { return s.at > pumps_; });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(scheduled_.end()));
  scheduled_.erase(it, scheduled_.end());
  for (Scheduled& s : due) s.action();
  // Counts actions that the due ones just scheduled as well.
  return !scheduled_.empty();
}

void ScriptedBinding::ProcessMessages() { Pump(); }

void ScriptedBinding::RunModal(Form& form) {
  size_t record = showings_.size();
  // The snapshot is taken before the script runs, so it holds the texts as the form opened.
  showings_.push_back(ModalShowing{form.class_name(), SnapshotTexts(form), modal::kNone, false});
  auto script = scripts_.find(form.class_name());
  // Scripts are used up one per showing, oldest first. A class with no script left just pumps.
  if (script != scripts_.end() && !script->second.empty()) {
    std::function<void(Form&)> run = std::move(script->second.front());
    script->second.erase(script->second.begin());
    run(form);
  }
  int idle = 0;
  while (form.modal_result() == modal::kNone) {
    bool more = Pump();
    if (form.modal_result() != modal::kNone) break;
    // idle counts pumps that left nothing scheduled. With kMaxIdleTurns 1, the second such pump
    // closes the form. If Close leaves no result, kCancel is forced so the loop ends.
    if (!more && ++idle > kMaxIdleTurns) {
      showings_[record].closed_by_binding = true;
      form.Close();
      if (form.modal_result() == modal::kNone) form.SetModalResult(modal::kCancel);
    }
  }
  showings_[record].result = form.modal_result();
}

void ScriptedBinding::RunMainLoop(Form& main_form) {
  // Stops when termination is requested, the main form is no longer shown, or a pump leaves
  // nothing scheduled. With an empty schedule it returns after one pump.
  while (!App().terminated() && main_form.IsShown()) {
    if (!Pump()) break;
  }
}

Size ScriptedBinding::MeasureText(const Font& font, const std::string& text) {
  return FixedMeasureText(font, text);
}

int ScriptedBinding::MeasureWrappedHeight(const Font& font, const std::string& text, int width) {
  return FixedMeasureWrappedHeight(font, text, width);
}

void ScriptedBinding::TimerChanged(Timer& timer) {
  // timers_ follows each timer's enabled state. Inserting a timer already present or erasing one
  // absent leaves the set as it was.
  if (timer.enabled()) {
    timers_.insert(&timer);
  } else {
    timers_.erase(&timer);
  }
}

}  // namespace vcl
}  // namespace trellium
