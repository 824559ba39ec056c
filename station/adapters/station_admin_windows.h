#pragma once
// The administration windows the main window's commands open
// (mainwindow/services/admin_windows.h): the settings window with the windows it opens
// (station/adapters/station_settings_hooks.h), the event log (admin/form_log.h), kept
// from its first use until this adapter goes, the printouts and the about box. Main
// thread.

#include <functional>

#include "admin/rom_image.h"
#include "mainwindow/services/admin_windows.h"

namespace zento {

class TEmail_Notices;

// What the settings window asks of the main window while it is open; each may be empty.
struct TSettings_Main_Calls {
  std::function<void()> Keep_Fias_Settings;       // TForm1::Keep_Fias_Settings
  std::function<void(int auto_secs)> Lower_Countdown;  // the login's log-out countdown
  std::function<void()> Redraw_Title_Row;         // the room grid's row 0
  std::function<TEmail_Notices*()> Notices;       // the statistics page's mail; null: none
};

class TStation_Admin_Windows final : public TAdminWindowsService {
 public:
  TStation_Admin_Windows() = default;
  ~TStation_Admin_Windows() override;
  TStation_Admin_Windows(const TStation_Admin_Windows&) = delete;
  TStation_Admin_Windows& operator=(const TStation_Admin_Windows&) = delete;

  TSettings_Form_Result Show_Settings_Form(QWidget* owner, const QRect& rect) override;
  void Show_Log_Form() override;
  void Show_Printouts_Form() override;
  void Show_About_Box() override;

  // The controller firmware read by the settings window, kept while this adapter lives.
  TRom_Image_Holder& Rom_Image() { return rom_image_; }

  // Set by the station form once its window exists.
  TSettings_Main_Calls Main_Calls;

 private:
  TRom_Image_Holder rom_image_;
};

}  // namespace zento
