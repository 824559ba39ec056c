#pragma once
// What the staff member editor decides, over plain values: its texts in the language,
// which rows and boxes it shows for a new member or for one it edits, the cleaning of the
// typed names, the number check on "Save" with its message, and what a save hands the
// staff routines. The window is form_ypallilos.h.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "people/staff_rules.h"

namespace zento {

constexpr int Staff_Number_Min = 1;
constexpr int Staff_Number_Max = 999;
constexpr int Staff_Surname_Max = 35;
constexpr int Staff_Name_Max = 25;

// The member as the editor reads him.
struct TYpallilos_Member {
  int32_t AA = 0;
  QString SURNAME;
  QString NAME;
  uint8_t KIND = 0;
  uint8_t IS_SUPERVISOR = 0;
  int32_t KEY1 = 0;
  int32_t PROSBASI = 0;
};

struct TYpallilos_Texts {
  QString Caption;       // "Staff member data"
  QString Code;          // "Code"
  QString Range_Hint;    // "1..999"
  QString Surname;
  QString Name;
  QString Supervisor;
  QString Facilities;
  QString Access;
  QString Save;          // entry 107
  QString Close;         // "[Esc] " + entry 108
  std::array<QString, 3> Kinds;  // entries 17, 18, 117
};
TYpallilos_Texts Ypallilos_Texts(int language);

// What the editor shows when it opens.
struct TYpallilos_View {
  bool Editing = false;
  int Number = 0;
  QString Surname;
  QString Name;
  bool Number_Enabled = true;  // a member with a network key keeps his number
  bool Kind_Visible = false;
  int Kind_Index = 0;          // 0 cleaner, 1 maintainer, 2 other
  bool Supervisor_Visible = false;
  bool Supervisor_Checked = false;
  QList<int> Facility_Pictures;  // the facility pictures' indexes, in the order shown
  TStaff_Access_Text Access;     // empty: no access row
};
// member: the one edited, none for a new one (kind 1..3 preselected, the kind choice
// shown with offer_kind, the number offered next_number). main_door and access_names:
// the names of flags 25 and 26..30.
TYpallilos_View Ypallilos_View(const std::optional<TYpallilos_Member>& member, bool offer_kind, int kind,
                               int next_number, const QString& main_door, const std::array<QString, 5>& access_names);

// The supervisor box belongs to cleaners only (kind choice 0).
constexpr bool Supervisor_For_Kind_Index(int index) { return index == 0; }
// Kind choice 0, 1, 2 is kind 1, 2, 3.
constexpr uint8_t Kind_Of_Index(int index) { return static_cast<uint8_t>(index < 0 || index > 2 ? 3 : index + 1); }
// A typed name as stored: capitals, trimmed, cut to max.
QString Ypallilos_Clean_Name(const QString& text, int max);

// The number check of "Save". holder: the member with the entered number other than the
// one edited, none when the number is free or his own.
struct TYpallilos_Check {
  bool Ok = false;
  QString Message;
  QString Caption;
};
TYpallilos_Check Ypallilos_Check(bool db_connected, const std::optional<TYpallilos_Member>& holder, int language);

// Message 1638 closes the editor unsaved when it names the member edited.
constexpr bool Ypallilos_Closes_On_Sync(uintptr_t staff_aa, bool editing, int32_t edited_aa) {
  return editing && static_cast<intptr_t>(staff_aa) == edited_aa;
}

}  // namespace zento
