#pragma once
// The workstation's window of a room's PMS customers over plain values: its caption, the
// rows of the room's sharers with their key bits, the slot debug text, the Remove request,
// and what a change notice (message 1629) and a close (1620) do to it. Main thread.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

struct TRoom;

struct TPMS_Cust_Row {
  int32_t PMS_AA = 0;
  QString PMS_NAME;
  double ARRIVE = 0;
  double LEAVE = 0;
  int32_t KEYS = 0;  // bit n-1: the room's key of slot n is the sharer's
  bool operator==(const TPMS_Cust_Row&) const = default;
};

// Bit n-1 set when the room's key id of slot n is in the list (0 for none of them).
int32_t Sharer_Key_Bits(const TRoom* room, const std::vector<int32_t>* keys);
QList<TPMS_Cust_Row> PMS_Cust_Rows(const TRoom& room);
// The row of one sharer of the room; false when the room has none with that PMS_AA.
bool PMS_Cust_Row_Of(const TRoom& room, int32_t pms_aa, TPMS_Cust_Row& row);

QString PMS_Custs_Caption(const TRoom& room, int language);
QString PMS_Custs_Column_Title(int column, int language);  // 0 PMS_AA .. 3 LEAVE
QString PMS_Custs_Remove_Caption(int language);
QString PMS_Custs_Move_Caption(int language);
QString PMS_Custs_Remove_Question(int language);
// "dd/mm/yyyy hh:nn" of a date-time; "" for 0.
QString PMS_Custs_Date_Text(double date_time);
// "#,##0;; ": the code with thousands commas, a blank for 0.
QString PMS_Custs_Code_Text(int32_t pms_aa);

// The slot debug text of the room's slots 1..7.
QString PMS_Custs_Debug_Text(const TRoom& room, const std::array<int, 7>& slot_images);

// Remove: request 15 with destination -1, only for a sharer the room still has.
bool PMS_Remove_Request(const TRoom& room, int32_t pms_aa, TMove_Req& request);

// Message 1629's block: kind, source, PMS_AA, destination.
struct TPMS_Cust_Notice {
  uint8_t Kind = 0;
  int32_t Source_AA = 0;
  int32_t PMS_AA = 0;
  int32_t Destination_AA = 0;
};
TPMS_Cust_Notice PMS_Cust_Notice_Of(const std::array<uint8_t, 13>& block);

enum class TNotice_Row { None, Refresh, Drop };
struct TNotice_Effect {
  bool Close_Move_Dialog = false;
  TNotice_Row Row = TNotice_Row::None;
};
// What the notice does for the window of the room (its AA and its twin's, a twin sharing
// the sharers); a refreshed row whose sharer is gone is dropped.
TNotice_Effect PMS_Cust_Notice_Effect(const TRoom& room, const TPMS_Cust_Notice& notice);
// Whether 1620 with this wParam closes the window.
bool PMS_Custs_Close_For(const TRoom& room, int32_t aa);

}  // namespace zento::ws
