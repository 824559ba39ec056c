#pragma once
// What the arriving groups window TForm_Groups decides without widgets: its texts in the
// three languages, and whether a group or customer operation may go on for the row it
// names (the refusal's text when not).

#include <QString>

#include "core/guests/arrival_rec.h"
#include "people/group_list_files.h"
#include "people/group_list_print.h"
#include "people/group_window_texts.h"

#include <cstddef>
#include <vector>

namespace zento {

struct TGroups_Texts {
  QString Caption;
  QString Col_Name, Col_Dates, Col_Persons, Col_Room, Col_Share, Col_Hold, Col_Keys;
  QString Groups_Label, Customers_Label;
  QString Group_New, Cust_New, Edit, Delete, Print, Move_To_Rooms, Info, Save_Csv, Save_Txt;
  QString Help;
  QString Error_Caption, Access_Denied, No_Data, Built_In_Group, Pms_Group, No_Group_Node, Empty_Tree,
      No_Target_Group, No_Customer, Group_Selected, Delete_Customer, No_Group_To_Delete, Delete_Group;
};
TGroups_Texts Groups_Texts(int language);

// "Customer "%s" will be erased.\rProceed?" with the name.
QString Groups_Delete_Customer_Question(const QString& name, int language);

// Why an edit of a group, a new customer of it or a customer of it is refused: the
// built-in group and a group the PMS made are not edited by hand. Empty: allowed.
QString Groups_Group_Refusal(const TArrival_Rec* group, int language);
// Why the group may not be deleted: the built-in group, and a group of the PMS while the
// PMS keeps its groups (PROT_SYNC and PROT_LOCK). Empty: allowed.
QString Groups_Group_Delete_Refusal(const TArrival_Rec& group, bool prot_sync, bool prot_lock, int language);

// The key items' texts: "Sharing: select the leader customer..." (a PMS sharer who is not
// the lowest PMS id of his room), "No key found to clone !", and the erase question
// "Erase prepared key %d of customer %s ?".
QString Groups_Sharing_Leader_Text(int language);
QString Groups_Nothing_To_Clone_Text(int language);
QString Groups_Erase_Key_Question(int slot, const QString& name, int language);

// The group move's texts: "You are not allowed to move customers of this group", "select a
// group with checked customers !", and the question "Checked customers of group %s\rare
// going to be moved in rooms.\rProceed?".
QString Groups_Move_Not_Allowed_Text(int language);
QString Groups_No_Group_To_Move_Text(int language);
QString Groups_Move_Group_Question(const QString& group_name, int language);

// The move of one customer into his room from the move popup, before the arrival routine
// is asked: the PMS and the room must agree (PROT_SYNC on), the room must be clean unless
// the clean state is ignored, and it must have room for his prepared keys. Empty: go on.
struct TSingle_Move_Facts {
  bool Prot_Sync = false;
  bool Room_Pms_Enabled = false;
  int32_t Pms_AA = 0;
  bool Ignore_Clean = false;
  bool Need_Clean = false;
  int Clean_Status = 6;
  int Prepared_Keys = 0;
  int Free_Slots = 0;
};
QString Single_Move_Refusal(const TSingle_Move_Facts& facts, int language);
// The text of a move result 1..8 (empty for 0 and for 3, which the routine never gives).
QString Move_Result_Text(int result, int language);
// The popup's title and items.
QString Move_Popup_Title(const QString& room_text, int language);
QString Move_Popup_Ignore_Text(int language);
QString Move_Popup_Clean_Text(int language);
// A text of the HTML-like markup as a message box shows it: every "<...>" dropped.
QString Without_Markup(const QString& text);

class TTemplate_Report;

// "Select a Group first !".
QString Groups_No_Group_Text(int language);
// Why the group's list of that many customers is not printed or saved ("Nothing to print
// for this group !", "Nothing to save for this group !"); empty when it goes on.
QString Groups_List_Refusal_Text(std::size_t customers, TGroup_List_Use use, int language);

// The group list printout: the template "gr_print.frf" of the folder with the values of
// people/group_list_print.h, laid out. False when the template is missing or unreadable:
// then nothing is printed or shown.
bool Prepare_Group_List(TTemplate_Report& report, const QString& folder, const QString& group_name,
                        const std::vector<TGroup_List_Row>& rows);

// --- painting and the tree's mouse
// The picture of IMG_16 at the right of a customer's Room cell while his room is let: by
// the KIND of the staff member owning the room's first owned slot (0 picture 1, 1 picture
// 32, 2 picture 31, 3 picture 33), picture 1 without one (staff_kind -1); -1 (none) while
// the room is not let.
int Groups_Occupant_Image(bool room_rented, int staff_kind);
// A customer's PMS id as column 0 shows it: "[1,501]"; empty for 0.
QString Groups_Pms_Id_Text(int32_t pms_aa);
inline constexpr int Groups_Hold_Image = 40;
// The picture of IMG_7x12 of a prepared key slot: 0 with a key id, 2 without.
constexpr int Groups_Key_Image(int32_t key_id) { return key_id != 0 ? 0 : 2; }

// The occupant balloon of a let room's Room cell (HTML-like markup).
QString Groups_Occupant_Balloon(int language, const QString& room_text, bool staff, const QString& customer_name,
                                TDateTime rented, TDateTime to_free);

// A row of the tree by its group and, for a customer, its row among the group's
// customers (-1 for the group row itself).
struct TGroups_Tree_Pos {
  int Group = -1;
  int Child = -1;
  bool operator==(const TGroups_Tree_Pos&) const = default;
};
// Where a wheel turn moves the selection (the tree's rows as the customers' counts of the
// groups in order): down from a row with children to its first child, else to the next
// sibling, else to the next sibling of its parent; up from a row with children to the last
// child of the previous sibling (nowhere when there is none), else to the previous sibling,
// else to the parent. from itself when the turn leads nowhere.
TGroups_Tree_Pos Groups_Wheel_Step(const TGroups_Tree_Pos& from, bool down, const std::vector<int>& child_counts);

}  // namespace zento
