// The quick analysis wizard: three counts made when it is shown, a link to the full tool for
// each, and the check box that stops it from greeting the user on every activation.
#pragma once

#include <cstdint>
#include <string>

#include "registry_repair/path_resolution.h"
#include "ui/skin.h"
#include "ui/ui_context.h"
#include "vcl/vcl.h"

namespace trellium {

class TForm1c : public vcl::Form {
 public:
  explicit TForm1c(UiContext& ui);  // CreateForm

  // The quick analysis, run on every showing.
  void ShowForm();
  void Image1Click();  // registry repair
  void Image2Click();  // startup and uninstall
  void Image3Click();  // temporary files cleaner
  // Close and the close picture: Wizard = not ticked, then closed.
  void Button1Click();
  void SystemButton1Click();
  void FormKeyDown(int& key);
  void ImageMouseMove(int row);
  void Button1MouseMove();
  void SystemButtonMouseMove(int picture);
  void WndImageMouseMove();

  const std::string& cache_folder() const { return cache_folder_; }

  vcl::Image WndImage{this, "WndImage"};
  vcl::Label ActionLabel{this, "ActionLabel"};
  vcl::Label InfoLabel1{this, "InfoLabel1"};
  vcl::Image Image1A{this, "Image1A"};
  vcl::Image Image1B{this, "Image1B"};
  vcl::Image Image2A{this, "Image2A"};
  vcl::Image Image2B{this, "Image2B"};
  vcl::Image Image3A{this, "Image3A"};
  vcl::Image Image3B{this, "Image3B"};
  vcl::Label Label1a{this, "Label1a"};  // row descriptions
  vcl::Label Label2a{this, "Label2a"};
  vcl::Label Label3a{this, "Label3a"};
  vcl::Label Label1b{this, "Label1b"};  // row links
  vcl::Label Label2b{this, "Label2b"};
  vcl::Label Label3b{this, "Label3b"};
  vcl::Label ReportLabel0{this, "ReportLabel0"};
  vcl::Label ReportLabel1{this, "ReportLabel1"};
  vcl::Label ReportLabel2{this, "ReportLabel2"};
  vcl::Label ReportLabel3{this, "ReportLabel3"};
  vcl::Label CountLabel1{this, "CountLabel1"};
  vcl::Label CountLabel2{this, "CountLabel2"};
  vcl::Label CountLabel3{this, "CountLabel3"};
  vcl::CheckBox CheckBox1{this, "CheckBox1"};
  vcl::Image Button1A{this, "Button1A"};
  vcl::Image Button1B{this, "Button1B"};
  vcl::Label Button1Label{this, "Button1Label"};
  vcl::Image SystemButton1A{this, "SystemButton1A"};
  vcl::Image SystemButton1B{this, "SystemButton1B"};
  vcl::Image SystemButton2A{this, "SystemButton2A"};
  vcl::Image SystemButton2B{this, "SystemButton2B"};

 private:
  PictureButton Row(int row);
  PictureButton SystemPicture(int picture);

  UiContext& ui_;
  PathResolver resolver_;
  std::string cache_folder_;
  std::string more_text_;
};

}  // namespace trellium
