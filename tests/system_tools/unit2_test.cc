// The system information window on the scripted binding and the in-memory machine.
#include "system_tools/unit2.h"

#include <gtest/gtest.h>

#include "support/ui_fixture.h"
#include "vcl/scripted/scripted_binding.h"

namespace trellium {
namespace {

// One mebibyte, 1024 × 1024 bytes, for the memory and file sizes below.
constexpr uint64_t kMiB = 1048576;

// Creates or opens the key under LocalMachine, writes one value of the given type (plain string by
// default) and closes the key. Because it is a void helper, a failed ASSERT returns from the
// helper only, and the calling test goes on.
void PutString(MemoryMachine& machine, const std::string& key, const std::string& name,
               const std::string& text, uint32_t type = reg_type::kString) {
  KeyHandle handle;
  bool created = false;
  ASSERT_EQ(reg_status::kOk, machine.registry.CreateKey(RootKey::LocalMachine, key,
                                                        reg_access::kAllAccess, &handle, &created));
  ASSERT_EQ(reg_status::kOk, machine.registry.SetValue(handle, name, type, text));
  machine.registry.CloseKey(handle);
}

class SystemInfoWindowTest : public ::testing::Test, public UiFixture {
 protected:
  void SetUp() override {
    // The domain is shown after the computer name, upper-cased: "TRELLIUM-PC CORP.EXAMPLE".
    PutString(machine, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Domain",
              "corp.example");
    // The length 17 is the 15 visible characters plus two nulls. Without that count the string
    // would stop at the first null and lose the multi-string terminators. The window joins this
    // value to the date with ", ".
    PutString(machine, "HARDWARE\\DESCRIPTION\\System", "SystemBiosVersion",
              std::string("PTLTD - 6040000\0\0", 17), reg_type::kMultiString);
    PutString(machine, "HARDWARE\\DESCRIPTION\\System", "SystemBiosDate", "06/23/99");
    // The product name is shown upper-cased. No build value is seeded, so the caption ends in
    // "Unknown".
    PutString(machine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName",
              "Microsoft Windows XP");
    PutString(machine,
              "SYSTEM\\CurrentControlSet\\Control\\Class\\"
              "{4D36E968-E325-11CE-BFC1-08002BE10318}\\0000",
              "DriverDesc", "Radeon 9600");
    // Length 27 is the 25 visible characters plus two terminating nulls. The window shows the path
    // only and takes the size from the 3 MiB file written next, giving "(3 Mb, 0 pages)".
    PutString(machine, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
              "PagingFiles", std::string("C:\\pagefile.sys 1536 3072\0\0", 27),
              reg_type::kMultiString);
    machine.files.WriteWholeFile("C:\\pagefile.sys", std::string(3 * kMiB, '\0'));
    // The drive map is cleared so only these letters exist. The two fixed drives total 40000 +
    // 80000 = 120000 MB, which divided by 1024 is 117.2 and is shown as "117 Gb". Their per-drive
    // figures make up the hint.
    auto& drives = machine.machine_info.drives;
    drives.clear();
    drives['A'].type = drive_type::kRemovable;
    drives['A'].has_volume = false;
    drives['C'] = {drive_type::kFixed,
                   true,
                   {"System", "NTFS"},
                   true,
                   int64_t{40000} * static_cast<int64_t>(kMiB),
                   int64_t{12000} * 1048576};
    drives['D'] = {drive_type::kFixed,    true, {"Data", "FAT32"}, true, int64_t{80000} * 1048576,
                   int64_t{500} * 1048576};
    drives['E'].type = drive_type::kCdRom;
    drives['Z'].type = drive_type::kRemote;
    // Both device names go into the video hint, separated by "\r".
    machine.machine_info.display_devices = {"RADEON 9600 SERIES", "RADEON 9600 SERIES Secondary"};
    // 511 MiB free of 1023 MiB is 49.95 % and is shown as 49 %. The used 512 MiB is shown as 51 %,
    // so the two shares add up to 100.
    machine.physical_memory.total_bytes = 1023 * kMiB;
    machine.physical_memory.available_bytes = 511 * kMiB;
    machine.processor.system_time = 1000000;
    machine.processor.idle_time = 400000;
  }

  // One sample is shared by every window a test opens, so a later opening can measure against an
  // earlier one.
  CpuUsageSample sample_;
};

TEST_F(SystemInfoWindowTest, ShowFormFillsEveryPage) {
  TForm2 form(ui);
  form.usage_sample = &sample_;
  bool timer_running = false;
  // Runs while the modal window is up, recording whether the refresh timer had been started by
  // then.
  binding.WhenShown("TForm2", [&](vcl::Form&) {
    timer_running = binding.running_timers().count(&form.Timer) != 0;
  });
  form.ShowModal();

  EXPECT_EQ("System Information", form.ActionLabel.caption());
  EXPECT_EQ("TRELLIUM-PC CORP.EXAMPLE", form.Page1Label1b.caption());
  EXPECT_EQ("Administrator", form.Page1Label2b.caption());
  EXPECT_EQ(
      "Administrator - Built-in account for administering the computer/domain\r"
      "Guest - Built-in account for guest access to the computer/domain",
      form.Page1Label2b.hint());
  EXPECT_EQ("PTLTD - 6040000, 06/23/99", form.Page1Label3b.caption());
  EXPECT_EQ("MICROSOFT WINDOWS XP, biuld Unknown", form.Page1Label4b.caption());

  EXPECT_EQ("117 Gb", form.Page2Label1b.caption());
  EXPECT_EQ("A, CD, E, Z", form.Page2Label2b.caption());
  EXPECT_EQ("C: (System) NTFS 40000 Mb 12000 Mb free\rD: (Data) FAT32 80000 Mb 500 Mb free",
            form.Page2Label2b.hint());
  EXPECT_EQ("RADEON 9600", form.Page2Label3b.caption());
  EXPECT_EQ("RADEON 9600 SERIES\rRADEON 9600 SERIES Secondary", form.Page2Label3b.hint());
  EXPECT_EQ("Standart monitor, 1024x768, 32 bit", form.Page2Label4b.caption());

  EXPECT_EQ("Intel(R) Pentium(R) 4 CPU 2.40GHz", form.Page3Label1b.caption());
  EXPECT_EQ("GenuineIntel   F:15; M:2; S:9", form.Page3Label2b.caption());
  EXPECT_EQ("MMX/SSE", form.Page3Label3b.caption());
  EXPECT_EQ("2402 MHz", form.Page3Label4b1.caption());
  // The first reading has no earlier sample to compare with, so it shows 0.
  EXPECT_EQ(" Usage 0 %", form.Page3Label4b2.caption());  // the first reading

  EXPECT_EQ("1023 Mb (100 %)", form.Page4Label1b.caption());
  EXPECT_EQ("511 Mb (49%)", form.Page4Label2b.caption());
  EXPECT_EQ("512 Mb (51%)", form.Page4Label3b.caption());
  EXPECT_EQ("C:\\pagefile.sys  (3 Mb, 0 pages)", form.Page4Label4b.caption());

  EXPECT_EQ(0, form.PageControl.active_page_index());
  EXPECT_TRUE(timer_running);
  EXPECT_EQ(2000, form.Timer.interval());
  // The timer was running while the window was shown and is stopped once it closes.
  EXPECT_FALSE(form.Timer.enabled());  // stopped when the window closed
  EXPECT_GE(binding.repaint_count(), 1);
}

TEST_F(SystemInfoWindowTest, WindowPaintsBeforeTheProcessorIsAsked) {
  TForm2 form(ui);
  form.usage_sample = &sample_;
  // The counter is reset so only processor queries made by this window count.
  machine.processor.cpuid_calls = 0;
  int repaints = -1;
  int cpuid_calls = -1;
  std::string frequency = "?";
  std::string monitor;
  // The first pending-message run of ShowForm comes before the one-second measurement.
  binding.AtPump(1, [&] {
    repaints = binding.repaint_count();
    cpuid_calls = machine.processor.cpuid_calls;
    frequency = form.Page3Label4b1.caption();
    monitor = form.Page2Label4b.caption();
  });
  form.ShowModal();
  EXPECT_GE(repaints, 1);
  EXPECT_EQ(0, cpuid_calls);
  EXPECT_EQ("", frequency);
  EXPECT_EQ("Standart monitor, 1024x768, 32 bit", monitor);
}

TEST_F(SystemInfoWindowTest, TimerRefreshesUsageAndMemory) {
  TForm2 form(ui);
  form.usage_sample = &sample_;
  binding.WhenShown("TForm2", [&](vcl::Form&) {
    machine.processor.system_time = 3000000;
    machine.processor.idle_time = 900000;  // idle a quarter of the time
    machine.physical_memory.available_bytes = 256 * kMiB;
    // A tick takes a new reading against the sample left at opening. Memory goes from 256 MiB free
    // of 1023 (25.0 %) to 767 MiB used, shown as 75 %.
    binding.Tick(form.Timer);
    EXPECT_EQ(" Usage 76 %", form.Page3Label4b2.caption());  // 75.5 rounds to the even 76
    EXPECT_EQ("256 Mb (25%)", form.Page4Label2b.caption());
    EXPECT_EQ("767 Mb (75%)", form.Page4Label3b.caption());
    // When the idle-time query reports a failing status, the usage reading is 0.
    machine.processor.idle_time_status = static_cast<long>(0xC0000001);
    binding.Tick(form.Timer);
    EXPECT_EQ(" Usage 0 %", form.Page3Label4b2.caption());
  });
  form.ShowModal();
}

// The first window leaves its sample in sample_. The second window's first reading is measured
// against it, so it is not the usual 0 of a first reading.
TEST_F(SystemInfoWindowTest, UsageContinuesFromThePreviousOpening) {
  {
    TForm2 first(ui);
    first.usage_sample = &sample_;
    first.ShowModal();
  }
  machine.processor.system_time = 2000000;
  machine.processor.idle_time = 900000;
  TForm2 second(ui);
  second.usage_sample = &sample_;
  second.ShowModal();
  EXPECT_EQ(" Usage 50 %", second.Page3Label4b2.caption());
}

TEST_F(SystemInfoWindowTest, TabsArePaintedInTheBackgroundColourWithCentredCaptions) {
  TForm2 form(ui);
  vcl::RecordingCanvas canvas;
  // The rectangle holds left 74, top 0, width 74 and height 20. The caption is centred at x = 74 +
  // 74/2 − text width/2 and y = 20/2 − text height/2.
  const vcl::Rect tab{74, 0, 74, 20};
  // Draws only the tab at index 1, whose caption is "Devices", filling it with the window's
  // background colour.
  form.DrawPages(canvas, 1, tab, false);
  ASSERT_EQ(1u, canvas.fills.size());
  EXPECT_EQ(vcl::Rgb(0xEE, 0xF5, 0xF7), canvas.fills[0].color);
  EXPECT_EQ(74, canvas.fills[0].rect.left);
  EXPECT_EQ(74, canvas.fills[0].rect.width);
  ASSERT_EQ(1u, canvas.texts.size());
  EXPECT_EQ("Devices", canvas.texts[0].text);
  const vcl::Size size = canvas.TextExtent("Devices");
  EXPECT_EQ(74 + 37 - size.width / 2, canvas.texts[0].at.x);
  EXPECT_EQ(10 - size.height / 2, canvas.texts[0].at.y);
  EXPECT_TRUE(form.PageControl.owner_draw());
  EXPECT_EQ(74, form.PageControl.tab_width());
  EXPECT_EQ(4u, form.PageControl.pages().size());
  EXPECT_EQ("Memory", form.Page4.caption());
}

TEST_F(SystemInfoWindowTest, DragStripAboveTheFirstHintLeftOfTheMinimisePicture) {
  TForm2 form(ui);
  // The drag strip's bottom line is the top of the first hint. Its right limit is 8 pixels left of
  // the minimise picture, which sits at 440, giving 432.
  EXPECT_EQ(form.ActionHint1.top(), form.DragLineY());
  EXPECT_EQ(form.SystemButton1A.left() - 8, form.DragLimitX());
  EXPECT_EQ(440, form.SystemButton1A.left());
}

TEST_F(SystemInfoWindowTest, PicturesCloseAndMinimise) {
  TForm2 form(ui);
  form.usage_sample = &sample_;
  binding.WhenShown("TForm2", [&](vcl::Form&) {
    // The minimise picture is clicked first, then the close picture.
    vcl::user::Click(form.SystemButton1A);
    vcl::user::Click(form.SystemButton2A);
  });
  form.ShowModal();
  EXPECT_EQ(1, binding.minimize_count());
  // The close picture ended the window itself, so the binding did not have to close it.
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
  EXPECT_EQ("Minimize", form.SystemButton1A.hint());
  EXPECT_EQ("Close", form.Button1Label.caption());
}

}  // namespace
}  // namespace trellium
