/*
 * Holds the process-wide application state and forwards pumping, minimising and text measuring to
 * the installed binding. With no binding, Run only shows the main form, pumping and minimising do
 * nothing, and measuring uses the fixed rule.
 */
#include "vcl/application.h"

#include "vcl/form.h"
#include "vcl/text_metrics.h"

namespace trellium {
namespace vcl {

Application& Application::Instance() {
  static Application instance;
  return instance;
}

void Application::Run(Form& main_form) {
  // Reset first, so a Terminate during ShowNonModal skips the main loop.
  terminated_ = false;
  main_form_ = &main_form;
  main_form.ShowNonModal();
  if (binding_ && !terminated_) binding_->RunMainLoop(main_form);
}

void Application::ProcessMessages() {
  if (binding_) binding_->ProcessMessages();
}

void Application::Minimize() {
  if (binding_) binding_->MinimizeApplication();
}

Size Application::MeasureText(const Font& font, const std::string& text) {
  return binding_ ? binding_->MeasureText(font, text) : FixedMeasureText(font, text);
}

int Application::MeasureWrappedHeight(const Font& font, const std::string& text, int width) {
  return binding_ ? binding_->MeasureWrappedHeight(font, text, width)
                  : FixedMeasureWrappedHeight(font, text, width);
}

}  // namespace vcl
}  // namespace trellium
