#pragma once
// The administration windows the main window's commands open
// (mainwindow/services/admin_windows.h): the event log (admin/form_log.h), kept from its
// first use until this adapter goes, and the printouts (admin/windows/form_printout.h). The
// windows not built yet answer as the neutral
// service does. Main thread.

#include "admin/rom_image.h"
#include "mainwindow/services/admin_windows.h"

namespace zento {

class TStation_Admin_Windows final : public TAdminWindowsService {
 public:
  TStation_Admin_Windows() = default;
  ~TStation_Admin_Windows() override;
  TStation_Admin_Windows(const TStation_Admin_Windows&) = delete;
  TStation_Admin_Windows& operator=(const TStation_Admin_Windows&) = delete;

  TSettings_Form_Result Show_Settings_Form(QWidget* owner, const QRect& rect) override;
  void Show_Log_Form() override;
  void Show_Printouts_Form() override;
  void Show_About_Box() override {}

  // The controller firmware read by the settings window, kept while this adapter lives.
  TRom_Image_Holder& Rom_Image() { return rom_image_; }

 private:
  TRom_Image_Holder rom_image_;
};

}  // namespace zento
