// Everything a window test needs: the scripted binding, an in-memory machine, start-up values,
// the tool window table and the two shared boxes, wired into one UiContext. Header-only; link
// trellium_ui, trellium_vcl_scripted and trellium_memory.
#pragma once

#include <memory>

#include "app/startup.h"
#include "platform/memory/memory_machine.h"
#include "ui/shared_boxes.h"
#include "ui/tool_windows.h"
#include "ui/ui_context.h"
#include "vcl/scripted/scripted_binding.h"

namespace trellium {

class UiFixture {
 public:
  // shared_boxes false: the test makes the main window, which creates its own boxes.
  explicit UiFixture(bool shared_boxes = true) {
    machine.files.SetCurrentDirectory("C:\\Program Files\\Trellium");
    PrepareSettings(machine.platform(), &app);
    ui.platform = machine.platform();
    ui.app = &app;
    ui.tools = &tools;
    ui.home_page = BuiltHomePage();
    ui.support_address = BuiltSupportAddress();
    if (shared_boxes) {
      info_box = std::make_unique<TForm11a>(ui);
      confirm_box = std::make_unique<TForm11b>(ui);
      ui.info_box = info_box.get();
      ui.confirm_box = confirm_box.get();
    }
  }

  // First member: installed before any form is made, removed after all are gone.
  vcl::ScriptedBinding binding;
  MemoryMachine machine;
  AppState app;
  ToolWindows tools;
  UiContext ui;
  std::unique_ptr<TForm11a> info_box;
  std::unique_ptr<TForm11b> confirm_box;
};

}  // namespace trellium
