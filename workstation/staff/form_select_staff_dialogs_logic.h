#pragma once
// What the workstation's two dialogs of a staff member's network key decide, over plain
// values: the lines of the access dialog (the rooms and devices a key may open, in the
// room order, ticked from the rooms it opens now), the requests 19 of its save in parts
// of 24, the rooms of the lives-in dialog, the slot of the member's key there and the
// requests 18 of its choice and clearing; their texts in the three languages. The rules
// both programs share are people/staff_list_rules.h. The windows are
// form_select_staff_access_cs.h and form_select_staff_lives_cs.h.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

struct TStaff_Access_CS_Texts {
  QString Title, From, To, Valid_Till, Comment, All, Inverse, Save, Close;
};
TStaff_Access_CS_Texts Staff_Access_CS_Texts(int language);

struct TStaff_Lives_CS_Texts {
  QString Lives_In, Opens_Also, Rooms_Note, Clear, Save, Close, Select_Room, No_Space, Error;
};
TStaff_Lives_CS_Texts Staff_Lives_CS_Texts(int language);

// A room or device of the model as the access dialog sees it.
struct TAccess_Room {
  int32_t AA = 0;
  int16_t Xport_Type = 0;
  QString Number_Text;    // the room's number text
  QString Customer_Name;  // a device's own name
  bool Is_Virtual = false;
  bool Pms = false;  // PMS synchronisation on and the room under the PMS
  bool Twin = false;
};
struct TAccess_Line {
  TAccess_Room Room;
  QString Text;
  bool Checked = false;
};
// kind_names: the model's kind names 0..9.
std::vector<TAccess_Line> Access_Lines(const std::vector<TAccess_Room>& rooms, const std::array<QString, 10>& kind_names,
                                       const std::vector<int32_t>& key_rooms);
// "checked / lines"; before the list is filled "0 / ??".
QString Access_Count_Text(int checked, int lines, bool filled);

// The save: 19/1 with the member and his times ("to" 23:59 is the whole last minute), then
// the ids of the ticked lines in list order in parts of up to 24: the first part flagged
// first, a full part sent at once (flagged last when its last id came from the list's
// last line), and a closing part with the rest, ended by -1, always flagged last.
struct TAccess_Save {
  int32_t Staff_AA = 0;
  double From = 0;       // day fraction
  int To_Hour = 0;
  int To_Minute = 0;
  double Valid_Till = 0;  // a date
  std::vector<int32_t> Line_Rooms;  // every line's room id, in list order
  std::vector<bool> Line_Checked;
};
std::vector<TReq_Bytes> Access_Save_Requests(const TAccess_Save& save);

// The member's key slot (1..7) in the slot owners of record 15 (its bytes 1..259), 0 none.
int Member_Slot(const std::array<uint8_t, 259>& slot_block, int32_t staff_aa);

// The lives-in dialog's requests 18: the choice (1 first room, 5 second) and the clearing
// (2, 6), with the member, the new room (0 when clearing) and the present one.
TReq_Bytes Lives_Choose_Request(int kind, int32_t staff_aa, int32_t room_aa, int32_t present_aa);
TReq_Bytes Lives_Clear_Request(int kind, int32_t staff_aa, int32_t present_aa);

}  // namespace zento::ws
