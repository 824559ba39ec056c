/*
 * Reads an encoder's editable values out of its record, judges whether they may be saved and
 * writes them back into the same record in memory. Check_Quarlen_Save changes nothing, and
 * Apply_Quarlen_Values does not repeat its checks, so a caller has to run the check first and
 * apply only on success.
 */
#include "devicewindows/form_a_quarlen_logic.h"

#include "core/edits/room_edit.h"
#include "core/events/event_codes.h"
#include "core/events/gegonos.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/services/data_module.h"

namespace zento {

TQuarlen_Values Quarlen_Values_Of(const TRoom& device) {
  TQuarlen_Values values;
  values.Number = device.ROOM_NAME;
  values.Letter = Letter_Text(static_cast<uint8_t>(device.RLETTER));
  values.Description = device.CUSTOMER_NAME;
  values.Info = Encoder_Info_Text(IP_To_Str(device.IP()), MAC_To_Str(device.MAC_Low(), device.MAC_High()));
  return values;
}

TDevice_Save_Check Check_Quarlen_Save(const TRoom& device, const TQuarlen_Values& values, int language) {
  TDataModuleService* data = Data_Module();
  const bool connected = data != nullptr && data->Database_Ready();
  // The device's own AA is left out of the search, so saving with the number and letter unchanged
  // does not count as a clash with itself.
  const bool taken =
      Rooms_List.Find_By_Number_Except_AA(values.Number, static_cast<char>(Letter_Of_Text(values.Letter)), device.AA) !=
      nullptr;
  return Device_Save_Check(connected, taken, language, Msg_Error_Icon);
}

void Apply_Quarlen_Values(TRoom& device, const TQuarlen_Values& values, int language) {
  const uint8_t letter = Letter_Of_Text(values.Letter);
  // Must come before the assignments below: both the comparison and Old_Number_Text read the old
  // number and letter from the record.
  if (Header_Renamed(device.ROOM_NAME, static_cast<uint8_t>(device.RLETTER), values.Number, letter)) {
    auto* events = new TGegonos_List;
    events->append(New_Gegonos(device.AA, EV_ROOM_RENAMED, Old_Number_Text(device, language), QString(), QString(), 0));
    // The list is freed here only when there is no data module to hand it to.
    if (TDataModuleService* data = Data_Module()) data->Save_Gegonos_List(events);
    else Free_Gegonos_List(events);
  }
  device.ROOM_NAME = values.Number;
  device.RLETTER = static_cast<char>(letter);
  // Built from the record, so it has to follow the new number and letter.
  device.TITLE = Get_Room_Number_Str(&device);
  device.CUSTOMER_NAME = values.Description.left(30);
}

TQuarlen_Texts Quarlen_Texts(int language) {
  TQuarlen_Texts t;
  t.Caption = Text_Of_Language({"Quarlen data", "Στοιχεία QUARLEN", "Quarlen data"}, language);
  t.Number_Label = Text_Of_Language({"Device\rnumber", "Αριθμός\rσυσκευής", "Device\rnumber"}, language);
  t.Description_Label = Text_Of_Language({"Display\rLabel", "Περιγραφή\rσυσκευής", "Display\rLabel"}, language);
  t.Hint_Label = Text_Of_Language({"number 1..9999, letter A,B,C,D,E,F", "νούμερο 1..9999, γράμμα A,B,C,D,E,F",
                                   "Nummer 1..9999, Buchstabe A,B,C,D,E,F"},
                                  language);
  t.Save = Save_Caption(language);
  t.Close = Close_Caption(language);
  return t;
}

}  // namespace zento
