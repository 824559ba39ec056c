/*
 * Turns the findings of a room report into events, sounds, output conditions and commands. Run
 * goes through the readers, key programming, the cleaner's button and the alarms in a fixed order,
 * which is also the order of the events in the list. Whatever needs staff, guest or room records
 * is queued as a main job, and whatever needs the stored live fields is queued to run after them.
 * Main jobs may still change the working copy, for example to mark a supervisor's key, and jobs
 * queued later see those changes. Nothing queued runs until the report's Finish.
 */
#include "devicelink/status/room_status_events.h"

#include <memory>

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_rules.h"
#include "core/guests/person_words.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/frames/room_commands.h"
#include "core/link_settings.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/services/pms_interfaces.h"
#include "devicelink/connection/client_link.h"
#include "devicelink/status/event_texts.h"
#include "devicelink/status/ifc_door_result.h"
#include "devicelink/outputs/room_outputs.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/room_status_context.h"
#include "devicelink/status/room_status_findings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

constexpr uint8_t Clean_And_Checked = 6;
constexpr uint8_t Touched = 4;

// Main thread: the member whose key a finding names. The reader's own recognition while
// the member is still in the staff list; else, for event texts only, the member the
// reader had kept or the one numbered by the key.
TStaffRec* Staff_Of(const TReader_Finding& key) {
  // The pointer is looked up in the staff list before it is used, because the member may have been
  // removed since the key was read.
  if (key.STAFF && Staff_List.IndexOf(key.STAFF) >= 0) return key.STAFF;
  if (key.STAFF_AA > 0) return Find_Staff(key.STAFF_AA);
  // For an arrival without a recognised or kept member, the key's room number field serves as the
  // staff number.
  if (Is_Arrival(key.CODE) && key.ROOM_NUMBER > 0) return Find_Staff(key.ROOM_NUMBER);
  return nullptr;
}

void Fill_Texts(Tgegonos_type* event, const TEvent_Texts& texts) {
  event->DATA0 = texts.DATA0;
  event->DATA1 = texts.DATA1;
  event->EXTRA_TEXT = texts.SHOWN;
}

// MUTESND bit of an alarm sound.
int Mute_Bit(int sound) {
  switch (sound) {
    case SOUND_FIRE: return 0;
    case SOUND_BATH: return 1;
    case SOUND_RADAR: return 2;
    case SOUND_BALCONY: return 3;
    default: return -1;
  }
}

// Lives only while Run works, whereas the queued jobs run later in Finish. A queued job must
// therefore capture the report, the room or copied values, never this object.
class Room_Status_Event_Steps {
 public:
  Room_Status_Event_Steps(TRoom_Report& report, const TRoom_Status_Findings& findings)
      : r(report), L(report.Live), f(findings), room(&report.Room) {}

  // The earlier internal finding goes before the current one. Otherwise a guest's departure in the
  // first would take its key id from LAST_KEY_ID after an arrival in the second had replaced it.
  void Run() {
    External_Reader_Events();
    Internal_Reader_Event(f.INSIDE_PREVIOUS);
    Internal_Reader_Event(f.INSIDE);
    Local_Programming_Events();
    Cleaner_Button();
    Alarms_And_Actions();
  }

 private:
  bool Somebody_There() const { return L.INSIDE_KIND != PRESENCE_NONE || L.OUTSIDE_KIND != PRESENCE_NONE; }

  // An event whose texts are made on the main thread.
  void Main_Texts_Event(uint8_t code, std::function<QString(int language)> build) {
    // The event is added now to keep its place in the list, and its texts follow in Finish.
    Tgegonos_type* event = r.Add_Event(code);
    r.On_Main([event, build = std::move(build)] { Fill_Texts(event, Event_Texts_Of(build)); });
  }

  // For texts that need no room, guest or staff records; they are built at once on the connection
  // thread.
  void Texts_Event(uint8_t code, const std::function<QString(int language)>& build) {
    const TEvent_Texts texts = Event_Texts_Of(build);
    r.Add_Event(code, texts.DATA0, texts.SHOWN, texts.DATA1);
  }

  QString End_Text(int language) const { return Alarm_End_Text(L.INSIDE_KIND, L.OUTSIDE_KIND, language); }

  // The mini bar found open when a guest comes in: used; when staff come in: checked.
  void Mini_Bar_At_Guest_Entry() {
    // Does nothing if the alarm is already on, so several guest entries give one event. The alarm
    // is set even without flag 3, which only controls the save and the event.
    if (!L.MINIBAR_INPUT || L.MINIBAR_ALARM) return;
    L.MINIBAR_ALARM = true;
    if (!r.Fac1_Flag(3)) return;
    r.Save_Minibar = true;
    r.Add_Event(EV_MINI_BAR_USED);
  }

  void Mini_Bar_At_Staff_Entry(uint8_t presence) {
    // The reverse step: it needs the input still on and the alarm set, and clears the alarm so
    // that the next guest entry can raise it again.
    if (!L.MINIBAR_INPUT || !L.MINIBAR_ALARM) return;
    L.MINIBAR_ALARM = false;
    if (!r.Fac1_Flag(3)) return;
    r.Save_Minibar = true;
    Texts_Event(EV_MINI_BAR_CHECKED, [presence](int language) { return Person_Kind_Word(presence, language); });
  }

  void Blink_Mini_Bar_After(uint8_t presence) {
    // Applies when a cleaner or other staff leave with the mini bar alarm still set; maintainers
    // and the master key don't trigger it.
    if ((presence == PRESENCE_CLEANER || presence == PRESENCE_STAFF) && L.MINIBAR_ALARM)
      L.MINIBAR_ALARM_RAISED = true;
  }

  // 1. The door reader: an arrival counts once the door is open.
  void External_Reader_Events() {
    const TReader_Finding key = f.OUTSIDE;
    if (!key.Found()) return;
    // Any finding at the door reader drops the former member; the main job for an open door puts a
    // number back only when the member's kind matches.
    L.OUTSIDE_STAFF_AA = -1;
    const uint8_t presence = Presence_Of(key.CODE);
    if (!Is_Arrival(key.CODE)) {
      L.OUTSIDE_KEY = No_Key_Slot;
      Blink_Mini_Bar_After(presence);
      return;
    }
    // Taken from the working copy, so it is the relay state of this report. A guest or master key
    // at a closed door records nothing; a staff key there goes to the door decision instead.
    const bool door_open = L.DOOR_RELAY;
    if (presence == PRESENCE_CUSTOMER) {
      if (!door_open) return;
      Mini_Bar_At_Guest_Entry();
      TRoom* target = room;
      Main_Texts_Event(EV_CUSTOMER_IN, [target, key](int language) {
        return Customer_Key_Text(target, key.VARIANT, key.KEY_ID, key.OUR_HOTEL, false, language);
      });
      if (r.Config().SND_TOUCH) r.On_Main([&report = r] { Touch_Clean_Room(report); });
    } else if (Is_Staff_Presence(presence)) {
      if (door_open)
        Staff_At_Open_Door(key, presence);
      else
        Staff_Door_Decision(key);
    } else if (presence == PRESENCE_MASTER && door_open) {
      L.OUTSIDE_KEY = No_Key_Slot;
      Mini_Bar_At_Staff_Entry(presence);
      r.Add_Event(EV_MASTER_IN);
    }
  }

  static void Touch_Clean_Room(TRoom_Report& report) {
    // A room that already needs cleaning keeps its state, and nothing is sent to the PMS.
    if (report.Room.NEED_CLEAN) return;
    if (report.Link.Set_Clean_Room_Status(Touched)) report.Mask |= CHANGED_DIRTY;
    // The PMS is told whether or not the local state changed; only the change mask depends on
    // that.
    if (report.Config().PROT_SYNC && report.Config().FIAS_DIRTY && Pms_Interfaces().Pms_Link_Ready() &&
        !report.Live.OUT_OF_ORDER) {
      report.Log(QStringLiteral("στέλνω στο FIAS STATUS_TOUCHED ") + report.Label());
      report.Link.Send_Fias_Room_Status(Touched);
    }
  }

  void Staff_At_Open_Door(const TReader_Finding& key, uint8_t presence) {
    Mini_Bar_At_Staff_Entry(presence);
    L.OUTSIDE_KEY = No_Key_Slot;
    // Indexed by presence: 2 gives EV_CLEANER_IN, 3 EV_MAINTAINER_IN and 5 EV_STAFF_IN. The zeros
    // hold the places of presences that are not staff.
    static constexpr uint8_t Codes[] = {0, 0, EV_CLEANER_IN, EV_MAINTAINER_IN, 0, EV_STAFF_IN};
    Tgegonos_type* event = r.Add_Event(Codes[presence]);
    const uint8_t wanted = Staff_Kind_Of_Presence(presence);
    r.On_Main([&report = r, event, key, wanted] {
      TStaffRec* staff = Staff_Of(key);
      // A member of another kind than the reader showed is still named in the text, with the
      // warning, but gets no staff id in the event or the live fields.
      const bool matches = staff && staff->KIND == wanted;
      if (matches) {
        report.Live.OUTSIDE_STAFF_AA = staff->AA;
        event->STAFF_ID = staff->AA;
        // Only the member's own key, as the reader recognised it, counts as a supervisor's.
        if (staff == key.STAFF && staff->KIND == 1 && staff->IS_SUPERVISOR)
          report.Live.OUTSIDE_KEY = Supervisor_Key_Slot;
      }
      Fill_Texts(event, Event_Texts_Of([&](int language) {
                   return Staff_Key_Text(staff, matches, key.OUR_HOTEL, language);
                 }));
    });
  }

  // A network staff key at the closed door opens it only when the reader recognised the
  // member's own key, the member may enter this room now, does not lodge here, and the
  // do-not-disturb light is off. Nothing is recorded.
  void Staff_Door_Decision(const TReader_Finding& key) {
    TStaffRec* staff = key.STAFF;
    if (!staff) return;
    // Carries the decision from the main job to the later job. It starts false, so the door stays
    // closed if the main job returns early or does not run.
    auto open = std::make_shared<bool>(false);
    r.On_Main([&report = r, staff, open] {
      if (Staff_List.IndexOf(staff) < 0) return;
      // Done ahead of the refusals below, so a supervisor's key is marked even when the door is
      // not opened.
      if (staff->KIND == 1 && staff->IS_SUPERVISOR) report.Live.OUTSIDE_KEY = Supervisor_Key_Slot;
      if (report.Live.DND || Is_Room_Staff_Owner(staff, &report.Room)) return;
      *open = Staff_May_Enter(staff, report.Room.AA, report.Room.XPORT_TYPE);
    });
    r.After([&report = r, open] {
      if (*open) report.Link.Send_Command2(CMD_OPEN_DOOR, 0);
    });
  }

  // 2. The internal reader.
  void Internal_Reader_Event(const TReader_Finding& key) {
    if (!key.Found()) return;
    const uint8_t presence = Presence_Of(key.CODE);
    TRoom* target = room;
    if (Is_Arrival(key.CODE)) {
      if (presence == PRESENCE_CUSTOMER) {
        // Kept because a departure has no key of its own to name; the guest-out event below reads
        // this id.
        L.LAST_KEY_ID = static_cast<int32_t>(key.KEY_ID);
        Main_Texts_Event(EV_KEY_INTERNAL, [target, key](int language) {
          return Customer_Key_Text(target, key.VARIANT, key.KEY_ID, key.OUR_HOTEL, true, language);
        });
        // The message is a main-thread field, so it is read in a main job; the popup flag still
        // reaches the record because the live fields are stored afterwards.
        r.On_Main([&report = r] {
          if (!report.Room.IN_MSG.isEmpty()) report.Live.IN_MSG_POPUP = true;
        });
      } else if (Is_Staff_Presence(presence)) {
        Tgegonos_type* event = r.Add_Event(EV_KEY_INTERNAL);
        const uint8_t wanted = Staff_Kind_Of_Presence(presence);
        r.On_Main([&report = r, event, key, wanted] {
          TStaffRec* staff = Staff_Of(key);
          const bool matches = staff && staff->KIND == wanted;
          if (matches) {
            event->STAFF_ID = staff->AA;
            if (staff == key.STAFF && staff->KIND == 1 && staff->IS_SUPERVISOR)
              report.Live.INSIDE_KEY = Supervisor_Key_Slot;
          }
          // The hotel argument is fixed to true, so a staff key inside never gets the other-hotel
          // warning.
          Fill_Texts(event, Event_Texts_Of([&](int language) { return Staff_Key_Text(staff, matches, true, language); }));
        });
      } else if (presence == PRESENCE_MASTER) {
        Texts_Event(EV_KEY_INTERNAL, [](int language) { return Person_Kind_Word(PRESENCE_MASTER, language); });
      }
      return;
    }

    switch (presence) {
      case PRESENCE_CUSTOMER: {
        // With no key remembered there is no guest-out event, but the exit outputs below start all
        // the same.
        if (L.LAST_KEY_ID != 0) {
          const auto id = static_cast<uint32_t>(L.LAST_KEY_ID);
          Main_Texts_Event(EV_CUSTOMER_OUT, [target, key, id](int language) {
            return Customer_Key_Text(target, key.VARIANT, id, true, true, language);
          });
        }
        r.After([target] { Start_Customer_Exit_Outputs(target); });
        break;
      }
      case PRESENCE_CLEANER:
      case PRESENCE_MAINTAINER:
      case PRESENCE_STAFF: {
        // Indexed by presence, as for arrivals; the case labels let only 2, 3 and 5 reach it.
        static constexpr uint8_t Codes[] = {0, 0, EV_CLEANER_OUT, EV_MAINTAINER_OUT, 0, EV_STAFF_OUT};
        Tgegonos_type* event = r.Add_Event(Codes[presence]);
        r.On_Main([event, key] {
          TStaffRec* staff = Staff_Of(key);
          // If the member can't be found, the event stays in the list without a staff id or texts.
          if (!staff) return;
          event->STAFF_ID = staff->AA;
          Fill_Texts(event, Event_Texts_Of([staff](int language) { return Staff_Key_Text(staff, true, true, language); }));
        });
        Blink_Mini_Bar_After(presence);
        break;
      }
      case PRESENCE_MASTER:
        r.Add_Event(EV_MASTER_OUT);
        break;
      default:
        break;
    }
  }

  // 4. A key programmed at the door.
  void Local_Programming_Events() {
    // A guest key is recorded with its slot label, a cleaner's or maintainer's with the kind word.
    // These are recorded when programming starts, the master key when it ends.
    const uint8_t started = f.PROGRAMMING_STARTED;
    if (started == PRESENCE_CUSTOMER) {
      const uint8_t variant = f.PROGRAMMING_VARIANT;
      Texts_Event(EV_LOCAL_PROGRAMMING, [variant](int language) { return Key_Slot_Label(variant, language); });
    } else if (started == PRESENCE_CLEANER || started == PRESENCE_MAINTAINER) {
      Texts_Event(EV_LOCAL_PROGRAMMING, [started](int language) { return Person_Kind_Word(started, language); });
    }
    if (f.PROGRAMMING_ENDED == PRESENCE_MASTER)
      Texts_Event(EV_LOCAL_PROGRAMMING, [](int language) { return Person_Kind_Word(PRESENCE_MASTER, language); });
  }

  // 5. The cleaner's button pressed by a cleaner inside: a dirty room asks the controller
  // to mark it clean; a clean room takes the clean state the cleaner's key stands for.
  void Cleaner_Button() {
    if (f.CLEANER_BUTTON != TSwitch_Change::On) return;
    // Posted at once, before it is known whether the press will change the room's state.
    PostMessage(Window_Handles().Packet_Debug_Window(), WM_PLAY_SOUND, static_cast<uintptr_t>(room->AA),
                SOUND_CLEANER_PRESSED);
    r.On_Main([&report = r] { Cleaner_Button_On_Main(report); });
  }

  // Runs on the main thread inside Finish, before the live fields are stored, so it reads the
  // presence from the working copy and not from the record.
  static void Cleaner_Button_On_Main(TRoom_Report& report) {
    TRoom& room = report.Room;
    const TLink_Settings& settings = report.Config();
    const TRoomLive& live = report.Live;
    TStaffRec* staff =
        live.INSIDE_STAFF && Staff_List.IndexOf(live.INSIDE_STAFF) >= 0 ? live.INSIDE_STAFF : nullptr;
    const bool owns = staff && Is_Room_Staff_Owner(staff, &room);
    const bool supervisor = staff && staff->IS_SUPERVISOR != 0;
    // Relies on the internal reader's main job having run first, since that job may have just put
    // the supervisor slot here. Jobs run in the order they were queued.
    const bool supervisor_key = live.INSIDE_KEY == Supervisor_Key_Slot;
    const QString label = report.Label();

    // Here the press only sends a request to the controller; the stored clean state is not
    // touched.
    if (room.NEED_CLEAN) {
      uint8_t requester = 0;
      uint8_t flag = 0;
      // With MST_CLEAN, no recognised member gives 4 and 1, a supervisor 4 and 1, another member 3
      // and 0. A member who owns a slot of the room leaves the requester at 0, and nothing is
      // sent.
      if (settings.MST_CLEAN) {
        if (!staff)
          requester = 4, flag = 1;
        else if (!owns)
          requester = supervisor ? 4 : 3, flag = supervisor ? 1 : 0;
      } else if (supervisor_key) {
        requester = 4, flag = 1;
      } else if (!staff) {
        requester = 4, flag = 0;
      } else if (!owns) {
        requester = 3, flag = 0;
      }
      if (requester != 0) report.Link.SEND_DIRTY(0, requester, flag);
      return;
    }

    report.Log(QStringLiteral("πατήθηκε DND και το δωμάτιο είναι καθαρό ") + label);
    // With both settings off, a master cleaner's press gives state 0 and a network cleaner's gives
    // 5; each setting switches its own value to the other one.
    const uint8_t status_a = settings.P_MASC_YEL ? 5 : 0;  // a master cleaner's cleaning
    const uint8_t status_b = settings.P_NETC_GRE ? 0 : 5;  // a network cleaner's cleaning
    const auto set_status = [&](uint8_t value) {
      if (report.Link.Set_Clean_Room_Status(value)) report.Mask |= CHANGED_DIRTY;
    };
    const auto to_pms = [&](uint8_t value) {
      if (settings.PROT_SYNC && settings.FIAS_DIRTY && Pms_Interfaces().Pms_Link_Ready() && !live.OUT_OF_ORDER)
        report.Link.Send_Fias_Room_Status(value);
    };
    // A room already in state 6 is not set again and moves no waiting customers, but the state is
    // still sent to the PMS.
    const auto checked = [&](const QString& log_text) {
      if (room.CLEAN_ROOM_STATUS != Clean_And_Checked) {
        report.Log(log_text + label);
        set_status(Clean_And_Checked);
        if (settings.PROT_SYNC || settings.AUTO_MOVE) report.Link.Move_OnHold_Customers();
      }
      to_pms(Clean_And_Checked);
    };
    // Unlike the checked case, a room already in the wanted state sends nothing to the PMS either.
    const auto cleaned = [&](bool disabled, uint8_t value, const QString& log_text) {
      if (disabled || room.CLEAN_ROOM_STATUS == value) return;
      report.Log(log_text + label);
      set_status(value);
      to_pms(value);
    };
    const QString not_checked = QStringLiteral(" δεν είχαμε πράσινο+checked ");
    const QString not_green = QStringLiteral(" δεν είναι σε πράσινη κατάσταση ");
    const QString not_yellow = QStringLiteral(" δεν είναι σε κίτρινη κατάσταση ");
    const QString plain_cleaner = QStringLiteral("  κλειδί απλής καθαρίστριας ");

    // With this setting, a recognised supervisor or a cleaner's key without a recognised member
    // marks the room checked. Another recognised member only marks it cleaned, and one who owns a
    // slot changes nothing.
    if (settings.MST_CLEAN) {
      report.Log(QStringLiteral(" έχουμε μηχανισμό προϊσταμένης ") + label);
      if (staff) {
        report.Log(QStringLiteral(" βρέθηκε last_net_staff_in (ΝΕΤ ΚΕΥ) ") + label);
        if (owns) return;
        report.Log(QStringLiteral(" ο υπάλληλος δε μένει στο δωμάτιο ") + label);
        if (supervisor) {
          report.Log(QStringLiteral(" έχουμε κλειδί supervisor"));
          checked(not_checked);
        } else {
          cleaned(settings.P_NETR_DIS, status_b, not_yellow);
        }
      } else if (live.INSIDE_KIND == PRESENCE_CLEANER) {
        report.Log(QStringLiteral(" έχουμε κλειδί master καθαρίστριας ") + label);
        checked(not_checked);
      }
      return;
    }

    report.Log(QStringLiteral("Δεν έχουμε μηχανισμό master=προϊσταμένη ") + label);
    // Goes on for any cleaner inside, or for a recognised member of another kind who owns no slot
    // here.
    if (live.INSIDE_KIND != PRESENCE_CLEANER && !(staff && !owns)) return;
    if (supervisor_key) {
      report.Log(QStringLiteral("  κλειδί Supervisor καθαρίστριας ") + label);
      // Tested before the member, so a supervisor's key gives the checked state whatever the two
      // settings for plain cleaners say.
      checked(QStringLiteral("  δεν είχαμε πράσινο+checked "));
    } else if (!staff || owns) {
      // A cleaner who owns a slot is treated like one without a recognised member: with P_MASR_DIS
      // and P_MASC_YEL off, a room in state 5 goes to 0.
      report.Log(plain_cleaner + label);
      cleaned(settings.P_MASR_DIS, status_a, not_green);
    } else {
      report.Log(plain_cleaner + label);
      cleaned(settings.P_NETR_DIS, status_b, not_yellow);
    }
  }

  void Sound(int sound) {
    // Muting stops only the sound; the event and the output condition are handled separately by
    // the caller.
    if (Alarm_Sound_Muted(sound)) return;
    r.After([sound] {
      PostMessage(mainWindowHandle(), WM_PLAY_SOUND, static_cast<uintptr_t>(sound), Play_Here_And_At_Workstations);
    });
  }

  void Stop_Sound(int sound) {
    // Posted without asking for the mute setting, so a sound that began before it was muted is
    // stopped too.
    r.After([sound] { PostMessage(mainWindowHandle(), WM_STOP_SOUND, static_cast<uintptr_t>(sound), 0); });
  }

  void Condition(int condition, bool on) {
    // A local copy of the pointer, so that the queued job does not capture this object.
    TRoom* target = room;
    r.After([=] { on ? Linked_Multi_IO_Input_On(target, condition) : Linked_Multi_IO_Input_Off(target, condition); });
  }

  // 6. Alarms, relays and requests, in this order.
  void Alarms_And_Actions() {
    const auto end_text = [this](int language) { return End_Text(language); };
    if (f.WHEELCHAIR_RAISED) r.Add_Event(EV_WHEELCHAIR_ALARM);

    if (f.BALCONY == TAlarm_Change::Raised) {
      r.Add_Event(EV_BALCONY_ALARM);
      Sound(SOUND_BALCONY);
      Condition(MULTI_BALCONY, true);
    } else if (f.BALCONY == TAlarm_Change::Ended) {
      // The text names who came in, so without anybody present no event is added; the sound and
      // the condition are ended in either case.
      if (Somebody_There()) Texts_Event(EV_BALCONY_ALARM_ENDED, end_text);
      Stop_Sound(SOUND_BALCONY);
      Condition(MULTI_BALCONY, false);
    }

    // The door left open and the radar alarm share one finding, so a report handles one change of
    // the two. The door cases have no sound and no output condition.
    switch (f.RADAR) {
      case TRadar_Change::Door_Raised:
        r.Add_Event(EV_DOOR_LEFT_OPEN);
        break;
      case TRadar_Change::Radar_Raised:
        r.Add_Event(EV_RADAR_ALARM);
        Sound(SOUND_RADAR);
        Condition(MULTI_RADAR, true);
        break;
      case TRadar_Change::Radar_Ended:
        if (Somebody_There()) Texts_Event(EV_RADAR_ALARM_ENDED, end_text);
        Stop_Sound(SOUND_RADAR);
        Condition(MULTI_RADAR, false);
        break;
      case TRadar_Change::Door_Ended:
        if (Somebody_There()) Texts_Event(EV_DOOR_LEFT_OPEN_ENDED, end_text);
        break;
      case TRadar_Change::None:
        break;
    }

    // The input signals the loss of power, so On records power off and Off records power on.
    if (f.POWER == TSwitch_Change::On) r.Add_Event(EV_POWER_OFF);
    if (f.POWER == TSwitch_Change::Off) r.Add_Event(EV_POWER_ON);

    if (f.FIRE_RAISED) {
      r.Add_Event(EV_FIRE_ALARM);
      Sound(SOUND_FIRE);
    }
    if (f.BATH_RAISED) {
      r.Add_Event(EV_BATH_BELL_ALARM);
      Sound(SOUND_BATH);
    }

    if (f.DOOR_RELAY == TSwitch_Change::On) {
      // A request from the PC and one from a PMS interface are answered separately, and one
      // opening can satisfy both. Clearing each wait keeps the next opening from being credited to
      // it again.
      if (L.OPEN_DOOR_WAIT > 0) {
        L.OPEN_DOOR_WAIT = 0;
        Texts_Event(EV_ROOM_NOTE, [](int language) { return Door_Opened_By_PC_Text(language); });
      }
      if (L.PMS_OPEN_DOOR_CLIENT != 0) {
        // Copied before the field is cleared, because the answer is posted only after the live
        // fields are stored.
        const int32_t client = L.PMS_OPEN_DOOR_CLIENT;
        const int32_t aa = room->AA;
        L.PMS_OPEN_DOOR_CLIENT = 0;
        L.PMS_OPEN_DOOR_WAIT = 0;
        r.After([client, aa] { Post_Ifc_Door_Result(client, aa, IFC_DOOR_OPENED); });
      }
    }

    if (f.AC_RELAY == TSwitch_Change::On) {
      r.Add_Event(EV_AIRCOND_OPENED);
      // 1 for switched on and -1 for switched off; it stays 0 in a report where the relay did not
      // change.
      r.Airc_Direction = 1;
    } else if (f.AC_RELAY == TSwitch_Change::Off) {
      r.Add_Event(EV_AIRCOND_CLOSED);
      r.Airc_Direction = -1;
    }

    if (f.DND != TSwitch_Change::None && r.Config().PROT_SYNC && r.Config().FIAS_DISTU) {
      const bool on = f.DND == TSwitch_Change::On;
      const int32_t number = room->ROOM_NAME;
      const char letter = room->RLETTER;
      r.After([on, number, letter] {
        // The link is tested when the job runs, not when it is queued; if it is not ready then,
        // the change is not sent.
        if (TPmsInterfacesService& pms = Pms_Interfaces(); pms.Pms_Link_Ready()) pms.Send_RE_DN(number, letter, on);
      });
    }

    if (f.SERVICE_REQUESTED) {
      // The request is saved whatever its new value, but only the value 1 is recorded as an event.
      r.After([&report = r] { report.Link.Save_Need_Service(); });
      if (L.NEED_SERVICE == 1) r.Add_Event(EV_NEED_SERVICE);
    }

    if (f.MAKE_MY_ROOM == TSwitch_Change::On) r.Add_Event(EV_BUTTON_PRESSED);
    if (f.MAKE_MY_ROOM == TSwitch_Change::Off) r.Add_Event(EV_BUTTON_CANCELED);
  }

  TRoom_Report& r;
  TRoomLive& L;
  const TRoom_Status_Findings& f;
  TRoom* room;
};

}  // namespace

bool Alarm_Sound_Muted(int sound) {
  // A sound without a bit gives -1 and is never muted. With MUTESND 5, bits 0 and 2 are set, which
  // mutes fire and radar but not bath or balcony.
  const int bit = Mute_Bit(sound);
  return bit >= 0 && (Link_Settings()->MUTESND >> bit) & 1;
}

// The steps object is gone when this returns; the report must outlive it, as the queued jobs refer
// to the report until its Finish.
void Room_Status_Events(TRoom_Report& report, const TRoom_Status_Findings& findings) {
  Room_Status_Event_Steps(report, findings).Run();
}

}  // namespace zento
