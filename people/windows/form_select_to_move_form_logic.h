#pragma once
// What the move-to-room window decides: its texts in the language, the source room (a
// let family room instead of its member), the rooms it offers in the order of the room
// grid's titles, which of the source's key slots leave with the moved PMS guest, the look
// of a list item, and the step "Save" takes. The window is form_select_to_move_form.h.

#include <QColor>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/rooms/room_aa.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

// The open window's handle, No_Window while there is none: the room PMS customers window
// closes it by a posted WM_CLOSE when its room's guests change.
extern std::atomic<WindowHandle> Move_Room_Wnd_Handle;

struct TMove_Form_Texts {
  QString Caption;  // "Move to other room"
  QString NowIn;    // "room keys:"
  QString Save;     // entry 107
  QString Close;    // entry 108
};
TMove_Form_Texts Move_Form_Texts(int language);
// The heading with the customer's name and the source room's number text (yellow on the
// dark green band); empty for a language that has none (the design's caption stays).
QString Move_Form_Heading(int language, const QString& name, const QString& number);

// The messages of "Save", markup removed.
QString Move_Staff_Text(int language);
QString Move_PMS_In_Room_Text();
QString Move_Not_PMS_Room_Text(int language);
QString Move_Not_Empty_Text(int language);
// "Move customer and keys from room: <from> to Room: <to> ?"
QString Move_Question_Text(int language, const QString& from, const QString& to);

// The room the move starts from: the room's family room when it has a let one, else the
// room itself.
TRoom* Move_Source_Room(TRoom* room);
// The customer's name: the source's tenant, or the PMS guest's name when the source lists
// him.
QString Move_Customer_Name(const TRoom* source, int32_t pms_aa);

// One offered room as the list shows it.
struct TMove_Target {
  TRoom_AA Room;
  QString Text;
};
// The rooms of Rooms_List the source's customer (pms_aa 0) or PMS guest may move to,
// sorted as the room grid's titles (a family room before its members). Main thread.
std::vector<TMove_Target> Move_Targets(TRoom* source, int32_t pms_aa, bool prot_sync);
// The source's key slots 1..7 (index 0..6) whose key belongs to the PMS guest pms_aa;
// none for a rental or a guest without a key list.
std::array<bool, 7> Move_Guest_Key_Marks(const TRoom* source, int32_t pms_aa);

// The look of a list item: the background (invalid keeps the list's colours), the
// pictures of IMG_16 with their left edge from the item's left, and where the text starts.
struct TMove_Item_Picture {
  int Index = 0;
  int Left = 0;
};
struct TMove_Item_Look {
  QColor Background;
  QColor Text;
  std::vector<TMove_Item_Picture> Pictures;
  int Text_Left = 0;
};
TMove_Item_Look Move_Item_Look(const TRoom_AA& room, bool selected, bool moving_guest);

// What "Save" finds, in the order it checks.
struct TMove_Save_Facts {
  bool Db_Connected = true;
  bool Has_Selection = false;
  bool Target_Exists = false;
  bool Staff_Key = false;  // a staff member holds a key of the source or the target
  int32_t PMS_AA = 0;
  bool Source_Has_PMS_Guests = false;
  bool Target_Pms_Enabled = false;
  bool Target_Rented = false;
};
enum class TMove_Save {
  Db_Lost,        // the database message; the window stays
  Close_Ok,       // nothing to choose from: closes with OK, nothing moves
  Nothing,        // the chosen room is gone
  Staff_Refused,
  PMS_In_Source,
  Not_PMS_Room,
  Move_Guest,     // the PMS guest moves at once
  Not_Empty,
  Ask,            // the question, then the rented check again
};
TMove_Save Move_Save_Step(const TMove_Save_Facts& facts);

}  // namespace zento
