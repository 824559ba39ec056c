/*
 * Builds the set of callbacks through which the settings window reaches the database, the other
 * windows and the room grid. Nothing is opened or saved while it is built; the work happens when
 * the window calls a hook. Hooks that use the database test dm1 at that moment, so the set can be
 * built before the data module exists and answers with a failure value or does nothing while there
 * is none.
 */
#include "station/adapters/station_settings_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "admin/windows/form_about.h"
#include "admin/windows/form_com_settings.h"
#include "admin/windows/form_email_settings.h"
#include "admin/windows/form_emails.h"
#include "admin/windows/form_internet.h"
#include "admin/windows/form_io_names.h"
#include "admin/windows/stat_form.h"
#include "admin/windows/stat_station_hooks.h"
#include "components/form_backup.h"
#include "core/routines/file_version.h"
#include "core/routines/program_folders.h"
#include "database/data_module.h"
#include "database/db_install_settings.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/room_state_reactions.h"
#include "pms/windows/form_fc_srv_settings.h"
#include "pms/windows/form_fias_settings.h"

namespace zento {

TSettings_Form_Hooks Station_Settings_Form_Hooks(TRom_Image_Holder* rom, const TSettings_Main_Calls& calls) {
  TSettings_Form_Hooks hooks;
  // The calls are copied, so the caller's struct need not outlive the hooks. One left empty stays
  // empty here.
  hooks.Keep_Fias_Settings = calls.Keep_Fias_Settings;
  hooks.Lower_Countdown = calls.Lower_Countdown;
  hooks.Redraw_Title_Row = calls.Redraw_Title_Row;
  // Only the pointer is kept: the holder must live as long as the hooks are used.
  hooks.Rom = rom;
  hooks.Save_Hotel_Code = [] { return dm1 && dm1->Save_Hotel_Code(); };
  hooks.Save_Master_Settings = [] { return dm1 && dm1->Save_Master_Settings(); };
  hooks.Choose_Rom_File = [](const QString& folder) {
    // Returns an empty string when the user cancels, so the caller has to test for it.
    return QFileDialog::getOpenFileName(nullptr, QString(), folder,
                                        QStringLiteral("Rooms rom (*.rom);;All files (*.*)"));
  };
  hooks.Db_Connected = [] { return dm1 && dm1->Database1().isAttached(); };
  hooks.Save_Multi_User = [] { return dm1 && dm1->Save_Multi_User(); };
  hooks.Set_Int_Var = [](const QString& name, int32_t value) { return dm1 && dm1->Set_Int_Var(name, value); };
  hooks.Save_Fias_Settings = [] { return dm1 && dm1->Save_FIAS_Settings(); };
  // Without a data module the answer is -1, as 0 could be taken for a result of Save_Room.
  hooks.Save_Room = [](TRoom* room) { return dm1 ? dm1->Save_Room(room) : -1; };
  hooks.Zip_Logs = [](QString& file_name) { return dm1 ? dm1->Zip_Logs(file_name) : -1; };
  hooks.Layouts_Ini = QDir(Program_Folder).filePath(QStringLiteral("Layouts.ini"));
  hooks.Program_Path = QCoreApplication::applicationFilePath();
  // The path is copied into the lambda, because hooks is a local of this function and a reference
  // to it would not last. Layouts_Ini must therefore be set before this line.
  hooks.Show_Backup = [ini = hooks.Layouts_Ini](QWidget* owner) {
    if (!dm1) return;
    // A server asks the backup service for the administrator's login; embedded needs none.
    const TDb_Admin_Login login = Db_Admin_Login(dm1->Is_Embedded(), dm1->Setup().Install);
    Show_Backup_Form(ini, dm1->Database1(), true, login.Password, login.User,
                     QStringLiteral("ZENTO_NET\n") + Version_Str(), false, owner);
  };
  // The function is copied but called only when the statistics open, so they get the notices of
  // that moment, or null when there are none.
  hooks.Show_Statistics = [notices = calls.Notices](QWidget* owner) {
    Show_Statistics(Station_Stat_Form_Hooks(notices ? notices() : nullptr), owner);
  };
  hooks.Show_Com_Settings = [](QWidget* owner) {
    // The form gets its own save function, which tests dm1 again, since the data module is needed
    // at the save and not at the opening.
    Show_Com_Settings_Form([] { return dm1 && dm1->Save_Port_Settings(); }, owner);
  };
  hooks.Show_Internet = [](QWidget* owner) { return Show_Internet_Form(owner); };
  hooks.Show_About = [] { Show_About_Box(); };
  hooks.Show_IO_Names = [](QWidget* owner, const QRect& rect) { return zento::Show_IO_Names(owner, rect); };
  hooks.Show_PLC_IO_Names = [](QWidget* owner, const QRect& rect) { zento::Show_PLC_IO_Names(owner, rect); };
  hooks.Show_Email_Settings = [](QWidget* owner, const QRect& rect) { zento::Show_Email_Settings(owner, rect); };
  hooks.Show_Email_Groups = [] { zento::Show_Email_Groups(); };
  hooks.Clean_By_DND = &Clean_By_DND;
  hooks.Show_Fias_Extra = [](QWidget* owner, const QRect& rect) { Show_Fias_Settings(owner, rect); };
  hooks.Show_Other_Fias = [](QWidget* owner, const QRect& rect) { Show_FC_Srv_Settings(owner, rect); };
  // Read at each call, so a filter changed after the hooks were made is seen.
  hooks.Floor_Filter = [] { return static_cast<int>(Floor_Filter); };
  // Room_Sort is likewise read at the call, so the grid is sorted by the order then in force.
  hooks.Sort_Grid = [] { Sort_Grid_Rooms(Room_Sort); };
  hooks.Message = [](const QString& text, const QString& caption) {
    QMessageBox::information(nullptr, caption, text);
  };
  hooks.Ask = [](const QString& question) {
    // No is the default button, so pressing Enter at once does not confirm; only an explicit Yes
    // gives true.
    return QMessageBox::question(nullptr, QString(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
  };
  return hooks;
}

}  // namespace zento
