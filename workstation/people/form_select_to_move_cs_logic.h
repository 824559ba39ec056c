#pragma once
// The workstation's move-customer dialog over plain values: the source room (the rented
// family room when the room belongs to one), the rooms it offers (the station's rules of
// people/move_room_rules.h over the facts of the model's rooms, sorted by the room lists'
// key), the title, the key slots with the moved PMS guest's keys, and what Save does.
// Main thread.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

#include "people/move_room_rules.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

struct TRoom;

// The room the customer leaves: the rented family room of `room`, else the room.
TRoom* Move_Source_Room(TRoom* room);

// An offered room with what its item draws.
struct TMove_Target_Item {
  int32_t AA = 0;
  QString Text;
  bool Twin = false;          // image 10
  bool Need_Clean = false;    // image 41
  bool Rented = false;        // image 1, only while a PMS guest moves
  bool Family_Master = false; // drawn on yellow
  bool operator==(const TMove_Target_Item&) const = default;
};
// The rooms of Rooms_List the customer (pms_aa 0) or the PMS guest may move to.
QList<TMove_Target_Item> Move_Target_Items(const TRoom& source, int32_t pms_aa);

// Label1 in the language (0 English, 1 Greek, 2 German).
QString Move_Title(const TRoom& source, int32_t pms_aa, int language);
QString Move_Keys_Label(int language);
QString Move_Not_Empty_Text(int language);
QString Move_Question(const TRoom& source, const TRoom& destination, int language);
QString Move_Error_Caption(int language);
QString Move_Save_Caption(int language);
QString Move_Close_Caption(int language);

// The images of the source's key slots 1..7 (IMG_7x12) and those underlined in red (the
// keys that leave with the PMS guest).
std::array<int, 7> Move_Key_Images(const TRoom& source);
std::array<bool, 7> Move_Marked_Keys(const TRoom& source, int32_t pms_aa);

// Save with the chosen room (0: none chosen).
enum class TMove_Save { Close, Nothing, Not_Empty, Ask, Send };
// The step before the question: close without a choice, nothing when the room is gone,
// send at once for a PMS guest, "not empty" for a rented room, else the question.
TMove_Save Move_Save_Step(int32_t destination_aa, int32_t pms_aa);
// After Yes: the rented flag is read again.
TMove_Save Move_After_Yes(int32_t destination_aa);
TMove_Req Move_Request(const TRoom& source, int32_t destination_aa, int32_t pms_aa);

}  // namespace zento::ws
