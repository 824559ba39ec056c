#pragma once
// What the event-history panel Log_Panel of the main window decides over plain values: the
// room choice, the staff choice, the category checks (kept as GEGONOTA_CHECK), the filter
// the shown rows come from, Show, Print and Delete with their messages in the three
// languages, and the calculated columns and colours of the rows. The rows themselves are
// the history dataset (models/log_history_set.h) that the questions below open and close.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "database/log_categories.h"
#include "database/log_filter.h"
#include "platform/date_time.h"

namespace zento::ws {

// The right the delete of events needs.
constexpr int Right_Delete_Events = 17;
// The report template of the history, one of the files the station serves.
inline constexpr char History_Report_File[] = "hmerolo.frf";

// A text of the panel in the language (0 English, 1 Greek, 2 German; others read as Greek).
QString Log_Panel_Text(const char* name, int language);
// The captions of the categories in the language (9, 10 and 11 are the names of outputs
// 3, 1 and 2 of the model).
QString Log_Panel_Category_Caption(int item, int language);

// The room choice: every room and device of the model (a room's number text, a device's
// kind name before it), sorted by text, each with its room id.
struct TLog_Room_Item {
  QString Text;
  int32_t AA = 0;
};
std::vector<TLog_Room_Item> Log_Room_Items();

// Empl_Combo's items, and the staff kind each picker item lists.
enum : int { Log_Staff_Item_None = 0, Log_Staff_Item_Master = 1, Log_Staff_Item_Cleaners = 2, Log_Staff_Item_Engineers = 3 };
// The images of the data module's list drawn before "Master", "Cleaners" and "Engineers".
constexpr std::array<int, 4> Log_Staff_Item_Images = {-1, 39, 32, 31};
QString Log_Staff_Item_Text(int item, int language);

// A staff member chosen in the staff picker.
struct TLog_Staff_Pick {
  int32_t Id = 0;
  QString Surname;
  QString Name;
};

// The calculated columns of a row. GEG_STR: the name of output 1, 2 or 3 for codes 52..57,
// else the event's name (code bits 0..6).
QString Log_Event_Text(int code);
// ROOM_NAME: empty for no room; a room's number and letter; a device's name, or its kind's
// name and number.
QString Log_Room_Text(int32_t room_aa, int xport_type, const QString& customer_name, int32_t db_room_name,
                      const QString& rletter);

// The colours of a row by its event code (bits 0..6): none keeps the grid's.
struct TLog_Row_Look {
  bool Coloured = false;
  uint32_t Background = 0;  // 0x00BBGGRR, as the colour numbers are written
  uint32_t Text = 0;
};
TLog_Row_Look Log_Row_Look(int code);

class TLog_Panel_Logic {
 public:
  // --- the questions the panel asks
  // A message box (flags: icon and buttons as the message box seam counts them); answers
  // the button (6 Yes).
  std::function<int(const QString& text, const QString& caption, int flags)> Msg_Box;
  // Opens the rows of a filter (Q1) in the data column; false when the database is gone.
  std::function<bool(const TLog_Filter& filter, int data_column)> Open_Q1;
  std::function<void()> Close_Q1;
  std::function<bool()> Q1_Active;
  std::function<bool()> Q1_Empty;
  // The newest AA the open rows hold (their first row).
  std::function<int32_t()> Q1_First_AA;
  // Deletes the events of the filter up to the AA; -1 on an error.
  std::function<int64_t(const TLog_Filter& filter, int32_t max_aa)> Delete_Events;
  std::function<bool(int action_id)> Is_Action_Allowed;
  std::function<void()> Focus_From;
  // Loads and prints the report template with the open rows; false when it does not load.
  std::function<bool(const QString& file)> Print_Report;
  // R_Grid1 printed itself.
  std::function<void()> Print_Grid;
  // The staff picker for staff kind 1 (cleaners) or 2 (engineers); nullopt: cancelled.
  std::function<std::optional<TLog_Staff_Pick>(int staff_kind)> Pick_Staff;
  // The grid is shown (the history panel is open).
  std::function<bool()> Grid_Visible;
  // The program folder, where the served report template lies.
  QString Program_Folder;

  // --- the panel's state
  int Language = 0;
  uint32_t Checks = 0;  // GEGONOTA_CHECK: bit n, category n checked
  std::optional<TDateTime> From;
  std::optional<TDateTime> Until;
  QString Room_Text;  // SelectBox's text
  std::vector<TLog_Room_Item> Rooms;
  int32_t Staff_Mode = Log_Staff_None;
  int Staff_Item = Log_Staff_Item_None;
  QString Staff_Label;  // Empl_Label: "surname name" of the chosen staff member
  // The station's two data languages (record 3), and the events' text column they give
  // for the panel's language.
  uint8_t Data0_Lang = 0;
  uint8_t Data1_Lang = 1;
  int Data_Column() const;

  // Opening the history: the rooms filled, no staff member, the categories shown.
  void Open_History(std::vector<TLog_Room_Item> rooms);
  bool Categories_Shown() const { return Staff_Mode == Log_Staff_None; }
  // CheckBox1: every category but program start-stop takes its state.
  void Check_All(bool checked);
  // Show (LbSpeedButton2, Enter in MexriEdit): false when nothing was opened.
  bool Show();
  // The filter of the panel's state now, and the one the open rows came from.
  TLog_Filter Build_Filter() const;
  const TLog_Filter& Shown_Filter() const { return shown_; }
  // Empl_Combo's item chosen; Empl_Label clicked (back to the categories).
  void Staff_Item_Chosen(int item);
  void Staff_Label_Click() { Staff_Item_Chosen(Log_Staff_Item_None); }
  // The language or the data languages changed: an open query reopens in the new column.
  void Language_Changed(int language);
  void Print_Click();
  void Delete_Click();

 private:
  std::optional<int32_t> Room_Of_Text() const;
  bool Open_With(const TLog_Filter& filter);
  void Mode_Changed();
  int Item_Of_Mode() const;

  TLog_Filter shown_;
  int shown_column_ = -1;
  int staff_kind_item_ = Log_Staff_Item_None;  // the picker item of the current staff member
};

}  // namespace zento::ws
