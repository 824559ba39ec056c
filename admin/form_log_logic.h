#pragma once
// What the event log window TForm_Log decides over plain values: its texts in the three
// languages, the room box's entries and their order, the employee box, the filter of
// its state (database/log_filter.h), Show, Delete and Print with their messages, and
// the views live and archive. The queries themselves run on the window's worker; the
// questions below start them and answer for their rows.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "database/log_categories.h"
#include "database/log_filter.h"
#include "platform/date_time.h"

namespace zento {

// The right the delete and the export of events need.
constexpr int Right_Log_Delete = 17;
// The report templates of the live view and of an archive, in the program folder.
inline constexpr char Log_Report_File[] = "hmerolo.frf";
inline constexpr char Archive_Report_File[] = "hmerolo2.frf";
// The panel colours of the two views.
constexpr uint32_t Log_Live_Panel_Rgb = 0xB6A9DA;
constexpr uint32_t Log_Archive_Panel_Rgb = 0xDC6A56;

// A text of the window in the language (0 English, 1 Greek, 2 German; others Greek).
QString Log_Form_Text(const char* name, int language);
// The category captions: 9, 10 and 11 name outputs 3, 1 and 2 (io_names[1..3]).
QString Log_Form_Category(int item, int language, const std::array<QString, 10>& io_names);

// The room text of a room or device: a room (kind 0 or less) its title; a device its
// customer name when there is one, else its kind's name followed by its title.
QString Log_Room_Display_Name(int xport_type, const QString& title, const QString& customer_name,
                              const std::array<QString, 10>& kind_names);

// An entry of the room box. Number_Text: a room's number text (empty for a device).
struct TLog_Room_Entry {
  QString Text;
  QString Number_Text;
  int32_t AA = 0;
};
// The room box's order: a room by its number padded on the right with "0" to four
// characters (a longer number by its first half), a device by an empty key; keys
// without regard to case; of equal keys the longer text (a room's number, a device's
// name) first.
void Sort_Log_Room_Entries(std::vector<TLog_Room_Entry>& entries);

// A shown row as the report templates read it: the fields of its data band.
struct TLog_Report_Row {
  QString Room;   // ROOM_NAME
  QString Date;   // D (HMERA in an archive), "dd/mm/yyyy"
  QString Time;   // T (ORA), "hh:nn:ss"
  QString Event;  // GEG_STR
  QString Data;   // DATA
  int Code = 0;   // GEGONOS
  int32_t AA = 0;
};
// A "[NAME]" field of "hmerolo.frf" and "hmerolo2.frf": the row's columns by their names
// and the variable "DEF_LANGUAGE" (the interface language number); nullopt for a name of
// neither.
std::optional<QString> Log_Report_Value(const QString& name, const TLog_Report_Row& row, int language);

// Empl_Combo: "< none >", "Master", "Cleaners", "Engineers" with images 39, 32, 31.
enum : int { Log_Employee_None = 0, Log_Employee_Master = 1, Log_Employee_Cleaners = 2, Log_Employee_Engineers = 3 };
constexpr std::array<int, 4> Log_Employee_Images = {-1, 39, 32, 31};
QString Log_Employee_Item(int item);

// A member picked in the staff picker.
struct TLog_Staff_Pick {
  int32_t Id = 0;
  QString Surname;
  QString Name;
};

class TForm_Log_Logic {
 public:
  // --- the questions the window asks
  // A message box: flags as the message box seam counts them; answers the button (6 Yes).
  std::function<int(const QString& text, const QString& caption, int flags)> Msg_Box;
  std::function<bool(int32_t room_aa)> Room_Exists;
  // Starts the worker on the filter (the rows newest first in the data column); the
  // window is locked until it ends.
  std::function<void(const TLog_Filter& filter, int data_column)> Start_Query;
  // Starts the worker's delete of the filter's rows up to max_aa.
  std::function<void(const TLog_Filter& filter, int32_t max_aa)> Start_Delete;
  std::function<void()> Close_Query;
  std::function<bool()> Query_Open;
  std::function<bool()> Query_Empty;
  // The highest AA the open query has read.
  std::function<int32_t()> Max_AA_Seen;
  std::function<bool(int command)> Is_Allowed;
  std::function<void()> Focus_From;
  // Loads the template and prints the shown rows through it; false when it does not load.
  std::function<bool(const QString& file)> Print_Report;
  // The visible grid printed itself.
  std::function<void()> Print_Grid;
  // The staff picker for kind 1 (cleaners) or 2 (maintainers), the current filter the
  // member to select first; nullopt when cancelled.
  std::function<std::optional<TLog_Staff_Pick>(int kind, int32_t current)> Pick_Staff;
  QString Program_Folder;

  // --- the window's state
  int Language = 0;
  uint32_t Mask = 0;  // the checked categories, bit n category n
  std::optional<TDateTime> From;
  std::optional<TDateTime> Until;
  int32_t Room_AA = 0;  // the room box's choice, 0 none
  QString Room_Text;
  int32_t Staff_Filter = Log_Staff_None;
  int Employee_Item = Log_Employee_None;
  QString Employee_Label;
  bool Archive = false;
  bool Archive_Has_Staff_Id = false;
  int Data_Column = 0;

  // Show_Log_Form's preparation: no employee, the data column of the languages.
  void Prepare(int data0_lang, int data1_lang);
  // The employee controls, the categories and "All events" are shown.
  bool Categories_Shown() const { return Staff_Filter == Log_Staff_None; }
  bool Employee_Shown() const { return !Archive || Archive_Has_Staff_Id; }
  // The filter of the state; with report, the From-after-Until message and focus.
  TLog_Filter Build_Filter(bool report);
  // Show: false when nothing was started.
  bool Show();
  void Delete_Click();
  void Print_Click();
  // CheckBox1: every category but program start and stop takes its state.
  void All_Events(bool checked) { Mask = Log_All_Events_Mask(Mask, checked); }
  // Empl_Combo closed on item; a click on the employee label.
  void Employee_Chosen(int item);
  void Employee_Label_Click();
  // An archive was opened (its STAFF_ID column or not), or the live view restored.
  void Archive_Opened(bool has_staff_id);
  void Live_Restored();
};

}  // namespace zento
