// The system information window: a snapshot of the computer on four owner-drawn pages, with the
// processor usage and the physical memory kept current every two seconds.
#pragma once

#include "system_tools/drives.h"
#include "system_tools/processor_info.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

// The system information window. Its labels and pictures are members owned by the form. Caption
// labels end in "a" and value labels in "b", the way PlaceRow pairs them. The UiContext it is
// built with must outlive it, since ui_ is a reference.
class TForm2 : public vcl::Form {
 public:
  explicit TForm2(UiContext& ui);  // CreateForm

  // Bound to OnShow; rebuilds every value and starts the timer.
  void ShowForm();
  // Bound to the timer and also called once by ShowForm; refreshes only the usage and memory rows.
  void TimerEvent();
  // Bound to the page control's OnDrawTab.
  void DrawPages(vcl::Canvas& canvas, int index, const vcl::Rect& rect, bool active);
  void CloseForm();
  // Serves both the Close button and the title-bar close picture.
  void Button1Click() { Close(); }
  // Minimises the whole application through vcl::App(), not only this window.
  void SystemButton1Click() { vcl::App().Minimize(); }
  void Button1MouseMove();
  void SystemButton1MouseMove();
  void SystemButton2MouseMove();
  void WndImageMouseMove();

  // The usage sample the readings continue from; the program's own unless a test gives another.
  CpuUsageSample* usage_sample = &ProgramUsageSample();
  // The drive classes of the last showing.
  const TDriveClasses& drives() const { return drives_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label ActionHint1{this, "ActionHint1"};
  vcl::Label ActionHint2{this, "ActionHint2"};
  vcl::PageControl PageControl{this, "PageControl"};
  vcl::TabSheet Page1{&PageControl, "Page1"};
  vcl::TabSheet Page2{&PageControl, "Page2"};
  vcl::TabSheet Page3{&PageControl, "Page3"};
  vcl::TabSheet Page4{&PageControl, "Page4"};
  vcl::Label Page1Label1a{&Page1, "Page1Label1a"};
  vcl::Label Page1Label1b{&Page1, "Page1Label1b"};
  vcl::Label Page1Label2a{&Page1, "Page1Label2a"};
  vcl::Label Page1Label2b{&Page1, "Page1Label2b"};
  vcl::Label Page1Label3a{&Page1, "Page1Label3a"};
  vcl::Label Page1Label3b{&Page1, "Page1Label3b"};
  vcl::Label Page1Label4a{&Page1, "Page1Label4a"};
  vcl::Label Page1Label4b{&Page1, "Page1Label4b"};
  vcl::Label Page2Label1a{&Page2, "Page2Label1a"};
  vcl::Label Page2Label1b{&Page2, "Page2Label1b"};
  vcl::Label Page2Label2a{&Page2, "Page2Label2a"};
  vcl::Label Page2Label2b{&Page2, "Page2Label2b"};
  vcl::Label Page2Label3a{&Page2, "Page2Label3a"};
  vcl::Label Page2Label3b{&Page2, "Page2Label3b"};
  vcl::Label Page2Label4a{&Page2, "Page2Label4a"};
  vcl::Label Page2Label4b{&Page2, "Page2Label4b"};
  vcl::Label Page3Label1a{&Page3, "Page3Label1a"};
  vcl::Label Page3Label1b{&Page3, "Page3Label1b"};
  vcl::Label Page3Label2a{&Page3, "Page3Label2a"};
  vcl::Label Page3Label2b{&Page3, "Page3Label2b"};
  vcl::Label Page3Label3a{&Page3, "Page3Label3a"};
  vcl::Label Page3Label3b{&Page3, "Page3Label3b"};
  vcl::Label Page3Label4a{&Page3, "Page3Label4a"};
  // Value label of the frequency row, cut to 70 wide by the constructor.
  vcl::Label Page3Label4b1{&Page3, "Page3Label4b1"};
  // Usage text, placed beside Page3Label4b1 on the frequency row.
  vcl::Label Page3Label4b2{&Page3, "Page3Label4b2"};
  vcl::Label Page4Label1a{&Page4, "Page4Label1a"};
  vcl::Label Page4Label1b{&Page4, "Page4Label1b"};
  vcl::Label Page4Label2a{&Page4, "Page4Label2a"};
  vcl::Label Page4Label2b{&Page4, "Page4Label2b"};
  vcl::Label Page4Label3a{&Page4, "Page4Label3a"};
  vcl::Label Page4Label3b{&Page4, "Page4Label3b"};
  vcl::Label Page4Label4a{&Page4, "Page4Label4a"};
  vcl::Label Page4Label4b{&Page4, "Page4Label4b"};
  // Button1A and Button1B are the two pictures of the Close button, and Button1Label is its
  // caption.
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  // The minimise picture pair; SystemButton2A and SystemButton2B below are the title-bar close
  // pair.
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};
  // While enabled, fires every 2000 ms into TimerEvent.
  vcl::Timer Timer{"Timer"};

 private:
  UiContext& ui_;
  // Filled by GetDrives in ShowForm, then read by SummariseFixedDrives there and through drives().
  TDriveClasses drives_;
};

}  // namespace trellium
