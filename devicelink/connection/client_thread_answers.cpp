// The answers of the controllers to the commands (write key, clear keys, save identity,
// dirty, make my room, firmware upgrade) and the frames of a network card encoder. Each
// answer that changes the record's main-thread fields (key slots and packages, the clean
// state, the flags) does so in one Synchronize, on the main thread.

#include <memory>

#include <QStringList>

#include "core/keys/key_content.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_template.h"
#include "core/events/language.h"
#include "core/language.h"
#include "core/link_settings.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_state.h"
#include "core/services/device_link.h"
#include "core/routines/text_routines.h"
#include "core/services/key_writer.h"
#include "core/services/pms_interfaces.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/services/window_handles.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

// Entries of the language tables: the requester of a clean state change.
constexpr int LANG_BY_CLEANER = 25;

constexpr std::array<const char*, 3> Key_Cleared_Texts{"Key %1 cleared", "Διαγράφηκε το κλειδί %1",
                                                       "Schluessel %1 geloescht"};
// Unlike the text above, %1 takes the whole list of slot numbers, joined by commas.
constexpr std::array<const char*, 3> Keys_Cleared_Texts{"Keys %1 cleared", "Διαγράφηκαν τα κλειδιά %1",
                                                        "Schluessel %1 loeschten"};

QString Room_Tag(const TRoom* room) { return QStringLiteral("[Room=") + room->TITLE + QStringLiteral("]"); }

// Slot n itself is left out of the search, so the answer does not depend on whether its package
// has been cleared yet.
bool Other_Slot_Has_Package(const TRoom* room, int n) {
  for (int m = 1; m <= Key_Slot_Count; ++m)
    if (m != n && !room->Slot(m).PACKAGE.isEmpty()) return true;
  return false;
}

}  // namespace

// Settles one key slot by comparing the key in the answer with the package waiting for that slot.
// A match makes the package the slot's key and saves it; a difference leaves work for a later
// push. Returns CHANGED_NAMES only when a slot was saved, otherwise 0, also when the room was
// detached meanwhile.
uint32_t TClientThread::Impl::answerWriteKey(TRoom* r) {
  const QString prefix = QStringLiteral("<b>ClientThread</b> [room ") + r->TITLE + QStringLiteral("]: ");
  // Taken before the wait kind is reset below, because the result notices at the end still need to
  // know which kind of command was answered.
  const uint8_t kept = wait_kind.load();
  const QByteArray key = pckt.Get_Key_Str();
  const int position = pckt.Get_Byte(Pos_Y);
  const uint8_t d19 = pckt.Get_Byte(Pos_D1 + 18);
  const uint8_t d20 = pckt.Get_Byte(Pos_D1 + 19);
  const uint32_t key_id = pckt.Get_Magic_Number();
  uint32_t mask = 0;
  self.Log(prefix + QStringLiteral("DO_ANSWER_WRITE_KEY <b>αρχή"));
  // An unexpected answer is only logged; it is then handled like an expected one, since it still
  // tells what the controller holds.
  if (!Is_Key_Answer_Kind(kept)) self.Log(QStringLiteral("   Ηρθε ANSWER WRITE KEY χωρίς να χρειάζεται"));
  // The wait ends 330 ms after the send.
  wait_kind = WAIT_PLAIN;

  // The lambda may write mask through a reference because Synchronize waits for it. If it is not
  // run, mask stays 0.
  self.Synchronize([&] {
    const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
    if (room.load() != r) return;
    self.Log(QStringLiteral("   Πήρα pckt: ") + Key_Id_Text(key));
    bool error = false;
    int n = 0;
    if (!Sql_Thread_Ready() || r->AA <= 0) {
      self.Log(QStringLiteral("   SQL_THREAD not assigned"));
    } else {
      // From here on n == 0 means that there is no slot to save.
      n = Key_Position_To_Slot(position);
      if (n == 0) {
        self.Log(QStringLiteral("   Posi not in (1..7)"));
      } else {
        self.Log(QStringLiteral("   Found Posi=%1").arg(n));
        TKeySlot& slot = r->Slot(n);
        // Only an answer with the same content settles the sent package; another key leaves
        // SENT_PACKAGE as it was.
        if (slot.SENT_PACKAGE == key) slot.SENT_PACKAGE.clear();
        if (!slot.PACKAGE.isEmpty()) {
          self.Log(QStringLiteral("   Found key_pckt[%1].key_pckt=%2 <> empty").arg(n).arg(Key_Id_Text(slot.PACKAGE)));
          if (slot.PACKAGE != key) {
            // The controller holds another key: the package stays and is pushed again.
            self.Log(QStringLiteral("   key_pckt[%1] <> PACKET from module [%2] ").arg(n).arg(Key_Id_Text(key)) +
                     Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("<b>** ERROR"));
            self.Log(QStringLiteral("   **** ΘΑ ΠΡΟΣΠΑΘΗΣΟΥΜΕ ΝΑ ΕΠΑΝΟΡΘΩΣΟΥΜΕ ***"));
            error = true;
          } else {
            slot.PACKAGE.clear();
            // The flag covers all slots of the room, so it may drop only with the last package.
            // With packages in slots 2 and 3, the answer for 2 leaves it up and the answer for 3
            // lowers it.
            if (!Other_Slot_Has_Package(r, n)) r->HAS_PACKAGES = false;
            // The id is unsigned in the packet and signed in the slot: the bits are kept, so
            // 4294967295 is stored as -1.
            slot.KEY = static_cast<int32_t>(key_id);
            // The local mark travels with the package: it becomes the slot's own mark once the key
            // is confirmed, and is then reset for the next package.
            slot.LOCAL = slot.PKG_LOCAL;
            slot.PKG_LOCAL = false;
            Set_Key_Slot_Flags(r, n, d19, d20);
          }
        } else if (key != Empty_Key_Content) {
          // The controller holds a key the station does not: the idle push erases it.
          slot.PACKAGE = Empty_Key_Content;
          slot.PKG_LOCAL = false;
          r->HAS_PACKAGES.Raise_Hint();
          self.Log(QStringLiteral("   **** από το δωμάτιο ήρθε πακέτου κλειδιού, ενώ στη βάση δεν έχουμε. "
                                  "ΘΑ ΠΡΟΣΠΑΘΗΣΟΥΜΕ ΝΑ ΕΠΑΝΟΡΘΩΣΟΥΜΕ ***"));
          // Keeps the save and the success notice below from running while the slot and the
          // controller still differ.
          error = true;
        } else {
          self.Log(QStringLiteral("   pckt (κλειδί σε εκκρεμότητα) was empty"));
          // Both sides agree that the slot is empty: nothing to save, yet not an error, so the
          // result is still reported below.
          n = 0;
        }
      }
    }
    if (n != 0 && !error) {
      const TKeySlot& slot = r->Slot(n);
      // Must follow the assignments above, because it stores the slot's values as they stand now.
      dm1->Save_Written_Key(r->AA, n, slot.KEY, slot.LOCAL, slot.FAC);
      mask = CHANGED_NAMES;
      if (key != Empty_Key_Content) {
        self.Log(QStringLiteral("   γράφτηκε το κλειδί με ID=%1 στη θέση %2 (saved in DB)").arg(key_id).arg(n));
      } else {
        // Only an erased key gets an event here, and only with LOG_KEYS on; a written key goes to
        // the debug log alone.
        if (settings->LOG_KEYS)
          self.Save_Gegonos(r->AA, EV_ROOM_NOTE, 0, Text_Of_Language(Key_Cleared_Texts, settings->DATA0_LANG).arg(n),
                            Text_Of_Language(Key_Cleared_Texts, settings->DATA1_LANG).arg(n));
        self.Log(QStringLiteral("   σβήστηκε το κλειδί στη θέση %1 (saved in DB)").arg(n));
      }
    }
    // Does not ask for a saved slot: an empty key answering an empty slot also ends as a success
    // for whoever waits.
    if (!error && r->AA > 0) {
      notifyKeyResult(r, kept, true);
      if (!Is_Position_Kind(kept)) Post_Main(WM_ROOM_KEY_RESULT_TO_CLIENTS, 1, r->AA);
    }
  });
  self.Log(prefix + QStringLiteral("DO_ANSWER_WRITE_KEY <b>τέλος"));
  return mask;
}

// Drops the room's waiting packages and saves the cleared slots in one step on the main thread.
// The settings window is told and CHANGED_NAMES returned even when the room was detached and the
// record left alone.
uint32_t TClientThread::Impl::answerClearKeys(TRoom* r) {
  if (wait_kind.load() != WAIT_CLEAR_KEYS) self.Log(QStringLiteral("Απαντήθηκε CLEAR KEYS χωρίς όμως να πρέπει"));
  wait_kind = WAIT_PLAIN;
  self.Synchronize([&] {
    const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
    if (room.load() != r) return;
    r->CLEAR_KEYS_PENDING = false;
    Clear_Key_Packages(r, false);
    QStringList cleared;
    // The reserved slot is left out of the numbers named in the event text.
    for (int n = 1; n <= Key_Slot_Count; ++n)
      if (n != Reserved_Key_Slot) cleared << QString::number(n);
    if (Sql_Thread_Ready()) dm1->Save_Cleared_Keys(r->AA);
    if (settings->LOG_KEYS && r->AA > 0) {
      const QString slot_list = cleared.join(QLatin1Char(','));
      self.Save_Gegonos(r->AA, EV_ROOM_NOTE, 0, Text_Of_Language(Keys_Cleared_Texts, settings->DATA0_LANG).arg(slot_list),
                        Text_Of_Language(Keys_Cleared_Texts, settings->DATA1_LANG).arg(slot_list));
    }
  });
  PostMessage(Window_Handles().Settings_Window(), WM_XPORT_ANSWER, 1, r->AA);
  return CHANGED_NAMES;
}

void TClientThread::Impl::answerSaveId() { self.Set_Saved_Id(true); }

// Changes nothing in the record; the mask alone tells the caller what to refresh.
uint32_t TClientThread::Impl::answerMakeMyRoom(TRoom*) { return CHANGED_MAKE_MY_ROOM; }

// Takes the new clean state from the answer's parameter: bit 0 is dirty, bit 7 marks the station
// as its source. So 129 reads as dirty by the station, 128 as clean by the station and 1 as dirty
// without that mark. Returns CHANGED_DIRTY only if the state really changed.
uint32_t TClientThread::Impl::answerDirty(TRoom* r) {
  const uint8_t parameter = pckt.Get_Byte(Pos_Y);
  const bool dirty = (parameter & 0x01) != 0;
  const bool by_station = (parameter & 0x80) != 0;
  uint32_t mask = 0;
  self.Synchronize([&] {
    const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
    // A repeated answer with the same state stops here, so it writes no second event, saves
    // nothing and moves no guests.
    if (room.load() != r || dirty == r->NEED_CLEAN) return;
    // The station bit wins over DIRTY_BY; whatever is neither operator nor automatic is put down
    // to the cleaner.
    const int text = by_station || r->DIRTY_BY == DIRTY_BY_OPERATOR ? LANG_FROM_COMPUTER
                     : r->DIRTY_BY == DIRTY_BY_AUTOMATIC            ? LANG_AUTOMATICALLY
                                                                    : LANG_BY_CLEANER;
    const QString data0 = Data0_Lang_Table[text];
    const QString data1 = Data1_Lang_Table[text];
    const bool sql = Sql_Thread_Ready() && r->AA > 0;
    bool onhold = false;
    if (!dirty) {
      r->NEED_CLEAN = false;
      // The two settings work in opposite directions: P_MASC_YEL on gives 5, while P_NETC_GRE on
      // gives 0.
      const uint8_t status_a = settings->P_MASC_YEL ? 5 : 0;
      const uint8_t status_b = settings->P_NETC_GRE ? 0 : 5;
      uint8_t status = r->CLEAN_ROOM_STATUS;
      // In the four named cases status 6 and onhold go together: a room gets 6 exactly when its
      // waiting guests may move in. Any other requester keeps the old status and moves nobody.
      switch (r->DIRTY_BY) {
        case DIRTY_BY_OPERATOR:
          status = 6;
          onhold = true;
          self.Log(QStringLiteral("need_onhold_sync := true (BY CLICK) ") + Room_Tag(r));
          break;
        case DIRTY_BY_AUTOMATIC:
          status = status_a;
          self.Log(QStringLiteral("need_onhold_sync remains false (BY AUTO) ") + Room_Tag(r));
          break;
        case DIRTY_BY_NETWORK_CLEANER:
          // With MST_CLEAN on, a network cleaner's report never releases the room, even with
          // DIRTY_FLAG 1; it gets status_b and the master cleaner's report releases it.
          onhold = !settings->MST_CLEAN && r->DIRTY_FLAG == 1;
          status = onhold ? 6 : status_b;
          if (onhold) self.Log(QStringLiteral("need_onhold_sync := true (by BY_NET_CLEANER) ") + Room_Tag(r));
          break;
        case DIRTY_BY_MASTER_CLEANER:
          onhold = settings->MST_CLEAN || r->DIRTY_FLAG == 1;
          status = onhold ? 6 : status_a;
          if (onhold) self.Log(QStringLiteral("need_onhold_sync := true (BY MASTER CLEANER) ") + Room_Tag(r));
          break;
        default:
          break;
      }
      r->CLEAN_ROOM_STATUS = status;
      self.Save_Gegonos(r->AA, EV_CLEAN, 0, data0, data1);
      // Set before the save, which stores this same time, and set even when there is no SQL
      // thread.
      r->LAST_CLEANED = Now();
      if (sql) dm1->Save_Room_Cleaned(r->AA, status, r->LAST_CLEANED);
    } else {
      r->NEED_CLEAN = true;
      r->TWIN_CHECK_OUT = false;
      self.Log(QStringLiteral("[Room=") + r->TITLE + QStringLiteral("] <b>") + Font_Color_Tag(QStringLiteral("clBlue")) +
               QStringLiteral("twin_check_out") + Font_Color_Tag(QStringLiteral("clBlack")) +
               QStringLiteral("</b>=False in DO_DIRTY"));
      // The twin's mark is cleared together with the room's own, so that the pair does not
      // disagree.
      if (Is_Twin_Room(r) && r->TWIN) {
        r->TWIN->TWIN_CHECK_OUT = false;
        self.Log(QStringLiteral("[Room ") + r->TWIN->TITLE + QStringLiteral("] (") +
                 Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("twin") +
                 Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral(") <b>twin_check_out</b>=False in DO_DIRTY"));
      }
      r->CLEAN_ROOM_STATUS = 1;
      self.Save_Gegonos(r->AA, EV_NOT_CLEAN, 0, data0, data1);
      if (sql) dm1->Save_Room_Dirty(r->AA, r->CLEAN_ROOM_STATUS);
    }
    // The guard is a temporary, so the live lock is released at the end of this statement and is
    // not held during the PMS and guest calls below.
    const bool out_of_order = r->Lock_Live()->OUT_OF_ORDER;
    if (settings->PROT_SYNC && settings->FIAS_DIRTY && Pms_Interfaces().Pms_Link_Ready() && !out_of_order) {
      self.Log(QStringLiteral("Το xport απάντησε σε εντολή clean/dirty και τώρα θα στείλω σε fias ") + Room_Tag(r));
      self.Send_Fias_Room_Status(r->CLEAN_ROOM_STATUS);
    }
    // Guests move only after the new status is in the record and, where it applies, reported to
    // the PMS. Either setting is enough, but onhold must be true as well.
    if (settings->PROT_SYNC || settings->AUTO_MOVE) {
      if (onhold)
        self.Move_OnHold_Customers();
      else
        self.Log(QStringLiteral("Θα καλούσα Move_OnHold_Customers, αλλά need_onhold_sync = FALSE ") + Room_Tag(r));
    } else if (onhold) {
      self.Log(QStringLiteral("Είναι need_onhold_sync = TRUE, αλλά ΔΕΝ ΕΧΟΥΜΕ PMS-Sync, ούτε "
                              "AUTO_MOVE_TO_ROOMS_WHEN_CLEANED ") +
               Room_Tag(r));
    }
    mask = CHANGED_DIRTY;
  });
  return mask;
}

// The controller drives the upgrade: each request is answered with one block, and upgrade_idx
// remembers the offset last sent, counted from 1, with 0 for none yet. The wait kind stays
// WAIT_UPGRADE between blocks, otherwise the next request would be turned away at the top.
uint32_t TClientThread::Impl::answerUpgrade(TRoom* r) {
  if (wait_kind.load() != WAIT_UPGRADE) {
    self.Log(QStringLiteral("ΤΟ ΚΑΡΤΑΚΙ ΖΗΤΑΕΙ ΠΑΚΕΤΑ ΑΝΑΒΑΘΜΙΣΗΣ ενώ δε θα'πρεπε. ΓΙΑΤΙ?"));
    return 0;
  }
  const WindowHandle settings = Window_Handles().Settings_Window();
  const auto send_block = [&](int32_t offset) {
    send_tick = Get_Tick_Count();
    PostMessage(settings, WM_UPGRADE_PROGRESS, 1, offset);
    send(commands.Firmware_Block(offset, Firmware_Block));
  };
  switch (pckt.Get_Byte(Pos_X)) {
    case CMD_UPGRADE_NEEDS_NEXT: {
      // A request for the next block shows that the last one arrived, so the single allowed repeat
      // is available again.
      repeat_idx = 0;
      int32_t offset = upgrade_idx.load();
      if (offset == 0) {
        offset = 1;
      } else if (offset + Firmware_Block < Firmware_Size) {
        // Offsets run 1, 65, 129 and so on up to 7105. There 7105 + 64 = 7169 is no longer below
        // 7168, so a further request gets no block.
        offset += Firmware_Block;
      } else {
        self.Log(QStringLiteral("Το module ζητάει περισσότερα bytes από το μέγιστο = %1").arg(Firmware_Size));
        return 0;
      }
      upgrade_idx = offset;
      send_block(offset);
      return 0;
    }
    case CMD_UPGRADE_NEEDS_SAME: {
      int32_t offset = upgrade_idx.load();
      // A repeat asked for before any block was sent gets the first block.
      if (offset == 0) offset = 1;
      upgrade_idx = offset;
      self.Log(QStringLiteral("**** ΖΗΤΑΕΙ ΕΠΑΝΑΛΗΨΗ ΔΕΔΟΜΕΝΩΝ **** idx=%1 - ").arg(offset) + r->TITLE);
      // The second repeat in a row for one offset gives up: at offset 65 the first request resends
      // the block, the next one ends the upgrade as failed.
      if (repeat_idx.load() == offset) {
        upgradeFailed(true);
        wait_kind = WAIT_PLAIN;
        return 0;
      }
      repeat_idx = offset;
      send_block(offset);
      return 0;
    }
    default:  // CMD_UPGRADE_END
      // Back to 0, so that a later upgrade starts with the first block again.
      upgrade_idx = 0;
      upgrade_finished = true;
      PostMessage(settings, WM_UPGRADE_PROGRESS, 1, Firmware_Size);
      wait_kind = WAIT_PLAIN;
      return r->XPORT_TYPE != -1 && r->XPORT_TYPE != XPORT_QUARLEN ? uint32_t{CHANGED_NAMES} : 0u;
  }
}

// Passes an encoder's frame on to windows: the key reading window, or each busy key writer on this
// device. The message carries the address of the connection's own packet, so it has to be sent and
// waited for; posted, it could be read after the next frame had overwritten it.
void TClientThread::Impl::encoderFrame(TRoom* r, unsigned msg, bool to_writers) {
  // The receivers copy what they keep of the packet while the message is handled.
  const auto wParam = reinterpret_cast<uintptr_t>(&pckt);
  if (!to_writers) {
    SendMessage(Window_Handles().Key_Read_Window(), msg, wParam, r->AA);
    return;
  }
  // With no busy writer on the device the frame is dropped. Writers are served one after another,
  // so a slow one holds up the connection thread.
  for (WindowHandle writer : Key_Writers().Busy_Key_Writers_On_Device(r->AA)) SendMessage(writer, msg, wParam, r->AA);
}

}  // namespace zento
