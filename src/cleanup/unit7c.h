// The IE cache cleaner: empties the browser's cache folder as soon as it is shown, with a small
// animation and two counters.
#pragma once

#include <cstdint>
#include <string>

#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm7c : public vcl::Form {
 public:
  explicit TForm7c(UiContext& ui);  // CreateForm

  // Runs the whole cleaning.
  void ShowForm();
  // Answers the form's close query: closing is refused while running_ is set, so a cleaning in
  // progress keeps its window.
  bool CloseForm() { return !running_; }
  void TimerEvent();
  void Button1Click();
  void Button1MouseMove();
  void WndImageMouseMove();

  bool running() const { return running_; }
  int32_t file_count() const { return file_count_; }
  // The byte total is unsigned 64-bit, so a cache of several gigabytes is summed without wrapping
  // as a 32-bit count would.
  uint64_t byte_total() const { return byte_total_; }
  int frame_index() const { return frame_index_; }
  const std::string& cache_folder() const { return cache_folder_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Image AImage01{this, "AImage01"};
  vcl::Image AImage02{this, "AImage02"};
  vcl::Image AImage03{this, "AImage03"};
  vcl::Image AImage04{this, "AImage04"};
  vcl::Image AImage05{this, "AImage05"};
  vcl::Image AImage06{this, "AImage06"};
  vcl::Image AImage07{this, "AImage07"};
  vcl::Image AImage08{this, "AImage08"};
  vcl::Image AImage09{this, "AImage09"};
  vcl::Image AImage10{this, "AImage10"};
  vcl::Image AImage11{this, "AImage11"};
  vcl::Image AImage12{this, "AImage12"};
  vcl::Image AImage13{this, "AImage13"};
  vcl::Image AImage14{this, "AImage14"};
  vcl::Image AImage15{this, "AImage15"};
  vcl::Label Label1a{this, "Label1a"};
  vcl::Label Label1b{this, "Label1b"};
  vcl::Label Label2a{this, "Label2a"};
  vcl::Label Label2b{this, "Label2b"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  // Unlike the controls above, the timer is built from a name alone, without the form as its first
  // argument.
  vcl::Timer Timer1{"Timer1"};

 private:
  vcl::Image* Frame(int index);
  void ShowCounters();

  // Held by reference, so the UiContext given to the constructor must outlive the form.
  UiContext& ui_;
  std::string cache_folder_;
  int32_t file_count_ = 0;
  uint64_t byte_total_ = 0;
  int frame_index_ = 0;
  int direction_ = 1;
  // Starts false, so a newly created form can be closed before ShowForm has ever run.
  bool running_ = false;
};

}  // namespace trellium
