/*
 * Routes the frames of locally attached card encoders to whoever waits for them, picks the encoder
 * icons, button states and log lines, and completes key writes to virtual rooms.
 * Hid_Frame_Received turns a HID report into a packet for DispatchEncoderPacket, which chooses the
 * receivers by command byte, open wizard and busy writer. WRITE_TO_DUMMY_Proc fills the room's key
 * slot, has it saved and then reports the outcome through Answer.
 */
#include "station/encoder_dispatch.h"

#include "core/frames/packeto.h"
#include "core/keys/key_content.h"
#include "core/keys/key_template.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "keycards/form_key_read_logic.h"
#include "keycards/form_key_write_logic.h"
#include "database/data_module.h"
#include "devicelink/encoder/encoder_log_text.h"
#include "devicelink/services/window_handles.h"
#include "keycards/key_writers.h"
#include "platform/message_ids.h"

namespace zento {

using keycards::Caller_Fias;
using keycards::Caller_Read_Wizard;
using keycards::Caller_Write_Wizard;
using keycards::Tkey_writer;

int Usb_Quarlen_Image(bool key_write_enabled, bool busy) {
  if (!key_write_enabled) return Usb_Img_Off;
  return busy ? Usb_Img_Busy : Usb_Img_Idle;
}

int Hid_Quarlen_Image(bool key_write_enabled, bool busy) {
  if (!key_write_enabled) return Hid_Img_Off;
  return busy ? Hid_Img_Busy : Hid_Img_Idle;
}

TKey_Buttons Key_Buttons_Rule(bool usb_connected, bool hid_connected, bool network_encoder_online,
                              bool special_devices) {
  return {usb_connected || hid_connected || network_encoder_online, special_devices};
}

QString Usb_Sent_Line(const QString& hex_text) { return QStringLiteral("<font color=\"red\">%1</font>").arg(hex_text); }

QString Usb_Received_Line(const QString& hex_text) {
  return QStringLiteral("<font color=\"blue\">%1</font>").arg(hex_text);
}

// The arrows are written with HTML entities because the log lines carry markup; a bare "<" before
// the dash could be read as the start of a tag.
QString Hid_Text_Line(const QString& text) { return QStringLiteral("HID -&gt; : ") + text; }

QString Hid_Data_Line(const QByteArray& bytes) {
  // The report as the frame positions it carries, so that the key bytes are masked.
  return QStringLiteral("HID &lt;- : <font color=\"blue\">%1</font>").arg(Encoder_Log_Hex(bytes));
}

// Codes 0 to 2 run backwards onto slots 3 to 1, and codes 6 to 9 run forwards onto slots 4 to 7.
// Code 1 gives slot 2 and code 8 gives slot 6; codes 3 to 5 give 0, which a caller must reject
// before using it as a slot.
int Key_Index_To_Slot(int key_index) {
  switch (key_index) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    case 6: return 4;
    case 7: return 5;
    case 8: return 6;
    case 9: return 7;
    default: return 0;
  }
}

void TEncoder_Dispatch::DispatchEncoderPacket(const TPacketo& packet, TEncoder_Transport_Kind from) {
  // Receivers get the address of the caller's packet, not a copy. This holds because SendMessage
  // returns only after the message is handled; a posted message could be read after the packet is
  // gone.
  const auto wParam = reinterpret_cast<uintptr_t>(&packet);
  const uint8_t command = packet.Get_Byte(Pos_X);
  // The busy writers of the encoder the frame came from.
  const auto local_writers = [&](auto&& each) {
    if (!writers_) return;
    for (int i = 1; i <= 2; ++i) {
      Tkey_writer* writer = writers_->Writer(i);
      if (!writer || !writer->Is_Busy()) continue;
      const keycards::TEncoder_Config& encoder = writer->Logic().Encoder();
      // Writers on a network encoder are passed over, and for the others the hid flag must match
      // the transport: a USB frame skips a writer whose hid flag is set.
      if (encoder.Network() || encoder.hid != (from == TEncoder_Transport_Kind::Hid)) continue;
      each(*writer);
    }
  };
  // The wizards' handles, published while they are shown.
  const WindowHandle Read_Wizard = keycards::Key_Read_Wizard_Window;
  const WindowHandle Write_Wizard = keycards::Key_Write_Wizard_Window;
  switch (command) {
    case 108:
      if (Read_Wizard != No_Window) SendMessage(Read_Wizard, WM_QUARLEN_ANSWER, wParam, 0);
      break;
    case 109:
      if (Read_Wizard != No_Window)
        SendMessage(Read_Wizard, WM_QUARLEN_OK, wParam, 0);
      else if (Show_Key_Card)
        Show_Key_Card(packet);
      break;
    case 110:
    case 111:
      local_writers([&](Tkey_writer& writer) {
        SendMessage(writer.handle(), command == 110 ? WM_QUARLEN_ANSWER : WM_QUARLEN_OK, wParam, 0);
      });
      break;
    case 112:
      if (Show_Key_Card) Show_Key_Card(packet);
      break;
    case 114:
      local_writers([&](Tkey_writer& writer) {
        const keycards::TKey_Writer_Logic& logic = writer.Logic();
        // The read wizard takes the frame itself, while jobs of the write wizard and of Fias get
        // it through the writer's own window. A wizard's job counts only if the window that
        // started it is the one now open, so a job left by a closed wizard gets nothing. Fias jobs
        // need no open wizard.
        if (logic.Caller_Kind() == Caller_Read_Wizard && Read_Wizard != No_Window &&
            logic.Caller_Window() == Read_Wizard) {
          SendMessage(Read_Wizard, WM_QUARLEN_OK, wParam, 0);
        } else if ((logic.Caller_Kind() == Caller_Write_Wizard && Write_Wizard != No_Window &&
                    logic.Caller_Window() == Write_Wizard) ||
                   logic.Caller_Kind() == Caller_Fias) {
          SendMessage(writer.handle(), WM_QUARLEN_OK, wParam, 0);
        }
      });
      break;
    default: break;
  }
}

void TEncoder_Dispatch::Hid_Frame_Received(const QByteArray& frame, int high) {
  TPacketo packet;
  // Byte 0 of the report is skipped. Copying ends at high - 1, at the end of the frame or at
  // Pos_W, whichever comes first: with high 5 and an 8-byte frame, positions 1 to 4 are filled.
  for (int i = 1; i < high && i < frame.size() && i <= Pos_W; ++i) packet.Set_Byte(i, static_cast<uint8_t>(frame[i]));
  DispatchEncoderPacket(packet, TEncoder_Transport_Kind::Hid);
}

namespace {

constexpr uint8_t Key_Event_Code = 59;

void Log(const QString& text) { Debug_Line(QStringLiteral("<b>WRITE_TO_DUMMY_Proc</b>:    ") + text, -1, 0); }

QString Cleared_Text(int language, int slot) {
  switch (language) {
    case 1: return QStringLiteral("Διαγράφηκε το κλειδί %1").arg(slot);
    case 2: return QStringLiteral("Schluessel %1 geloescht").arg(slot);
    default: return QStringLiteral("Key %1 cleared").arg(slot);
  }
}

// The answer to the key write: to the waiting settings window, else to the busy writers
// of that number (the room's key-request marker is then done).
void Answer(TRoom* room, int writer_number, uintptr_t result) {
  const WindowHandle settings = Window_Handles().Settings_Window();
  if (settings != No_Window) {
    PostMessage(settings, WM_XPORT_ANSWER, result, room->AA);
  } else if (writer_number >= 1 && writer_number <= 9) {
    for (WindowHandle writer : Key_Writers().Busy_Key_Writers_Numbered(writer_number))
      PostMessage(writer, WM_XPORT_ANSWER, result, room->AA);
  }
  // Reset even if nobody was told, as happens with no settings window and a writer number outside
  // 1 to 9.
  room->KEY_JOB = -1;
}

}  // namespace

void WRITE_TO_DUMMY_Proc(TRoom* room, int writer_number, const TPacketo* packet, int key_index) {
  if (!room) return;
  // A room with a real controller gets result 0 here and nothing is stored. The message for the
  // workstations is not posted, since only finish does that.
  if (!room->IS_VIRTUAL) {
    Answer(room, writer_number, 0);
    return;
  }
  Debug_Line(QStringLiteral("<b>WRITE_TO_DUMMY_Proc</b>: DO_ANSWER_WRITE_KEY <b>αρχή"), -1, 0);
  const auto finish = [&](bool stored) {
    if (room->AA != 0) {
      Answer(room, writer_number, stored ? 1 : 0);
      PostMessage(mainWindowHandle(), WM_ROOM_KEY_RESULT_TO_CLIENTS, stored ? 1 : 0, room->AA);
    }
    Debug_Line(QStringLiteral("<b>WRITE_TO_DUMMY_Proc</b>: <b>τέλος"), -1, 0);
  };
  if (!packet) {
    Log(QStringLiteral("pr not assigned"));
    Debug_Line(QStringLiteral("<b>WRITE_TO_DUMMY_Proc</b>: <b>τέλος"), -1, 0);
    return;
  }
  // The key id and the markers only: the key's content never reaches the log.
  Log(QStringLiteral("Πήρα pckt: ") + Encoder_Log_Hex(packet->Frame_Str()));
  TDataModuleService* dm = Data_Module();
  if (!DB_INIT || !dm || room->AA == 0) {
    Log(QStringLiteral("DB_INIT_OK was FALSE"));
    finish(false);
    return;
  }
  const int slot = Key_Index_To_Slot(key_index);
  // Must stop here, before the 0 is used to pick a slot of the room.
  if (slot == 0) {
    Log(QStringLiteral("Posi not in (1..7)"));
    finish(false);
    return;
  }
  Log(QStringLiteral("Found Posi=%1").arg(slot));
  const QByteArray key = packet->Get_Key_Str();
  TKeySlot& s = room->Slot(slot);
  s.PACKAGE.clear();
  room->HAS_PACKAGES = false;
  s.KEY = static_cast<int32_t>(packet->Get_Magic_Number());
  s.LOCAL = false;
  s.PKG_LOCAL = false;
  Set_Key_Slot_Flags(room, slot, packet->Get_Byte(Pos_D1 + 18), packet->Get_Byte(Pos_D1 + 19));
  // The save call is given only the room and the slot number, so the slot has to hold the new key,
  // markers and flags before it.
  dm->DB_ROOM_SAVE_KEYS(room, slot);
  // An erase is a write whose content equals Empty_Key_Content. It has been stored by the same
  // steps as any other key; from here on only the log text differs, plus an event in both data
  // languages if LOG_KEYS is set.
  if (key != Empty_Key_Content) {
    Log(QStringLiteral("Στο δωμάτιο %1 γράφτηκε το κλειδί με ID=%2 στη θέση %3")
            .arg(room->TITLE)
            .arg(packet->Get_Magic_Number())
            .arg(slot));
  } else {
    if (Settings.LOG_KEYS)
      dm->Save_Gegonos(room->AA, Key_Event_Code, Cleared_Text(Settings.DATA0_LANG, slot),
                       Cleared_Text(Settings.DATA1_LANG, slot), 0);
    Log(QStringLiteral("Στο δωμάτιο %1 σβήστηκε το κλειδί στη θέση %2").arg(room->TITLE).arg(slot));
  }
  finish(true);
}

void Set_Virtual_Room_Clean(TRoom* room) {
  if (!room || !room->IS_VIRTUAL || Is_Family_Parent(room)) return;
  room->NEED_CLEAN = false;
  room->CLEAN_ROOM_STATUS = 6;
  // Posted after both fields are set, so the main window finds the new state when it handles the
  // message.
  PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), CHANGED_DIRTY);
}

}  // namespace zento
