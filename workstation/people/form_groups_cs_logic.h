#pragma once
// The workstation's arriving groups window over plain values: the answer texts of a move
// (message 1614), the group move as steps with the 200 ms pauses between them, the checks
// of a one-customer move, the delete and erase requests and the window's texts. The order
// of the tree and the items' states are the station's rules (people/group_rules.h). Main
// thread.

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "people/group_window_texts.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

// The data of one line of the tree.
struct TGroup_Line {
  bool Is_Customer = false;
  int32_t AA = 0;
  int32_t GROUP_AA = 0;
  double HMERA_IN = 0, HMERA_OUT = 0;
  QString ONOMA;
  double ORA_IN = 0, ORA_OUT = 0;
  bool IS_AUTO_PMS = false;
  int32_t ATOMA = 0;
  int32_t ROOM_AA = 0;
  QString Room_Label = QStringLiteral(" ");
  bool Room_Rented = false;
  std::array<int32_t, 7> KEYS{};
  int32_t PMS_AA = 0;
  std::array<int16_t, 7> Key_Codes{};
  bool IS_SHARE = false;
  bool ON_HOLD = false;
};

// Msg_Label1's text of an answer code 0..8 (empty outside) and whether it shows on red.
QString Groups_Answer_Text(int32_t code, int language);
QString Groups_Connection_Lost_Text(int language);
QString Groups_Select_Group_Text(int language);
QString Groups_Move_Question(const QString& group_name, int language);
QString Groups_Access_Denied_Text(int language);
QString Groups_Error_Caption(int language);
QString Groups_Auto_Group_Text(int language);      // a group of AA 0
QString Groups_Auto_PMS_Group_Text(int language);  // the PMS's day group
QString Groups_Not_Movable_Text(int language);     // customers of the group of AA 0
QString Groups_Room_Should_Be_Clean_Text(int language);
QString Groups_Room_Is_PMS_Text(int language);
QString Groups_Delete_Group_Question(int language);
QString Groups_Delete_Cust_Question(const QString& name, int language);
QString Groups_Select_Cust_Text(bool group_selected, int language);
QString Groups_Select_For_Delete_Text(int language);
QString Groups_First_Group_Text(int language);
QString Groups_Select_Group_For_Cust_Text(int language);
QString Groups_Leader_Text(int language);
QString Groups_No_Key_To_Clone_Text(int language);
QString Groups_Erase_Key_Question(int slot, const QString& name, int language);
// Why the group's list of that many customers is not printed or saved; empty when it goes on.
QString Groups_List_Refusal_Text(std::size_t customers, TGroup_List_Use use, int language);
QString Groups_Select_Group_First_Text(int language);
// A label's text without its markup (the message boxes show the answer texts plain).
QString Groups_Plain_Text(QString text);

// The group move: the checked customers with a room, in the order of the tree sorted by
// room; one request a step, a 200 ms pause after the 1st, 3rd, 5th ... request.
class TGroup_Move {
 public:
  TGroup_Move(std::vector<int32_t> customers, bool ignore_clean);
  int Count() const { return static_cast<int>(customers_.size()); }
  int Sent() const { return sent_; }
  bool Done() const { return sent_ >= Count() || stopped_; }
  // The next request; false when the move is over.
  bool Next(TArrival_Check_In_Req& request);
  // Whether a pause follows the request just taken.
  bool Pause_After() const { return sent_ % 2 == 1; }
  // A request could not be sent, the window closed or the link went: the move ends.
  void Stop() { stopped_ = true; }

 private:
  std::vector<int32_t> customers_;
  bool ignore_clean_ = false;
  int sent_ = 0;
  bool stopped_ = false;
};

// One customer's move (the pop-up): the message that stops it, empty when request 6 goes.
struct TCust_Move_Facts {
  bool Prot_Sync = false;
  int32_t PMS_AA = 0;
  bool Room_PMS = false;
  bool Room_Clean = false;  // NEED_CLEAN 0 and CLEAN_ROOM_STATUS 6
  bool Ignore_Clean = false;
};
QString Cust_Move_Refusal(const TCust_Move_Facts& facts, int language, int* icon);

// Whether the customer, sharing a room, is not the sharer with the smallest PMS_AA of it.
bool Cust_Not_Leader(const TGroup_Line& cust, const QList<TGroup_Line>& group_customers);

// The room balloon's text for a rented room (its number, customer or staff member, arrival
// and departure).
QString Room_Balloon_Text(const QString& room_text, const QString& customer, bool staff, double rented,
                          double to_free, int language);

TArrival_Group_Req Group_Delete_Request(const TGroup_Line& group);
TArrival_Cust_Req Cust_Delete_Request(const TGroup_Line& cust);
// Request 7 that empties slot n of the customer's prepared keys.
TArrival_Key_Req Cust_Erase_Key_Request(int32_t cust_aa, int slot);

}  // namespace zento::ws
