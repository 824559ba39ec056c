#pragma once
// What the PMS's guest records do to the rooms, the PMS guests and the arrival list:
// check-in (GI), guest change and room move (GC) and check-out (GO), with the rooms the
// PMS names but the station does not know. Main thread; the records come from the live
// link, whose resync bookkeeping they keep.

#include <QString>

#include <cstdint>

#include "core/frames/fias_record.h"

namespace zento {

struct TRoom;
struct TKeys_Snapshot;
class TFIAS_Client_Type;

// "FIAS_Socket: {HLevel}" + text, while "Log FIAS" is ticked.
void Fias_Tagged_Line(const QString& text);
// The record's room number with its letter ("101A").
QString Fias_Room_Text_Of(const FIAS_Rec& rec);
// GN and GF joined by a blank, cut to 30 characters.
QString Fias_Guest_Name(const FIAS_Rec& rec);

void FIAS_Check_In(TFIAS_Client_Type& link, const FIAS_Rec& rec);
void FIAS_Guest_Change(TFIAS_Client_Type& link, const FIAS_Rec& rec);
void FIAS_Check_Out(TFIAS_Client_Type& link, FIAS_Rec& rec);
// mode 1 a check-in, 3 a guest change.
void FIAS_CheckIn_Helper(TFIAS_Client_Type& link, int mode, const FIAS_Rec& rec);

// A PMS-controlled room with that number and letter and a made-up address (0x2000 and
// the guest number), saved and listed; none when it could not be saved.
TRoom* Create_PMS_Room(int32_t number, char letter, int32_t guest_number);

}  // namespace zento
