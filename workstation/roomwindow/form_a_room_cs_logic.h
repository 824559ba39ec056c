#pragma once
// What the workstation's room window decides over plain values: the station's rules of
// the room window (roomwindows/room_*_rules.h) fed with the workstation's settings, the
// values the window shows for a room and the data the station sent for it
// (cur_room_data), and the requests Save sends: the room's image in its eleven parts,
// then the rooms that take its automation settings, 22 a request.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/edits/room_image.h"
#include "platform/date_time.h"
#include "roomwindows/room_editor_rules.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// The settings the window reads: the station's options of record 3, the local grid
// settings and the operator's rights (right 3 edit room, right 41 erase keys).
struct TRoom_CS_Settings {
  bool Monitor_IO = false;
  bool Normal_IO = false;
  std::array<int, Outputs> IO_Columns{};  // the room grid's column of output n
  bool Right_Edit_Room = true;
  bool Right_Erase_Keys = true;
};
TRoom_Editor_Options Room_CS_Editor_Options(const TServer_Options& options, const TRoom_CS_Settings& settings);
TRoom_Sheet_State Room_CS_Sheet_State(const TRoom& room);

// The values of the window's controls.
struct TRoom_CS_Values {
  int32_t Number = 0;
  QString Letter;                 // the letter edit's text
  int16_t Floor = 0;
  QString Customer;
  TDateTime Arrival_Date = 0, Arrival_Time = 0;      // a date of 0: the edit is empty
  TDateTime Departure_Date = 0, Departure_Time = 0;
  bool Zesto_Show = false;        // the hotel-wide thermostat alarm
  double Zesto_Orio = 0;
  double Temp_Offset = 0;
  bool Wheelchair = false;
  int Capacity = 1;               // 1 single .. 4 quadruple
  std::array<bool, 8> Facilities{};  // key flags 1..8 (suite is flag 5)
  bool Wake_Up = false, Wake_Daily = false;
  TDateTime Wake_Date = 0, Wake_Time = 0;
  QString Wake_Message;
  bool Pms_Tick = false;          // "Controlled by PMS"
  bool Pms_Tick_Shown = false;
  bool Is_Virtual = false;
  std::array<int32_t, 2> Family{};
  QString Message;                // the incoming-customer message
  int32_t Twin_AA = 0;            // the suite partner, 0 none
  std::array<TRoom_Output_Block, Outputs> Outputs_Blocks{};
};

// The output record n (1..9) of cur_room_data as the upload's block.
TRoom_Output_Block Cur_Output_Block(const TCur_Room_Data& data, int n);
// What the station sent of the room's details (record 11), decoded.
struct TRoom_CS_Details {
  QString Firmware;
  TDateTime Last_Service = 0, Last_Cleaned = 0;
  QString Net_User, Net_Password;
  double Temp_Offset = 0;
  bool Wake_Up = false, Wake_Daily = false;
  TDateTime Wake_Time = 0;
  QString Wake_Message;
};
TRoom_CS_Details Cur_Room_Details(const TCur_Room_Data& data);

// The window's values as it opens on the room.
TRoom_CS_Values Room_CS_Values_Of(const TRoom& room, const TCur_Room_Data& data, const TRoom_Editor_Options& editor,
                                  const TServer_Options& options, TDateTime today);

// The room image Save uploads. prot_sync: the PMS link is on (the "Controlled by PMS"
// tick counts only then and while shown, else the room's own flag is kept).
TRoom_Image Room_CS_Image_Of(const TRoom& room, const TRoom_CS_Values& values, bool prot_sync, TDateTime today);

// The rooms that take the automation settings: every listed room with the all-rooms
// tick, else the ticked ones; requests of at most 22 rooms.
constexpr int Copy_Batch_Rooms = 22;
std::vector<TReq_Bytes> Copy_Automation_Requests(int32_t source_aa, const std::vector<int32_t>& rooms);

// The whole save: the image's parts, then the copies.
std::vector<TReq_Bytes> Room_CS_Save_Requests(const TRoom_Image& image, const std::vector<int32_t>& copy_rooms);

// The checks of Save over the model: a duplicate number among rooms and devices, a wake-up
// call in the past.
TRoom_Check_Result Check_Room_CS(const TRoom& room, const TRoom_CS_Values& values, TDateTime now, int language);

// The letter edit: its first character when it is 'A'..'F' (after upper-casing), else empty.
QString Room_CS_Letter_Text(uint8_t rletter);

// The header's labels.
QString Room_CS_Address_Text(const TRoom& room);
QString Room_CS_Version_Text(const TRoom& room, const QString& firmware);
QString Room_CS_Date_Label(const QString& caption, TDateTime when);

}  // namespace zento::ws
