#pragma once
// What the workstation's staff list decides, over plain values: its texts in the three
// languages, the cells of a member's row, which operation a double click starts, the
// answer wait of 20 ticks, the staff notices kept while it is busy with what they do when
// applied, and the requests its operations send. The rows shown, the headings and the
// search are the station's own rules (people/staff_list_rules.h). The window is
// form_all_staff_cs.h.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/date_time.h"
#include "wsserver/wire/req_codec.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {

// The rights the list checks (the station decides again).
enum : int { Right_Staff_Edit = 19, Right_Staff_New = 20, Right_Staff_Delete = 21, Right_Staff_Access = 22 };

constexpr int Staff_CS_Columns = 9;
enum : int {
  Staff_CS_Code = 0,
  Staff_CS_Name = 1,
  Staff_CS_Kind = 2,
  Staff_CS_Key = 3,
  Staff_CS_From = 4,
  Staff_CS_To = 5,
  Staff_CS_Valid = 6,
  Staff_CS_Lives = 7,
  Staff_CS_Door = 8,
};
inline constexpr std::array<int, Staff_CS_Columns> Staff_CS_Widths{57, 188, 28, 30, 41, 43, 89, 60, 60};

struct TAll_Staff_CS_Texts {
  std::array<QString, Staff_CS_Columns> Titles;
  QString Empty;  // "Empty Staff list"
  QString New, Edit, Delete, Access, Access_Hint, Lives_In, And_Door, Erase_Key, Search, Arrow_Hint;
  QString No_Right_New, No_Right_Edit, No_Right_Delete, No_Right_Access;
  QString Delete_Question;  // with "%s" for the member's name
  QString Delete_Caption;
  QString Erase_Question;
  QString Not_Found;
  QString Nothing_To_Select;
  QString No_Response;
  QString Error;  // the caption of the messages
};
TAll_Staff_CS_Texts All_Staff_CS_Texts(int language);
QString Staff_CS_Question(const QString& question, const QString& name);

// A row of the grid: the texts, the kind picture (an index of the small pictures, -1
// none), the network key picture and the red validity date.
struct TStaff_CS_Row {
  std::array<QString, Staff_CS_Columns> Cells;
  int Kind_Image = -1;
  bool Key = false;
  bool Valid_Past = false;
};
// lives and door: the padded numbers of his two rooms ("" none).
TStaff_CS_Row Staff_CS_Row(const TSrv_Staff& member, const QString& lives, const QString& door, TDateTime now);
enum : int { Staff_Img_Supervisor = 32, Staff_Img_Cleaner = 2, Staff_Img_Maintainer = 3, Staff_Img_Net_Key = 28,
             Staff_Img_Sort = 10 };

// The operation of a double click or Enter on a column.
enum class TStaff_CS_Op { None, Edit, Access, Lives_In, And_Door };
constexpr TStaff_CS_Op Staff_CS_Column_Op(int col) {
  if (col >= Staff_CS_Code && col <= Staff_CS_Kind) return TStaff_CS_Op::Edit;
  if (col >= Staff_CS_Key && col <= Staff_CS_Valid) return TStaff_CS_Op::Access;
  if (col == Staff_CS_Lives) return TStaff_CS_Op::Lives_In;
  if (col == Staff_CS_Door) return TStaff_CS_Op::And_Door;
  return TStaff_CS_Op::None;
}

// Sort orders: a click on the code title sorts by code, on the name title by name; -1
// when the order stays.
enum : int { Staff_CS_By_Name = 0, Staff_CS_By_Code = 1 };
constexpr int Staff_CS_Title_Click(int order, int col) {
  if (col == Staff_CS_Code && order != Staff_CS_By_Code) return Staff_CS_By_Code;
  if (col == Staff_CS_Name && order != Staff_CS_By_Name) return Staff_CS_By_Name;
  return -1;
}

// The answer wait: 20 ticks of 100 ms. Tick() is true once, at the twentieth.
class TStaff_Answer_Wait {
 public:
  static constexpr int Steps = 20;
  void Start() { step_ = 0, running_ = true; }
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  int Step() const { return step_; }
  bool Tick();

 private:
  int step_ = 0;
  bool running_ = false;
};

// A staff notice (message 1622): 6 added, 7 updated, 8 deleted.
enum : int { Staff_Notice_Added = 6, Staff_Notice_Updated = 7, Staff_Notice_Deleted = 8 };
struct TStaff_Notice {
  int Kind = 0;
  int32_t AA = 0;
  bool operator==(const TStaff_Notice&) const = default;
};
// The indicator: RGB 64,0,0 at rest; red for a pending add, lime for an update, blue for
// a delete.
QColor Staff_Indicator_Colour(const TStaff_Notice* pending);
// What the grid does with notices applied together: every delete removes its row, and any
// add or update refills the grid once (after the removals).
struct TStaff_Notices_Effect {
  std::vector<int32_t> Remove;
  bool Refill = false;
};
TStaff_Notices_Effect Staff_Notices_Effect(const std::vector<TStaff_Notice>& notices);

// The action the list waits for an answer of.
enum class TStaff_Wait_For { Nothing, Delete, Erase_Key, Access, Lives };
// A notice ends the wait when it is about the awaited member and deletes him, or the
// awaited action was the erasing of his key.
constexpr bool Staff_Notice_Ends_Wait(TStaff_Wait_For action, int32_t awaited, const TStaff_Notice& notice) {
  return action != TStaff_Wait_For::Nothing && notice.AA == awaited &&
         (notice.Kind == Staff_Notice_Deleted || action == TStaff_Wait_For::Erase_Key);
}
// A notice worth a look: an id and a kind of 6..8.
constexpr bool Staff_Notice_Valid(const TStaff_Notice& notice) {
  return notice.AA != 0 && notice.Kind >= Staff_Notice_Added && notice.Kind <= Staff_Notice_Deleted;
}

// The requests: 17/8 deleting a member; 18/3 erasing his key and 18/4 asking for its
// rooms (his first room twice, which the station does not read); 8 asking for the
// key-slot owners of a room.
TReq_Bytes Staff_Delete_Request(const TSrv_Staff& member);
TReq_Bytes Staff_Key_Request(uint8_t sub_code, const TSrv_Staff& member);
TReq_Bytes Slot_Owners_Request(int32_t room_aa);
enum : uint8_t { Staff_Key_Erase = 3, Staff_Key_Rooms = 4 };

}  // namespace zento::ws
