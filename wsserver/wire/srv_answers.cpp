/*
 * Turns answer structs into server records and back. An encoder passes a record code, a field
 * table and the struct to Srv_Encode; the matching decoder passes the same table to Srv_Decode, so
 * both directions follow one layout. Room lists go beside the table, through a member pointer and
 * a list description, and output names are put in entry by entry after the record's own fields.
 * The functions work on their arguments and on constants alone, so they need no order of calls.
 */
#include "wsserver/wire/srv_answers.h"

#include "wsserver/wire/srv_codec.h"
#include "wsserver/wire/wire_lists.h"

namespace zento {

// The tables are checked while compiling: one that fails Srv_Layout_Sound stops the build, so a
// bad edit to a layout never reaches a running station.
static_assert(Srv_Layout_Sound(Terminal_MAC_Fields));
static_assert(Srv_Layout_Sound(Card_Serial_Fields));
static_assert(Srv_Layout_Sound(Key_Write_Result_Fields));
static_assert(Srv_Layout_Sound(Cust_Check_In_Fields));
static_assert(Srv_Layout_Sound(Room_Details_Fields));
static_assert(Srv_Layout_Sound(Room_Message_Fields));
static_assert(Srv_Layout_Sound(Slot_Owners_Fields));
static_assert(Srv_Layout_Sound(Rights_Row_Fields));
static_assert(Srv_Layout_Sound(Move_Result_Fields));
static_assert(Srv_Layout_Sound(Delete_Result_Fields));
static_assert(Srv_Layout_Sound(New_Version_Fields));
static_assert(Srv_Layout_Sound(Staff_Save_Result_Fields));
static_assert(Srv_Layout_Sound(Staff_Action_Result_Fields));
static_assert(Srv_Layout_Sound(Staff_Key_Result_Fields));
static_assert(Srv_Layout_Sound(Key_Job_Fields));
static_assert(Srv_Layout_Sound(Device_Answer_End_Fields));
static_assert(Srv_Layout_Sound(Message_Box_Fields));
// The list of rooms is not part of the field table, so its end is compared with the record size
// separately. Ending exactly at Srv_Rec_Size is allowed.
static_assert(Srv_Layout_Sound(Staff_Net_Key_Rooms_Fields) &&
              Net_Key_Room_AAs.End() <= Srv_Rec_Size);
static_assert(Srv_Layout_Sound(Linked_Rooms_Fields) && Linked_Room_AAs.End() <= Srv_Rec_Size);
// This table describes one entry that is repeated through the record, so the check also needs the
// place of the first entry, the size of one and how many there are.
static_assert(Entries_Sound(Output_Name_Entry_Fields, Output_Name_Entries_At, Output_Name_Entry_Size,
                            Output_Names_Per_Record));

// The record code goes in only on this side. The decoder below is not given SRV_TERMINAL_MAC, so
// the caller must have chosen it by the record's code; the other pairs here work the same way.
TSrv_Rec Encode_Srv_Terminal_MAC(const TSrv_Terminal_MAC& value) {
  return Srv_Encode(SRV_TERMINAL_MAC, Terminal_MAC_Fields, value);
}
TSrv_Terminal_MAC Decode_Srv_Terminal_MAC(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Terminal_MAC>(rec, Terminal_MAC_Fields);
}

TSrv_Rec Encode_Srv_Card_Serial(const TSrv_Card_Serial& value) {
  return Srv_Encode(SRV_CARD_SERIAL, Card_Serial_Fields, value);
}
TSrv_Card_Serial Decode_Srv_Card_Serial(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Card_Serial>(rec, Card_Serial_Fields);
}

TSrv_Rec Encode_Srv_Key_Write_Result(const TSrv_Key_Write_Result& value) {
  return Srv_Encode(SRV_KEY_WRITE_RESULT, Key_Write_Result_Fields, value);
}
TSrv_Key_Write_Result Decode_Srv_Key_Write_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Key_Write_Result>(rec, Key_Write_Result_Fields);
}

TSrv_Rec Encode_Srv_Cust_Check_In(const TSrv_Cust_Check_In& value) {
  return Srv_Encode(SRV_CUST_CHECK_IN, Cust_Check_In_Fields, value);
}
TSrv_Cust_Check_In Decode_Srv_Cust_Check_In(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Cust_Check_In>(rec, Cust_Check_In_Fields);
}

TSrv_Rec Encode_Srv_Room_Details(const TRoom_Details& value) {
  return Srv_Encode(SRV_ROOM_DETAILS, Room_Details_Fields, value);
}
TRoom_Details Decode_Srv_Room_Details(const TSrv_Rec& rec) {
  return Srv_Decode<TRoom_Details>(rec, Room_Details_Fields);
}

TSrv_Rec Encode_Srv_Room_Message(const TSrv_Room_Message& value) {
  return Srv_Encode(SRV_ROOM_MESSAGE, Room_Message_Fields, value);
}
TSrv_Room_Message Decode_Srv_Room_Message(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Room_Message>(rec, Room_Message_Fields);
}

// Works on a copy because the caller's struct is const and must keep its values. For example, if
// Owned[2] is false while Staff_AA[2] is 17, the record gets 0 there and an empty name, and the
// caller still has 17. Decoding the record therefore need not give back an equal struct.
TSrv_Rec Encode_Srv_Slot_Owners(const TSrv_Slot_Owners& value) {
  // A slot without an owner carries nothing but its flag.
  TSrv_Slot_Owners sent = value;
  // Owned, Name, KIND and Staff_AA are parallel: index i is the same slot in each, so the other
  // three must be at least as long as Owned.
  for (std::size_t i = 0; i < sent.Owned.size(); ++i)
    if (!sent.Owned[i]) {
      sent.Name[i].clear();
      sent.KIND[i] = 0;
      sent.Staff_AA[i] = 0;
    }
  // It must be the cleaned copy that is encoded; passing value would send the leftovers of slots
  // without an owner.
  return Srv_Encode(SRV_SLOT_OWNERS, Slot_Owners_Fields, sent);
}
// Does no clearing of its own, unlike Decode_Srv_Output_Names, so look at Owned[i] before using
// the slot's name, kind or staff AA.
TSrv_Slot_Owners Decode_Srv_Slot_Owners(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Slot_Owners>(rec, Slot_Owners_Fields);
}

TSrv_Rec Encode_Srv_Rights_Row(const TRights_Row& value) {
  return Srv_Encode(SRV_RIGHTS_ROW, Rights_Row_Fields, value);
}
TRights_Row Decode_Srv_Rights_Row(const TSrv_Rec& rec) { return Srv_Decode<TRights_Row>(rec, Rights_Row_Fields); }

TSrv_Rec Encode_Srv_Move_Result(const TSrv_Move_Result& value) {
  return Srv_Encode(SRV_MOVE_RESULT, Move_Result_Fields, value);
}
TSrv_Move_Result Decode_Srv_Move_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Move_Result>(rec, Move_Result_Fields);
}

TSrv_Rec Encode_Srv_Delete_Result(const TSrv_Delete_Result& value) {
  return Srv_Encode(SRV_DELETE_RESULT, Delete_Result_Fields, value);
}
TSrv_Delete_Result Decode_Srv_Delete_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Delete_Result>(rec, Delete_Result_Fields);
}

TSrv_Rec Encode_Srv_New_Version(const TSrv_New_Version& value) {
  return Srv_Encode(SRV_NEW_VERSION, New_Version_Fields, value);
}
TSrv_New_Version Decode_Srv_New_Version(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_New_Version>(rec, New_Version_Fields);
}

TSrv_Rec Encode_Srv_Staff_Save_Result(const TSrv_Staff_Save_Result& value) {
  return Srv_Encode(SRV_STAFF_SAVE_RESULT, Staff_Save_Result_Fields, value);
}
TSrv_Staff_Save_Result Decode_Srv_Staff_Save_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Staff_Save_Result>(rec, Staff_Save_Result_Fields);
}

TSrv_Rec Encode_Srv_Staff_Action_Result(const TSrv_Staff_Action_Result& value) {
  return Srv_Encode(SRV_STAFF_ACTION_RESULT, Staff_Action_Result_Fields, value);
}
TSrv_Staff_Action_Result Decode_Srv_Staff_Action_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Staff_Action_Result>(rec, Staff_Action_Result_Fields);
}

TSrv_Rec Encode_Srv_Staff_Key_Result(const TSrv_Staff_Key_Result& value) {
  return Srv_Encode(SRV_STAFF_KEY_RESULT, Staff_Key_Result_Fields, value);
}
TSrv_Staff_Key_Result Decode_Srv_Staff_Key_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Staff_Key_Result>(rec, Staff_Key_Result_Fields);
}

TSrv_Rec Encode_Srv_Key_Job(const TSrv_Key_Job& value) { return Srv_Encode(SRV_KEY_JOB, Key_Job_Fields, value); }
TSrv_Key_Job Decode_Srv_Key_Job(const TSrv_Rec& rec) { return Srv_Decode<TSrv_Key_Job>(rec, Key_Job_Fields); }

TSrv_Rec Encode_Srv_Device_Answer_End(const TSrv_Device_Answer_End& value) {
  return Srv_Encode(SRV_DEVICE_ANSWER_END, Device_Answer_End_Fields, value);
}
TSrv_Device_Answer_End Decode_Srv_Device_Answer_End(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Device_Answer_End>(rec, Device_Answer_End_Fields);
}

TSrv_Rec Encode_Srv_Message_Box(const TSrv_Message_Box& value) {
  return Srv_Encode(SRV_MESSAGE_BOX, Message_Box_Fields, value);
}
TSrv_Message_Box Decode_Srv_Message_Box(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Message_Box>(rec, Message_Box_Fields);
}

// Room_AAs is handed over by member pointer, with Net_Key_Room_AAs saying where the list lies; the
// table covers the other fields.
TSrv_Rec Encode_Srv_Staff_Net_Key_Rooms(const TSrv_Staff_Net_Key_Rooms& rooms) {
  return Srv_Encode(SRV_STAFF_NET_KEY_ROOMS, Staff_Net_Key_Rooms_Fields, rooms, &TSrv_Staff_Net_Key_Rooms::Room_AAs,
                    Net_Key_Room_AAs);
}

// Needs the same member pointer and list description as the encoder, or the rooms would not be
// read back.
TSrv_Staff_Net_Key_Rooms Decode_Srv_Staff_Net_Key_Rooms(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Staff_Net_Key_Rooms>(rec, Staff_Net_Key_Rooms_Fields, &TSrv_Staff_Net_Key_Rooms::Room_AAs,
                                              Net_Key_Room_AAs);
}

// Two steps in a fixed order: Srv_Encode makes the record with its code and own fields, then the
// entries are put into that same record.
TSrv_Rec Encode_Srv_Output_Names(const TSrv_Output_Names& names) {
  TSrv_Rec rec = Srv_Encode(SRV_OUTPUT_NAMES, Output_Names_Fields, names);
  // An entry's index is its place in the record, so unnamed ones are written too and not skipped.
  // With only entries 0 and 2 named, entry 2 still goes to place 2, and entry 1 goes out with its
  // flag off and no text.
  for (std::size_t i = 0; i < names.Names.size(); ++i) {
    TOutput_Name_Entry entry = names.Names[i];
    if (!entry.Named) entry.Name.clear();
    // The place and size are the ones checked at the top of the file for Output_Names_Per_Record
    // entries, so Names must not hold more than that.
    Put_Srv_Entry(rec, Output_Name_Entries_At, Output_Name_Entry_Size, i, Output_Name_Entry_Fields, entry);
  }
  return rec;
}

// Mirrors the encoder: the record's own fields first, then each entry by its index. The second
// step fills Names, so the result is complete only after the loop.
TSrv_Output_Names Decode_Srv_Output_Names(const TSrv_Rec& rec) {
  TSrv_Output_Names names = Srv_Decode<TSrv_Output_Names>(rec, Output_Names_Fields);
  for (std::size_t i = 0; i < names.Names.size(); ++i) {
    // The whole entry is replaced by what the record holds. If its flag is off, only the text is
    // dropped afterwards; anything else in the entry stays as read.
    names.Names[i] = Get_Srv_Entry<TOutput_Name_Entry>(rec, Output_Name_Entries_At, Output_Name_Entry_Size, i,
                                                       Output_Name_Entry_Fields);
    // A name without its flag may be an earlier record's: it does not count.
    if (!names.Names[i].Named) names.Names[i].Name.clear();
  }
  return names;
}

// Built like the staff net key rooms, but with its own table and list description; the two lists
// are checked against the record size separately.
TSrv_Rec Encode_Srv_Linked_Rooms(const TSrv_Linked_Rooms& rooms) {
  return Srv_Encode(SRV_LINKED_ROOMS, Linked_Rooms_Fields, rooms, &TSrv_Linked_Rooms::Room_AAs, Linked_Room_AAs);
}

TSrv_Linked_Rooms Decode_Srv_Linked_Rooms(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Linked_Rooms>(rec, Linked_Rooms_Fields, &TSrv_Linked_Rooms::Room_AAs, Linked_Room_AAs);
}

// This answer is only encoded here; it has no decoder beside it.
TSrv_Rec Encode_Srv_Hello_Refused(const TSrv_Hello_Refused& refused) {
  return Srv_Encode(SRV_HELLO_REFUSED, Hello_Refused_Fields, refused);
}

}  // namespace zento
