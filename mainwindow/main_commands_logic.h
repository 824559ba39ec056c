#pragma once
// What the main window's button bar, menus and status-bar pictures decide, without
// widgets: the operator right each command needs, the new-devices button's hint, whether
// a language item changes the language, and what a closed settings dialog restarts
// (the settings kept before it opened compared with those after).

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "core/settings.h"
#include "mainwindow/services/room_windows.h"

namespace zento {

// ===== the commands
enum class TMain_Command {
  New_Rooms,      // BTN_NEW_ROOMS
  Configure,      // CONFIGURE_BTN
  Book,           // BOOK_BTN, the event log
  Network_Setup,  // XSET_Btn
  Staff_List,     // Staff_List_Item
  Users,          // Users_TBXItem
  Encoder_Setup,  // Quarlen_Img, Hid_Img
  Terminals,      // Terminals_Img
  Printouts,      // Print_Btn
  About,          // AboutItem
};
// The right the command needs; none for the commands every operator may use.
std::optional<int> Main_Command_Right(TMain_Command command);
// The command's window is modal over the main window: the auto-logout stands still.
bool Main_Command_Is_Modal(TMain_Command command);

// The pictures of BAR_16 the command buttons show.
enum TCommand_Glyph : int {
  Glyph_New_Devices = 10,    // BTN_NEW_ROOMS
  Glyph_Settings = 11,       // CONFIGURE_BTN
  Glyph_Event_Log = 12,      // BOOK_BTN
  Glyph_Network_Setup = 13,  // XSET_Btn
  Glyph_Printouts = 14,      // Print_Btn
};

// The texts of the command buttons' hints and the menu items' captions, in the language.
enum class TCommand_Text { Book_Hint, Network_Setup_Hint, Printouts_Hint, Staff_List, Users, About };
QString Command_Text(TCommand_Text text, int language);


// The hint of BTN_NEW_ROOMS for that many newly found devices (empty for none).
QString New_Devices_Hint(int count, int language);
// What the new-devices window's result asks of the grids: any save re-sorts the rooms,
// even when the last code is 2 (the list emptied after it); a device saved refreshes the
// special rows; code 2 the room count.
struct TNew_Devices_Result_Steps {
  bool resort_and_rebuild_rows = false;
  bool room_count_labels = false;
  bool special_rows_and_key_buttons = false;
};
TNew_Devices_Result_Steps New_Devices_Result_Steps(const TNew_Rooms_Result& result);

// A language item's tag: the language to switch to, none when the tag is no language or
// the language is already the active one (then nothing is written either).
std::optional<int> Language_Item_Change(int tag, int active_language);

// ===== the settings dialog
// The settings compared once the dialog closed (TForm1.Keep_Fias_Settings and the rest).
struct TKept_Settings {
  TPort_Setting CLI_PORT;
  bool P_INS_BLUE = false, MON_IO = false, NORMAL_IO = false, P_SHOW = false;
  int16_t MOD_KIND = 0;
  uint32_t B_TIME_Ms = 0;
  // the PMS link
  bool PROT_SYNC = false;
  uint16_t FIAS_PORT = 0;
  std::array<uint8_t, 4> FIAS_IP{};  // the address FIAS_IP1..4
  bool FIAS_CKEYS = false, FIAS_DIRTY = false, FIAS_DISTU = false;
  // the other FIAS interfaces' debug flag and level
  bool FC_Debug = false;
  int FC_Debug_Level = 0;
  bool MULTI_USER = false, PU_GSSHOW = false;
  // the address options of the discovery and GPIO ports
  TPort_Setting UDP_PORT, GPI_PORT;

  bool operator==(const TKept_Settings&) const = default;
};
TKept_Settings Keep_Settings(const TSettings& settings, bool fc_debug, int fc_debug_level);
// "Connect now" made the PMS link's client while the dialog was open: its settings are
// noted as the ones before, so closing the dialog neither makes it again nor frees it.
void Note_Fias_Settings(TKept_Settings& kept, const TSettings& settings);

enum class TFias_Client_Step { None, Free, Create, Recreate };
enum class TLogin_Mode_Step { None, Log_Out, Master_Operator, Own_Events_Filter, Common_Events_Filter };

// What the station does once the dialog closed, in the order it does it.
struct TSettings_Apply_Plan {
  // --- with OK only
  bool save = false;
  bool repaint_name_column = false;  // P_SHOW
  bool set_column_counts = false;    // TEMP_SHOW and the grid's column count disagree
  bool repaint_io_columns = false;
  bool lay_out_grids = false;        // MON_IO, NORMAL_IO, MOD_KIND
  bool repaint_clean_column = false; // P_INS_BLUE
  bool daily_timer = false;          // B_TIME
  TFias_Client_Step fias_client = TFias_Client_Step::None;
  TLogin_Mode_Step login_mode = TLogin_Mode_Step::None;
  // --- whatever the dialog's result
  bool reopen_room_server = false;    // TCP_PORT or its options differ from the socket's
  bool reopen_discovery = false;      // the discovery port's options changed
  bool reopen_gpio = false;           // the GPIO port's options changed
  bool reopen_workstation_server = false;  // CLI_PORT or its options changed
  bool fc_debug_levels = false;
  bool close_ifc_db = false;          // DO_FC off
  bool free_queued_mails = false;     // EMAIL_HAS off
  bool rebuild_rows = false;          // the dialog changed the room list
};
struct TSettings_Apply_Facts {
  bool ok = false;                 // the dialog closed with OK
  bool room_list_changed = false;
  int room_grid_columns = 15;      // the room grid's column count now
  TPort_Setting room_server;       // the listening socket's port and options
  bool workstation_server = true;  // the workstation server exists
};
TSettings_Apply_Plan Plan_Settings_Apply(const TKept_Settings& before, const TKept_Settings& after,
                                         const TSettings& now, const TSettings_Apply_Facts& facts);

// The caption of the message shown when the room-controller port cannot be changed.
QString Tcp_Port_Change_Caption(int language);

// The settings dialog opens over the header cell of the room grid's column 1 while the
// grid shows with at least one room row (2 rows), else over the button bar.
bool Settings_Dialog_Over_Header_Cell(bool room_grid_visible, int room_grid_rows);
// The hint of CONFIGURE_BTN.
QString Configure_Button_Hint(int language);

}  // namespace zento
