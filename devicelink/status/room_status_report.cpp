/*
 * Turns one status packet of a room into changes of its live state and a set of findings.
 * DO_MONITOR_ROOM builds the report, lets Room_Status_Steps compare the packet with the state kept
 * from earlier reports, hands the findings to Room_Status_Events and then calls Finish. The steps
 * share the live state, the packet and the findings, and several depend on what an earlier one
 * wrote or has not yet overwritten, so their order is part of the logic. Work on outputs and
 * windows is queued on the report instead of being done in the steps.
 */
#include "devicelink/status/room_status_report.h"

#include <algorithm>

#include "core/events/event_codes.h"
#include "core/routines/date_routines.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_rules.h"
#include "core/guests/person_words.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/frames/room_commands.h"
#include "core/frames/status_bits.h"
#include "core/link_settings.h"
#include "devicelink/status/event_texts.h"
#include "devicelink/status/latched_alarm.h"
#include "devicelink/outputs/room_outputs.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/room_status_context.h"
#include "devicelink/status/room_status_events.h"
#include "devicelink/status/room_status_findings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// Reader kinds of TPacketo that are not keys of a guest slot.
enum : int {
  KIND_MAINTAINER = 4,
  KIND_CLEANER = 5,
  KIND_MASTER = 6,
  KIND_BALCONY = 7,     // at the door reader: the balcony door contact
  KIND_READER_BIT = 8,  // inside: local programming; at the door: the holder bit
};

constexpr uint32_t Stop_Service_Repeat_Ms = 2000;
constexpr uint8_t Balcony_Recent_Mask = 0x0E;  // the three reports before this one

// Bits are numbered from 1, so for the byte 0x02 Bit(byte, 2) is true; n = 0 would shift by a
// negative count.
bool Bit(uint8_t byte, int n) { return (byte >> (n - 1)) & 1; }

// The guest slot variant (0..6) of a reader's guest key kind, -1 for none.
int Customer_Variant(TPacketo& packet, bool internal) {
  // The index is the variant: kind 3 gives variant 2 and kind 9 gives variant 3.
  static constexpr int Kinds[] = {1, 2, 3, 9, 10, 11, 12};
  for (int v = 0; v < 7; ++v)
    if (internal ? packet.Z1_Key_Is(Kinds[v]) : packet.Z2_Key_Is(Kinds[v])) return v;
  return -1;
}

// The key slot a guest key being programmed at the door is stored in (the controller
// names slots 1 and 3 the other way round from the presence variants): 0 for none.
int Programming_Slot(TPacketo& packet) {
  // Kind 1 is found at index 2 and gives slot 3, while Customer_Variant gives the same kind
  // variant 0. The two tables must not be merged.
  static constexpr int Kinds[] = {3, 2, 1, 9, 10, 11, 12};  // slots 1..7
  for (int n = 1; n <= 7; ++n)
    if (packet.Z1_Key_Is(Kinds[n - 1])) return n;
  return 0;
}

// START_TICK is left as it was, because Mini_Bar_Alarm still measures from it after the watch was
// disarmed.
void Disarm(TDoorWatch& watch) {
  watch.ARMED = false;
  watch.RUNNING = false;
}

// Lives for one report. The steps talk to each other through the live state, the findings and
// last_z4_, so a step sees what the steps before it have already changed.
class Room_Status_Steps {
 public:
  Room_Status_Steps(TRoom_Report& report, TRoom_Status_Findings& findings)
      : r(report), S(report.Config()), L(report.Live), P(report.Pckt), f(findings), room(&report.Room) {}

  // The debounce rewrites Z1 before the reader step reads it, and both readers come before the
  // alarms that ask who is present. Outputs_And_Buttons must precede Wheelchair_Call and
  // External_Reader_At_Door_Opening, which use last_z4_ and the door relay finding. Door_And_Radar
  // stores the new Z3 byte, so a step that compares with the previous Z3 has to run before it.
  void Run() {
    Internal_Key_Debounce();
    Internal_Reader();
    External_Reader();
    Stop_Emptied_Key_Outputs();
    Balcony();
    Alarm_Input_Edges();
    Service_Request();
    Mini_Bar_Input();
    Bath_Bell();
    Power();
    Fire();
    Wheelchair_Alone();
    Outputs_And_Buttons();
    Door_Watches();
    Wheelchair_Call();
    External_Reader_At_Door_Opening();
    Door_And_Radar();
    Mini_Bar_Alarm();
  }

 private:
  // Inside and At_Door read the kept state, not the packet: their answer changes in mid-report
  // once the reader steps have run.
  bool Inside() const { return L.INSIDE_KIND != PRESENCE_NONE; }
  bool At_Door() const { return L.OUTSIDE_KIND != PRESENCE_NONE; }
  bool Holder() { return P.Z2_Key_Is(KIND_READER_BIT); }
  bool Balcony_Input() { return P.Z2_Key_Is(KIND_BALCONY); }

  // A recognised staff member of kind 1 counts as a cleaner even when the key itself was read as
  // another presence.
  bool Cleaner_Inside() {
    if (L.INSIDE_KIND == PRESENCE_CLEANER) return true;
    return L.INSIDE_STAFF && r.Staff_Kind(L.INSIDE_STAFF) == 1;
  }

  uint32_t Since(int32_t tick) const { return Tick_Diff(r.Now, static_cast<uint32_t>(tick)); }

  // A running watch is not restarted, so the delay counts from the first report that asked for it.
  void Start_Balcony_Watch() {
    if (L.BALCONY_WATCH) return;
    L.BALCONY_WATCH = true;
    L.BALCONY_WATCH_TICK = r.Now;
  }

  // The "In rooms" list is kept only while its window is open: a closed window costs no
  // call on the main thread.
  void After_In_Rooms(bool add) {
    if (Window_Handles().In_Rooms_Window() == No_Window) return;
    TClient_Link& link = r.Link;
    r.After([&link, add] { add ? link.Add_To_In_Rooms() : link.Remove_From_In_Rooms(); });
  }

  // The queued work holds a copy of the room pointer, not this: the steps object is a temporary in
  // DO_MONITOR_ROOM and is gone when Finish runs.
  void After_Io(void (*rule)(TRoom*)) {
    TRoom* target = room;
    r.After([rule, target] { rule(target); });
  }

  // The lambda names no member, so [=] copies the locals alone; naming one would capture this,
  // which does not live until Finish.
  void After_Condition(int condition, bool on) {
    TRoom* target = room;
    r.After([=] { on ? Linked_Multi_IO_Input_On(target, condition) : Linked_Multi_IO_Input_Off(target, condition); });
  }

  // An arrival at a reader, with what the packet shows of its key.
  TReader_Finding Arrival(const TReader_Presence& p, bool internal) {
    TReader_Finding a;
    a.CODE = Arrival_Code(p.KIND, true);
    a.VARIANT = p.VARIANT;
    a.KEY_ID = P.Get_Magic_Number();
    a.OUR_HOTEL = P.Is_Our_Hotel();
    a.ROOM_NUMBER = P.Get_Room_Number();
    a.STAFF = internal ? P.Z1_Staff : P.Z2_Staff;
    a.STAFF_KIND = internal ? P.Z1_Staff_Kind : P.Z2_Staff_Kind;
    // The number on the key is taken as a staff number only when the reader recognised a staff
    // member.
    a.STAFF_AA = a.STAFF ? a.ROOM_NUMBER : -1;
    return a;
  }

  // The departure of who the reader had kept.
  TReader_Finding Departure(uint8_t presence, uint8_t variant, bool internal) {
    // Built from the kept state, since the packet no longer shows the key that left. It must
    // therefore run before the caller clears or replaces the kept presence and staff member.
    TReader_Finding d;
    d.CODE = Arrival_Code(presence, false);
    d.VARIANT = variant;
    d.KEY_ID = presence == PRESENCE_CUSTOMER ? static_cast<uint32_t>(L.LAST_KEY_ID) : 0;
    d.STAFF = internal ? L.INSIDE_STAFF : nullptr;
    d.STAFF_AA = internal ? L.INSIDE_STAFF_AA : L.OUTSIDE_STAFF_AA;
    return d;
  }

  // Guests have a watch of their own because their delay (CUS_RAD) differs from that of everyone
  // else (CLE_RAD). Arming does not start the time; Door_Watches does that when a door is seen
  // open.
  void Arm_Door_Watch(uint8_t presence) {
    (presence == PRESENCE_CUSTOMER ? L.GUEST_DOOR_WATCH : L.DOOR_WATCH).ARMED = true;
  }

  // 1. A key leaving the holder is seen only after 2 x EKS_DEL reports without it.
  void Internal_Key_Debounce() {
    // A zero EKS_DEL turns the delay off, and local programming at the reader is passed on at
    // once.
    if (S.EKS_DEL == 0 || P.Z1_Key_Is(KIND_READER_BIT)) {
      L.EXIT_DELAY_COUNT = 0;
      return;
    }
    const uint8_t z1 = P.Get_Byte(Pos_Z1);
    if ((z1 & Reader_Key_Bits) == (L.LAST_Z[0] & Reader_Key_Bits) || !Inside()) return;
    // Another readable key is a swap, not a departure, and goes through without delay.
    if (P.Decode_Z1()) {
      L.EXIT_DELAY_COUNT = 0;
      return;
    }
    const int count = L.EXIT_DELAY_COUNT + 1;
    // With EKS_DEL = 3 the count reaches 6 over six reports that still show the old key; the
    // seventh gives 7 > 6 and lets the departure through.
    if (count > 2 * S.EKS_DEL) {
      L.EXIT_DELAY_COUNT = 0;
      return;
    }
    L.EXIT_DELAY_COUNT = static_cast<uint8_t>(count);
    // Puts back just the key bits of the previous report; the other bits of Z1 stay as received.
    P.Set_Byte(Pos_Z1, static_cast<uint8_t>((z1 & ~Reader_Key_Bits) | (L.LAST_Z[0] & Reader_Key_Bits)));
    P.Z1_Decoded = false;  // decode the kept key bits again
  }

  // 2. and 3. The internal reader (the card holder).
  void Internal_Reader() {
    TPacketo& prev = r.Link.Prev_Pckt();
    // Finds a key exchanged for another one between two reports, which Z1 alone does not show when
    // both are of the same kind.
    const bool key_changed = Holder() && P.Get_Byte(Pos_Empty) == 0 &&
                             prev.Get_Byte(Pos_Empty) == 0 && !P.Same_Key(prev);
    const uint8_t z1 = P.Get_Byte(Pos_Z1);
    if (!(z1 != L.LAST_Z[0] || (Holder() && !r.Link.Prev_Pckt_Flag()) || (Inside() && key_changed)))
      return;
    // This is the byte after the debounce, so while a missing key is held back the next report is
    // still compared with the old key bits.
    L.LAST_Z[0] = z1;
    if (key_changed) {
      if (r.Debug()) {
        // The key bytes themselves are never logged: their ids tell the keys apart.
        r.Log(QStringLiteral("----- is_dif_type_of_key (below are old, new)------ ") + r.Label());
        r.Log(QStringLiteral("    key id ") + QString::number(prev.Get_Magic_Number()));
        r.Log(QStringLiteral("    key id ") + QString::number(P.Get_Magic_Number()));
        r.Log(QString(60, u'-'));
      }
      r.Mask |= CHANGED_IN;
    }

    if (P.Z1_Key_Is(KIND_READER_BIT)) {
      Local_Programming();
    } else {
      L.SWITCH_KIND = PRESENCE_NONE;
      L.SWITCH_KEY = No_Key_Slot;
      // An arrival needs both the holder bit and a readable key, a departure an unreadable one
      // with somebody kept inside. A readable key without the holder bit changes no presence here.
      if (Holder() && P.Decode_Z1())
        Internal_Arrival(key_changed);
      else if (!P.Decode_Z1() && Inside())
        Internal_Departure();
    }

    // The staff member whose own key is inside; a supervisor cleaner's key shows as such.
    TStaffRec* staff = P.Decode_Z1() ? P.Z1_Staff : nullptr;
    // Replaced only now because Internal_Arrival and Internal_Departure describe the previous
    // occupant with the old values.
    L.INSIDE_STAFF = staff;
    L.INSIDE_STAFF_AA = staff ? P.Get_Room_Number() : -1;
    // Internal_Arrival gives the supervisor slot to a cleaner presence; this also covers a
    // supervisor cleaner whose key was read as another kind.
    if (staff && Supervisor_Cleaner_Key(true) && L.INSIDE_KEY != Supervisor_Key_Slot) {
      L.INSIDE_KEY = Supervisor_Key_Slot;
      r.Mask |= CHANGED_IN;
      After_In_Rooms(true);
    }
  }

  // The reader's key is a supervisor cleaner's own key.
  bool Supervisor_Cleaner_Key(bool internal) {
    TStaffRec* staff = internal ? P.Z1_Staff : P.Z2_Staff;
    const uint8_t kind = internal ? P.Z1_Staff_Kind : P.Z2_Staff_Kind;
    return staff && kind == 1 && r.Staff_Is_Supervisor(staff);
  }

  void Local_Programming() {
    // While the programming bit is set, a reader without a readable key means that the programming
    // which was under way has ended.
    if (!P.Decode_Z1()) {
      if (L.SWITCH_KIND != PRESENCE_NONE) {
        f.PROGRAMMING_ENDED = L.SWITCH_KIND;
        L.SWITCH_KIND = PRESENCE_NONE;
        L.SWITCH_KEY = No_Key_Slot;
        r.Mask |= CHANGED_IN;
      }
      return;
    }
    uint8_t kind = PRESENCE_NONE;
    if (const int slot = Programming_Slot(P); slot != 0) {
      kind = PRESENCE_CUSTOMER;
      // Slots count from 1 and variants from 0: key kind 1 gives slot 3 and is kept here as 2.
      L.SWITCH_KEY = static_cast<uint8_t>(slot - 1);
      f.PROGRAMMING_VARIANT = L.SWITCH_KEY;
      // Read before On_Main sets LOCAL; afterwards the slot would look local already and
      // Save_Key_Local would be skipped.
      const bool was_local = r.Slot_Local(slot);
      TRoom* target = room;
      r.On_Main([target, slot] {
        target->Slot(slot).KEY = 0;
        target->Slot(slot).LOCAL = true;
      });
      if (!was_local) {
        r.Link.Save_Key_Local(slot);
        r.Mask |= CHANGED_NAMES;
      }
    } else if (P.Z1_Key_Is(KIND_CLEANER)) {
      kind = PRESENCE_CLEANER;
    } else if (P.Z1_Key_Is(KIND_MAINTAINER)) {
      kind = PRESENCE_MAINTAINER;
    } else if (P.Z1_Key_Is(KIND_MASTER) && P.Is_Master_Key_Content()) {
      kind = PRESENCE_MASTER;
    }
    // A key of no listed kind, or a master key without master content, notes nothing and leaves
    // the kept programming presence as it is.
    if (kind == PRESENCE_NONE) return;
    L.SWITCH_KIND = kind;
    f.PROGRAMMING_STARTED = kind;
    r.Mask |= CHANGED_IN;
  }

  // Also runs for a key that was inside before, whenever Internal_Reader finds a reason to look
  // again. Hence the comparisons with the kept presence before anything is noted as an arrival.
  void Internal_Arrival(bool key_changed) {
    Disarm(L.DOOR_WATCH);
    Disarm(L.GUEST_DOOR_WATCH);
    TReader_Presence p = Reader_Presence(P, true, true);
    if (p.KIND == PRESENCE_CLEANER && Supervisor_Cleaner_Key(true)) p.VARIANT = Supervisor_Key_Slot;

    // One key can follow another with no empty report between them. If guest variant 2 is kept and
    // variant 4 is read, the departure of 2 goes to INSIDE_PREVIOUS and the arrival of 4 to
    // INSIDE.
    const bool other_before =
        Inside() && (p.KIND != L.INSIDE_KIND ||
                     (p.KIND == PRESENCE_CUSTOMER && p.VARIANT != L.INSIDE_KEY) || key_changed);
    if (other_before) f.INSIDE_PREVIOUS = Departure(L.INSIDE_KIND, L.INSIDE_KEY, true);
    // In an empty room INSIDE_KEY is No_Key_Slot (8), so a guest variant 0..6 differs from it and
    // counts as an arrival.
    const bool arrival = p.KIND == PRESENCE_CUSTOMER ? p.VARIANT != L.INSIDE_KEY
                                                     : p.KIND != L.INSIDE_KIND || key_changed;
    if (arrival) f.INSIDE = Arrival(p, true);

    if (p.VARIANT != L.INSIDE_KEY) {
      L.INSIDE_KEY = p.VARIANT;
      After_In_Rooms(true);
      r.Mask |= CHANGED_IN;
    }
    TRoom* target = room;
    const uint8_t kind = p.KIND;
    r.After([target, kind] {
      Start_Linked_Key_IOs(target, kind);
      Start_Inside_Key_IOs(target);
    });
    if (p.KIND != L.INSIDE_KIND) {
      L.INSIDE_KIND = p.KIND;
      // The balcony watch is for a room with nobody inside, so a new presence ends it.
      L.BALCONY_WATCH = false;
      After_In_Rooms(true);
      r.Mask |= CHANGED_NAMES | CHANGED_IN;
    }
  }

  void Internal_Departure() {
    // The finding and the door watch both need the old presence and so come before it is cleared.
    f.INSIDE = Departure(L.INSIDE_KIND, L.INSIDE_KEY, true);
    Arm_Door_Watch(L.INSIDE_KIND);
    L.INSIDE_KIND = PRESENCE_NONE;
    L.INSIDE_KEY = No_Key_Slot;
    After_In_Rooms(false);
    f.INSIDE_ENDED = true;
    r.Mask |= CHANGED_NAMES | CHANGED_IN;
  }

  // 4. The door reader.
  void External_Reader() {
    const uint8_t bits = P.Get_Z2_Key_Bits();
    if (bits == L.LAST_Z[1]) return;
    if (P.Decode_Z2()) {
      // With the lights relay off, a key shown at the door leaves the watches running. The relay
      // state is still that of the previous report, as Outputs_And_Buttons runs later.
      if (L.LIGHTS_RELAY) {
        Disarm(L.DOOR_WATCH);
        Disarm(L.GUEST_DOOR_WATCH);
      }
      const TReader_Presence p = Reader_Presence(P, false, true);
      // A change of the key bits to a readable key is noted as an arrival even if the presence
      // equals the kept one; the mask bit is set only when it differs.
      f.OUTSIDE = Arrival(p, false);
      if (p.KIND != L.OUTSIDE_KIND || p.VARIANT != L.OUTSIDE_KEY) {
        L.OUTSIDE_KIND = p.KIND;
        L.OUTSIDE_KEY = p.VARIANT;
        r.Mask |= CHANGED_OUT;
      }
      After_Io(Start_Outside_Key_IOs);
    } else if (At_Door()) {
      f.OUTSIDE = Departure(L.OUTSIDE_KIND, L.OUTSIDE_KEY, false);
      Arm_Door_Watch(L.OUTSIDE_KIND);
      L.OUTSIDE_KIND = PRESENCE_NONE;
      L.OUTSIDE_KEY = No_Key_Slot;
      f.OUTSIDE_ENDED = true;
      r.Mask |= CHANGED_OUT;
    }
    L.LAST_Z[1] = bits;
  }

  // 5.
  void Stop_Emptied_Key_Outputs() {
    if (!f.INSIDE_ENDED && !f.OUTSIDE_ENDED) return;
    After_Io(Stop_Key_IOs_When_Empty);
    // The linked key outputs are started by an inside key alone, so a departure from the door
    // reader does not stop them.
    if (f.INSIDE_ENDED) After_Io(Stop_Linked_Key_IOs);
  }

  // 6. The balcony door (Z2 bit 6).
  void Balcony() {
    const bool open = Balcony_Input();
    if (!open) {
      // Closing the balcony allows the left-open watch to start again at the next opening.
      L.BALCONY_LEFT_OPEN = false;
    } else if (L.BALCONY_OPEN && !L.BALCONY_ALARM && !L.LIGHTS_RELAY) {
      // BALCONY_LEFT_OPEN is set when the watch has run out; without this test the watch would
      // start anew on the following reports and repeat the event.
      if (!Inside() && !L.BALCONY_LEFT_OPEN) Start_Balcony_Watch();
    }

    if (open != L.BALCONY_OPEN || Inside() || At_Door() || (open && !L.BALCONY_ALARM)) {
      // Counts open reports in a row up to 2; one closed report sets it back to 0.
      L.BALCONY_COUNT = open ? static_cast<uint8_t>(std::min(L.BALCONY_COUNT + 1, 2)) : 0;
      if (!L.BALCONY_ALARM) {
        // The alarm comes with the second open report: the first makes the count 1 and leaves
        // BALCONY_OPEN false, the second makes it 2. LAST_Z[2] still holds the previous Z3, so the
        // room door must have been shut in that report. A balcony already open when the connection
        // was made raises nothing until it has been seen closed.
        if (open && !Inside() && !L.LIGHTS_RELAY && !Bit(L.LAST_Z[2], Z3_DOOR) && !L.BALCONY_OPEN &&
            L.BALCONY_COUNT == 2 && !L.FRESH_CONNECT[0] && !(S.DISBALKO && r.Is_Rented())) {
          L.BALCONY_WATCH = false;
          L.BALCONY_ALARM = true;
          L.BALCONY_ALARM_CANCELLED = false;
          f.BALCONY = TAlarm_Change::Raised;
          r.Mask |= CHANGED_BALKONI;
        }
        if (!open) L.FRESH_CONNECT[0] = false;
      } else if (Inside() || At_Door()) {
        // Closing the balcony does not end the alarm here; it takes somebody inside or at the
        // door.
        L.BALCONY_ALARM = false;
        L.BALCONY_ALARM_CANCELLED = true;
        f.BALCONY = TAlarm_Change::Ended;
        r.Mask |= CHANGED_BALKONI;
      }
      // Closing is taken over at once, opening only at a count of 2, so a single open report does
      // not change the kept state.
      if (open != L.BALCONY_OPEN) {
        if (!open) {
          L.BALCONY_OPEN = false;
          L.BALCONY_WATCH = false;
          if (!P.Z3_Bit(Z3_DOOR)) {
            L.DOOR_COUNT = 0;
            L.FRESH_CONNECT[1] = false;
          }
          r.Mask |= CHANGED_BALKONI;
        } else if (L.BALCONY_COUNT >= 2) {
          L.BALCONY_OPEN = true;
          r.Mask |= CHANGED_BALKONI;
        }
      }
    }

    // Keeps four reports with this one in bit 0. A balcony open two reports ago and shut since
    // gives 0100, which Balcony_Recent_Mask finds in Door_And_Radar.
    L.BALCONY_HISTORY = static_cast<uint8_t>(((L.BALCONY_HISTORY << 1) | (open ? 1 : 0)) & 0x0F);
    if (!open) L.FRESH_CONNECT[0] = false;
  }

  // 7. Fire and bath bell switch the conditions of the linked automation outputs.
  void Alarm_Input_Edges() {
    // Still the Z3 byte of the previous report, so each condition is switched on a change and not
    // in every report.
    const uint8_t last = L.LAST_Z[2];
    if (P.Z3_Bit(Z3_FIRE) != Bit(last, Z3_FIRE)) After_Condition(MULTI_FIRE, P.Z3_Bit(Z3_FIRE));
    if (P.Z3_Bit(Z3_BATH) != Bit(last, Z3_BATH)) After_Condition(MULTI_BATH_BELL, P.Z3_Bit(Z3_BATH));
  }

  // 8. Service request; while a staff member who does not lodge here is inside with a
  // maintainer's or master key, the cleaner's button asks for it.
  void Service_Request() {
    const bool z3_input = P.Z3_Bit(Z3_SERVICE);
    const bool button = P.Z4_Bit(Z4_CLEANER_BUTTON) &&
                        (L.INSIDE_KIND == PRESENCE_MAINTAINER || L.INSIDE_KIND == PRESENCE_MASTER);
    bool input = z3_input;
    // For such a staff member the button replaces the Z3 input altogether. Who lodges here is
    // asked only when the two differ, since otherwise the answer would change nothing.
    if (z3_input != button && L.INSIDE_STAFF && !r.Staff_Owns_Slot(L.INSIDE_STAFF)) input = button;
    if (input != L.SERVICE_REQUEST) {
      L.SERVICE_REQUEST = input;
      r.Mask |= CHANGED_IN;
    }
    // Tests the level, not the change: an input that stays on is taken up again as soon as
    // NEED_SERVICE is 0.
    if (L.NEED_SERVICE != 0 || !input) return;
    TClient_Link& link = r.Link;
    // For two seconds after a stop command an input that is still on neither repeats the command
    // nor counts as a new request. The flag keeps the tick from being used before a first command
    // was sent.
    if (link.FStop_Service_Sent && Tick_Diff(r.Now, link.FStop_Service_Tick) < Stop_Service_Repeat_Ms)
      return;
    // With a cleaner already inside the request is not recorded; the room is told to drop it.
    if (Cleaner_Inside()) {
      r.Log(QStringLiteral("Στέλνω εντολή <b>CMD_STOP_NEED_SERVICE</b> στο ") + r.Label());
      link.Send_Command2(CMD_STOP_NEED_SERVICE, 0);
      link.FStop_Service_Sent = true;
      link.FStop_Service_Tick = r.Now;
    } else {
      L.NEED_SERVICE = 1;
      f.SERVICE_REQUESTED = true;
    }
    r.Mask |= CHANGED_SERVICE;
  }

  // 9.
  void Mini_Bar_Input() {
    const bool input = P.Z3_Bit(Z3_MINI_BAR);
    if (input == L.MINIBAR_INPUT) return;
    L.MINIBAR_INPUT = input;
    if (input) {
      if (r.Fac1_Flag(3)) {
        f.MINI_BAR_USED = true;
        r.Mask |= CHANGED_MINI_BAR;
      }
      TRoom* target = room;
      // Done with or without the mini-bar facility (flag 3); the facility decides only about the
      // findings.
      r.After([target] { Release_Outputs_Of_Kind(target, IO_KIND_MAGNETIC); });
    } else if (r.Fac1_Flag(3)) {
      f.MINI_BAR_CLOSED = true;
      r.Mask |= CHANGED_MINI_BAR;
    }
  }

  // 10. and 12. An alarm that stays raised until acknowledged, compared with the alarm.
  void Latched_Alarm(bool input, bool suppressed_when_rented, bool& alarm, bool& acknowledged,
                     bool& raised, uint32_t mask_bit) {
    // Taken first because Step_Latched_Alarm gets the alarm by reference and may change it. The
    // mask bit is then set also when the input goes away under a standing alarm.
    const bool input_gone = alarm && !input;
    // The rent is asked only when it matters: it may need the main thread.
    const auto suppressed = [&] { return suppressed_when_rented && r.Is_Rented(); };
    if (Step_Latched_Alarm(input, alarm, acknowledged, suppressed)) {
      raised = true;
      r.Mask |= mask_bit;
    } else if (input_gone) {
      r.Mask |= mask_bit;
    }
  }

  void Bath_Bell() {
    Latched_Alarm(P.Z3_Bit(Z3_BATH), S.DISBATH, L.BATH_ALARM, L.BATH_ALARM_CANCELLED,
                  f.BATH_RAISED, CHANGED_BATH_ALARM);
  }

  // 11.
  void Power() {
    const bool cut = P.Z3_Bit(Z3_POWER);
    if (cut == L.POWER_DOWN) return;
    L.POWER_DOWN = cut;
    f.POWER = cut ? TSwitch_Change::On : TSwitch_Change::Off;
    r.Mask |= CHANGED_POWER_DOWN;
  }

  void Fire() {
    Latched_Alarm(P.Z3_Bit(Z3_FIRE), S.DISFIRE, L.FIRE_ALARM, L.FIRE_ALARM_CANCELLED,
                  f.FIRE_RAISED, CHANGED_FIRE_ALARM);
  }

  // 13. A wheelchair call in a room with nobody in it.
  void Wheelchair_Alone() {
    // The presences are already those of this report, but LIGHTS_RELAY is still the previous one's
    // until Outputs_And_Buttons has run.
    const bool alone = P.Z4_Bit(Z4_WHEELCHAIR) && !Inside() && !At_Door() && !L.LIGHTS_RELAY;
    if (alone == L.AMEA_EMPTY_ROOM) return;
    L.AMEA_EMPTY_ROOM = alone;
    After_Condition(MULTI_AMEA_EMPTY_ROOM, alone);
  }

  // 14. Relays and buttons (Z4).
  void Outputs_And_Buttons() {
    const uint8_t z4 = P.Get_Byte(Pos_Z4);
    // Kept before the early return and before LAST_Z[3] is overwritten, because Wheelchair_Call
    // needs the previous byte in either case.
    last_z4_ = L.LAST_Z[3];
    if (z4 == last_z4_) {
      // An unchanged Z4 with the cleaner's button on posts the sound again with every report.
      if (L.DND_BY_CLEANER) Post_To_Packet_Debug(SOUND_CLEANER_HELD);
      return;
    }
    const auto change = [](bool on) { return on ? TSwitch_Change::On : TSwitch_Change::Off; };
    if (Bit(z4, Z4_MAKE_MY_ROOM) != Bit(last_z4_, Z4_MAKE_MY_ROOM)) {
      f.MAKE_MY_ROOM = change(Bit(z4, Z4_MAKE_MY_ROOM));
      r.Mask |= CHANGED_MAKE_MY_ROOM;
    }
    if (Bit(z4, Z4_WHEELCHAIR) != Bit(last_z4_, Z4_WHEELCHAIR) && !Bit(z4, Z4_WHEELCHAIR)) {
      TRoom* target = room;
      r.After([target] { Release_Outputs_Of_Kind(target, IO_KIND_INPUTS); });
    }
    L.LAST_Z[3] = z4;
    if (Bit(z4, Z4_DOOR_RELAY) != L.DOOR_RELAY) {
      L.DOOR_RELAY = Bit(z4, Z4_DOOR_RELAY);
      f.DOOR_RELAY = change(L.DOOR_RELAY);
      r.Mask |= CHANGED_OUT;
    }
    if (Bit(z4, Z4_AIRC) != L.AC_RELAY) {
      L.AC_RELAY = Bit(z4, Z4_AIRC);
      f.AC_RELAY = change(L.AC_RELAY);
      r.Mask |= CHANGED_AIRC_RELAY;
    }
    if (Bit(z4, Z4_LIGHTS) != L.LIGHTS_RELAY) {
      L.LIGHTS_RELAY = Bit(z4, Z4_LIGHTS);
      r.Mask |= CHANGED_LIGHTS_RELAY;
    }
    if (Bit(z4, Z4_CLEANER_BUTTON) != L.DND_BY_CLEANER) {
      L.DND_BY_CLEANER = Bit(z4, Z4_CLEANER_BUTTON);
      r.Mask |= CHANGED_IN;
      // The button state is kept whoever is inside; the finding is for a cleaner alone.
      if (Cleaner_Inside()) f.CLEANER_BUTTON = change(L.DND_BY_CLEANER);
    }
    // A staff member who does not lodge here leaves the do-not-disturb light alone.
    if (Bit(z4, Z4_DND) != L.DND && (!L.INSIDE_STAFF || r.Staff_Owns_Slot(L.INSIDE_STAFF))) {
      // Compared with the kept DND and not with the last byte, so a change ignored because of a
      // staff member is still seen at a later Z4 change.
      L.DND = Bit(z4, Z4_DND);
      f.DND = change(L.DND);
      r.Mask |= CHANGED_DO_NOT_DISTURB;
    }
  }

  void Post_To_Packet_Debug(int sound) {
    PostMessage(Window_Handles().Packet_Debug_Window(), WM_PLAY_SOUND, static_cast<uintptr_t>(room->AA), sound);
  }

  // 15. While the lights are off, an open door or balcony starts the armed door watches;
  // with both closed they are given up.
  void Door_Watches() {
    // Armed watches outlast closed doors while the lights are on; once the lights are off, the
    // first report with both doors closed gives them up.
    if (L.LIGHTS_RELAY) return;
    if (P.Z3_Bit(Z3_DOOR) || Balcony_Input()) {
      for (TDoorWatch* watch : {&L.DOOR_WATCH, &L.GUEST_DOOR_WATCH}) {
        // A running watch keeps its first START_TICK, otherwise the delay would begin again with
        // each report.
        if (watch->ARMED && !watch->RUNNING) {
          watch->RUNNING = true;
          watch->START_TICK = static_cast<int32_t>(r.Now);
        }
      }
    } else {
      Disarm(L.DOOR_WATCH);
      Disarm(L.GUEST_DOOR_WATCH);
    }
  }

  // 16.
  void Wheelchair_Call() {
    const bool call = P.Z4_Bit(Z4_WHEELCHAIR);
    const bool was = Bit(last_z4_, Z4_WHEELCHAIR);
    if (call && !was) {
      // Without facility flag 21 the call raises no alarm.
      if (!r.Fac1_Flag(21)) return;
      L.AMEA_ALARM = true;
      L.AMEA_ALARM_CANCELLED = false;
      f.WHEELCHAIR_RAISED = true;
      r.Mask |= CHANGED_NAMES;
    } else if (!call && was && L.AMEA_ALARM_CANCELLED) {
      // A call that ends before it was acknowledged leaves the alarm standing.
      L.AMEA_ALARM = false;
      L.AMEA_ALARM_CANCELLED = false;
      r.Mask |= CHANGED_NAMES;
    }
  }

  // 17. The door opened for a key still read at the door: that is the arrival.
  void External_Reader_At_Door_Opening() {
    // Covers a door opened with unchanged key bits, for which External_Reader returned early. An
    // arrival or departure already found in this report is not overwritten.
    if (f.OUTSIDE.Found() || f.DOOR_RELAY != TSwitch_Change::On || !At_Door() || Holder()) return;
    if (!P.Decode_Z2()) return;
    const TReader_Presence p = Reader_Presence(P, false, true);
    f.OUTSIDE = Arrival(p, false);
    L.OUTSIDE_KIND = p.KIND;
    L.OUTSIDE_KEY = p.VARIANT;
    r.Mask |= CHANGED_OUT;
  }

  // Clears both alarms and the acknowledgement, so callers must read which one stood before
  // calling it.
  void End_Radar_Alarms() {
    L.RADAR_ALARM = false;
    L.DOOR_LEFT_OPEN = false;
    L.RADAR_ALARM_CANCELLED = false;
  }

  // With acknowledged set, the alarm stands in the live state but no finding is noted.
  void Raise_Door_Left_Open(bool acknowledged) {
    L.DOOR_LEFT_OPEN = true;
    L.RADAR_ALARM_CANCELLED = acknowledged;
    if (!acknowledged) f.RADAR = TRadar_Change::Door_Raised;
    r.Mask |= CHANGED_RADAR;
  }

  void Raise_Radar() {
    L.RADAR_ALARM = true;
    L.RADAR_ALARM_CANCELLED = false;
    f.RADAR = TRadar_Change::Radar_Raised;
    r.Mask |= CHANGED_RADAR;
  }

  // A door watch that ran past its delay raises the door-left-open alarm.
  bool Door_Watch_Expired(TDoorWatch& watch, int32_t delay_seconds) {
    // The result tells whether the watch is in charge, not whether it expired: it is true during
    // the delay too, which keeps Door_And_Radar from going on to the radar. A delay of 0 switches
    // the watch off.
    if (!watch.RUNNING || delay_seconds == 0) return false;
    if (Since(watch.START_TICK) > static_cast<uint32_t>(delay_seconds) * 1000u) {
      Disarm(watch);
      Raise_Door_Left_Open(false);
      if (Balcony_Input() && !L.BALCONY_ALARM) Start_Balcony_Watch();
    }
    return true;
  }

  // From the third report in a row: the counter is above 1; else it counts.
  bool Third_Report() {
    // From 0 the first call leaves 1, the second 2, and the third returns true.
    if (L.DOOR_COUNT > 1) return true;
    ++L.DOOR_COUNT;
    return false;
  }

  // 18. The door input (Z3 bit 2): door left open after somebody left, or the radar.
  void Door_And_Radar() {
    const bool door = P.Z3_Bit(Z3_DOOR);
    const bool balcony = Balcony_Input();
    const bool alarm = L.RADAR_ALARM || L.DOOR_LEFT_OPEN;
    // They differ in two cases: an alarm whose door is now closed, or an open door with no alarm
    // yet.
    if (door != alarm) {
      if (alarm) {
        L.DOOR_COUNT = 0;
        L.FRESH_CONNECT[1] = false;
        // A closed door ends the alarm only once it was acknowledged or somebody is present;
        // otherwise it stays for the next reports.
        if (L.RADAR_ALARM_CANCELLED || Inside() || At_Door()) {
          f.RADAR = L.RADAR_ALARM ? TRadar_Change::Radar_Ended : TRadar_Change::Door_Ended;
          End_Radar_Alarms();
        }
        r.Mask |= CHANGED_RADAR;
      } else if (!L.LIGHTS_RELAY && !Inside()) {
        // The order decides: a running staff watch comes first, then the guest's, and the radar is
        // reached only when neither is in charge. The empty branches are intended, as the test
        // itself raises the alarm.
        if (Door_Watch_Expired(L.DOOR_WATCH, S.CLE_RAD)) {
        } else if (Door_Watch_Expired(L.GUEST_DOOR_WATCH, S.CUS_RAD)) {
        } else if (S.BAL_RAD && balcony) {
          if (Third_Report()) {
            Disarm(L.DOOR_WATCH);
            Disarm(L.GUEST_DOOR_WATCH);
            const bool fresh = L.FRESH_CONNECT[1];
            L.FRESH_CONNECT[1] = false;
            Raise_Door_Left_Open(fresh);
          }
        } else if (Third_Report()) {
          Disarm(L.DOOR_WATCH);
          Disarm(L.GUEST_DOOR_WATCH);
          // A door already open when the connection was made is kept as an acknowledged left-open
          // alarm, so it gives no finding.
          if (L.FRESH_CONNECT[1]) {
            L.FRESH_CONNECT[1] = false;
            Raise_Door_Left_Open(true);
          } else if (!(S.DISRADAR && r.Is_Rented())) {
            // With BAL_RAD set, a balcony open in one of the three previous reports makes this a
            // door left open instead of a radar alarm.
            if (S.BAL_RAD && (L.BALCONY_HISTORY & Balcony_Recent_Mask) != 0)
              Raise_Door_Left_Open(false);
            else
              Raise_Radar();
          }
        }
      }
    } else if (door && alarm && (Inside() || At_Door())) {
      // Somebody arrived while the door is still open, which ends the alarm without waiting for it
      // to close. The finding is left out if the alarm was already acknowledged.
      L.FRESH_CONNECT[1] = false;
      const bool acknowledged = L.RADAR_ALARM_CANCELLED;
      const TRadar_Change which = L.RADAR_ALARM ? TRadar_Change::Radar_Ended : TRadar_Change::Door_Ended;
      End_Radar_Alarms();
      if (!acknowledged) f.RADAR = which;
      r.Mask |= CHANGED_RADAR;
    }

    if (door != Bit(L.LAST_Z[2], Z3_DOOR)) {
      r.Mask |= CHANGED_OUT;
      if (door) {
        L.BALCONY_WATCH = false;
      } else {
        Disarm(L.DOOR_WATCH);
        Disarm(L.GUEST_DOOR_WATCH);
        // With the room door shut and the balcony still open in an empty room, the balcony gets
        // its own delay from here.
        if (!Inside() && balcony && !L.BALCONY_ALARM && !(S.DISBALKO && r.Is_Rented()))
          Start_Balcony_Watch();
      }
    }

    // A negative setting is raised to 0 first; cast to unsigned it would become a huge delay.
    if (L.BALCONY_WATCH && Tick_Diff(r.Now, L.BALCONY_WATCH_TICK) >=
                               static_cast<uint32_t>(std::max(S.BAL_DEL_Ms, 0))) {
      L.BALCONY_WATCH = false;
      L.BALCONY_LEFT_OPEN = true;
      r.Add_Event(EV_BALCONY_LEFT_OPEN);
    }

    if (!door && !balcony) {
      L.DOOR_COUNT = 0;
      L.FRESH_CONNECT[1] = false;
    }
    // Stored last, since the comparison above and the earlier steps need the previous Z3.
    L.LAST_Z[2] = P.Get_Byte(Pos_Z3);
  }

  // 19. The mini bar opened: used by a guest, or checked by staff (also at an open door
  // just after a staff member left).
  void Mini_Bar_Alarm() {
    if (!f.MINI_BAR_USED && !f.MINI_BAR_CLOSED) return;
    // The presence codes from PRESENCE_CLEANER up are cleaner, maintainer, master and other staff.
    const bool staff_inside = L.INSIDE_KIND >= PRESENCE_CLEANER;
    if (f.MINI_BAR_USED) {
      // The watch may already be disarmed, but its START_TICK still counts: with CLE_RAD = 30 an
      // opening up to 30000 ms after the start is taken as a staff check.
      const bool door_case =
          P.Z3_Bit(Z3_DOOR) && !Inside() &&
          (L.DOOR_WATCH.ARMED ||
           (S.CLE_RAD != 0 &&
            Since(L.DOOR_WATCH.START_TICK) <= static_cast<uint32_t>(S.CLE_RAD) * 1000u));
      if (!staff_inside && !L.MINIBAR_ALARM && !door_case) {
        L.MINIBAR_ALARM = true;
        r.Save_Minibar = true;
        r.Add_Event(EV_MINI_BAR_USED);
      } else if (staff_inside || door_case) {
        Mini_Bar_Checked();
      }
    } else if (staff_inside && L.MINIBAR_ALARM) {
      Mini_Bar_Checked();
    }
  }

  // The checked event is added even when no alarm stood, for instance when staff open an unused
  // mini bar.
  void Mini_Bar_Checked() {
    L.MINIBAR_ALARM = false;
    r.Save_Minibar = true;
    const uint8_t who = L.INSIDE_KIND;
    const TEvent_Texts texts = Event_Texts_Of([who](int language) { return Person_Kind_Word(who, language); });
    r.Add_Event(EV_MINI_BAR_CHECKED, texts.DATA0, texts.SHOWN, texts.DATA1);
  }

  TRoom_Report& r;
  const TLink_Settings& S;
  TRoomLive& L;
  TPacketo& P;
  TRoom_Status_Findings& f;
  TRoom* room;
  // The Z4 byte of the previous report, valid once Outputs_And_Buttons has run.
  uint8_t last_z4_ = 0;
};

}  // namespace

// Guest kinds are tested first, and a readable key that fits no test counts as other staff. With
// master_needs_content set, this includes a master key without master content; an unreadable key
// gives the default presence.
TReader_Presence Reader_Presence(TPacketo& packet, bool internal, bool master_needs_content) {
  TReader_Presence p;
  if (!(internal ? packet.Decode_Z1() : packet.Decode_Z2())) return p;
  const auto is = [&](int kind) { return internal ? packet.Z1_Key_Is(kind) : packet.Z2_Key_Is(kind); };
  if (const int v = Customer_Variant(packet, internal); v >= 0) {
    p.KIND = PRESENCE_CUSTOMER;
    p.VARIANT = static_cast<uint8_t>(v);
    return p;
  }
  if (is(KIND_CLEANER))
    p.KIND = PRESENCE_CLEANER;
  else if (is(KIND_MAINTAINER))
    p.KIND = PRESENCE_MAINTAINER;
  else if (is(KIND_MASTER) && (!master_needs_content || packet.Is_Master_Key_Content()))
    p.KIND = PRESENCE_MASTER;
  else
    p.KIND = PRESENCE_STAFF;
  return p;
}

// Returns the mask of what changed, or 0 for a link without a room. The mask and the air-condition
// direction are read after Finish, once the steps and the events have added their part.
uint32_t DO_MONITOR_ROOM(TClient_Link& link, int& airc_direction) {
  airc_direction = 0;
  TRoom* room = link.Room();
  if (!room) return 0;
  TRoom_Report report(link, *room);
  TRoom_Status_Findings findings;
  Room_Status_Steps(report, findings).Run();
  Room_Status_Events(report, findings);
  report.Finish();
  airc_direction = report.Airc_Direction;
  return report.Mask;
}

}  // namespace zento
