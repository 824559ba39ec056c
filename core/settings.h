#pragma once
// The system-wide settings held in memory. The data module loads them from the settings
// tables at start and writes them back; until then every field keeps its built-in default.
// Written and read on the main thread; the connection threads read the snapshot of
// core/link_settings.h, published after every change.
//
// Fields carry the names of their settings rows. A flag is stored as 0 or 1; the load
// reads most as "exactly 1", the few noted "(non-zero)" as any value but 0.

#include <QString>

#include <array>
#include <cstdint>

#include "core/notices/radius_control.h"
#include "platform/date_time.h"

namespace zento {

// One network port of the main station: its number and socket options (rows <name>,
// <name>_E, <name>_R, <name>_L).
struct TPort_Setting {
  uint16_t Port = 0;
  bool Exclusive_Addr = false;  // _E (non-zero): the socket takes its address exclusively
  bool Reuse_Addr = false;      // _R (non-zero): the socket may reuse its address
  QString Bind_Address = QStringLiteral("0.0.0.0");  // _L: local address to listen on

  bool operator==(const TPort_Setting&) const = default;
};

// Events-list groups shown by default: bits 8..12, 15..19, 22 and 23.
constexpr uint32_t Default_GS_SHOW = 0x00CF9F00;
// Display code of the inspected clean state when P_INS_BLUE is on.
constexpr int8_t Inspected_Status_Image = 5;

struct TSettings {
  // --- times (TIMESTAMP_VARS)
  TDateTime L_TIME = 0.5;          // departure time of day (12:00)
  TDateTime R_TIME = 0.5;          // arrival time of day (12:00)
  TDateTime B_TIME = 10.0 / 24;    // time of day of the daily dirty job (10:00), time part only
  uint32_t B_TIME_Ms = 36000000;   // B_TIME as milliseconds since midnight
  TDateTime FIAS_DATE = 0;         // business date reported by the PMS (date part)

  // --- rooms, cleaning, keys and check-out (INT_VARS)
  bool B_EMPTY = true;        // the daily dirty job also marks vacant rooms
  int32_t B_DAYS = 3;         // ... when more days than this passed since their cleaning
  bool ERASE_ACT = false;     // a room is vacated when its guest's departure passes
  bool AFT_VACANT = true;     // a vacated room becomes dirty
  uint8_t STF_CLR = 0;        // rooms where staff lodge are also vacated by moves and the PMS
  uint8_t ADEL_KEY = 1;       // 1: a room's keys are erased when its guest checks out
  bool LOG_KEYS = false;      // creating and deleting keys is logged as events
  bool CLONE_ENAB = true;     // copies of a key may be written
  bool DELKEYENAB = true;     // keys may be deleted from the room window
  bool MST_CLEAN = false;     // the master cleaner's key counts as a supervisor's
  uint8_t EKS_DEL = 3;        // guest exit delay, index 0..10 for 0, 2 .. 20 seconds
  int32_t CLE_RAD = 70;       // door alarm delay in seconds when staff enter or leave
  int32_t CUS_RAD = 60;       // door alarm delay in seconds when guests enter or leave
  bool BAL_RAD = true;        // the door alarm also checks the balcony door
  // Delay before an open balcony door is reported, in milliseconds (BAL_DEL holds seconds).
  int32_t BAL_DEL_Ms = 15000;
  bool BAR_CHKOUT = false;    // a mini-bar alarm is raised at check-out
  bool LOCK_RN = false;       // (non-zero) room names are locked against editing
  // hotel code that every key carries (HOTEL1..HOTEL3)
  std::array<uint8_t, 3> HOTEL{0x5A, 0x43, 0x53};
  // master code of the master keys (MASTER1..MASTER8)
  std::array<uint8_t, 8> MASTER{0x4D, 0x31, 0x5A, 0x43, 0x53, 0x4B, 0x45, 0x59};
  // The 8-byte pattern that marks the programming master key (D5..D12 of its content,
  // core/keys/key_template.h). STR_VARS MKEY_PATT as 16 hexadecimal digits, read only:
  // an installation whose controllers know another pattern sets the row by hand.
  std::array<uint8_t, 8> MKEY_PATT{0x4D, 0x9A, 0x27, 0xE3, 0x5C, 0x81, 0x3F, 0xD6};
  int32_t DEF_PROSBA = 0;     // default access-flag mask of new keys (12 bits)

  // --- display, events and alarms
  bool P_SHOW = true;         // the guest's name is shown in the room grid
  bool P_M_OVER = true;       // ... or when the mouse passes over the room
  bool TEMP_SHOW = true;      // the room grid has a temperature column
  uint8_t AUTO_ROW = 1;       // the room grid moves to the room where something happens
  int32_t DIV_VAL = 3;        // the main timer walks the rooms in this many slices (1..4)
  uint32_t GS_SHOW = Default_GS_SHOW;  // event groups shown in the events list (30 bits)
  int32_t MAX_EVE = 100;      // events kept in the events list
  bool PU_GSSHOW = true;      // with MULTI_USER, each operator has his own events-list mask
  uint8_t MUTESND = 0;        // muted sounds: bit 0 fire, 1 bathroom bell, 2 radar/door, 3 balcony, 4 wake-up
  bool DISFIRE = false;       // fire alarms of let rooms are off
  bool DISBATH = false;       // bathroom-bell alarms of let rooms are off
  bool DISRADAR = true;       // radar or room-door alarms of let rooms are off
  bool DISBALKO = true;       // balcony-door alarms of let rooms are off
  bool MINIMA_SHO = true;     // tell when a guest goes to the arrival list for want of a room
  uint8_t DATA0_LANG = 0;     // language of the first stored event text: 0 English, 1 Greek, 2 German
  uint8_t DATA1_LANG = 1;     // language of the second stored event text
  bool P_INS_BLUE = false;    // inspected rooms are shown blue and checked
  bool P_MASR_DIS = false;    // a second press by the master cleaner is ignored
  bool P_MASC_YEL = false;    // a room cleaned by the master cleaner is shown yellow
  bool P_NETC_GRE = false;    // a cleaning by a network-key cleaner is shown green
  bool P_NETR_DIS = false;    // a second press by a network-key cleaner is ignored
  bool MON_IO = false;        // (non-zero) the room grid shows the outputs instead of the alarms
  bool NORMAL_IO = false;     // (non-zero) with MON_IO off, the output columns are added
  bool ZESTO_SHOW = false;    // the thermostat serves as a high-temperature notice
  double ZESTO_ORIO = 0;      // its limit in degrees (FLOAT_VARS)

  // --- devices, automation, operators and e-mail
  bool CONTR_YES = true;      // (non-zero) room controllers exist
  int16_t MOD_KIND = 0;       // Ethernet-serial modules: 0 "Xport Only", 1 "NetPort Only", 2 "Mixed (auto)"
  int32_t THER_SECS = 30000;  // ms a thermostat stays over its limit before it switches
  bool THER_INTE = false;     // the thermostat sits at the internal socket
  bool IO1_SAVE_L = false;    // changes of outputs of kind 1, 2, 3 are logged as events
  bool IO2_SAVE_L = false;
  bool IO3_SAVE_L = false;
  bool IO2_AUTO_O = false;    // pay-TV outputs are switched off when the room is vacated
  bool MULTI_USER = false;    // operators log in and their rights apply
  bool AUTO_LOG = true;       // the operator at the main station is logged off automatically
  int32_t AUTO_SECS = 15;     // ... after this many seconds without input
  bool EMAIL_HAS = false;     // (non-zero) e-mail notices of events are on
  bool SMTP_SSL = false;      // (non-zero) the SMTP connection uses SSL over TLS
  bool DO_FC = false;         // forwarding to other FIAS interfaces is on

  // --- PMS link
  bool PROT_SYNC = false;     // the PMS link is on
  bool PROT_LOCK = false;     // fields the PMS fills are locked against editing
  std::array<uint8_t, 4> FIAS_IP{127, 0, 0, 1};  // FIAS_IP1..FIAS_IP4
  uint16_t FIAS_PORT = 5005;
  bool F_E_N_F = false;       // after a synchronisation, let rooms without a record are vacated
  bool FIAS_CKEYS = false;    // guest keys are also requested over the link
  bool FIAS_DIRTY = false;    // clean and dirty states are reported to the PMS
  bool FIAS_DISTU = false;    // do-not-disturb states are reported to the PMS
  bool FIAS_CROOM = false;    // records may create rooms that do not exist
  bool AUTO_MOVE = false;     // arrival-list guests move in once their room is clean and checked
  bool LOG_FIAS = true;       // incoming records are logged
  bool PMS_CLSMAN = true;     // keys made by hand are erased when the PMS checks a guest in
  bool SND_TOUCH = true;      // the TOUCHED room state is sent
  bool PMSLALA = false;       // LA is answered with LA (else LS after a time-out)
  bool PMSLOG_LA = true;      // LA records go to the log file
  bool PMSSHOW_LA = false;    // LA records are shown in the debug window
  bool PMSTRACK3 = true;      // track 3 is sent in the key answer
  bool PMSKAEACH = false;     // one KA for each key when several are made
  bool PMSGONE = true;        // guests gone after GO are never shown again
  bool PMS_KR_KO = false;     // key requests carry the KO field
  bool PMS_KRASGC = false;    // before a key request the guest data count as a GC record
  bool PMS_G_PLUS = false;    // "PMS_G+": GI and GC records carry the guest profile field
  bool PMS_GF = true;         // GI, GC and KR records carry the first name
  bool PMS_KR_SI = true;      // key requests carry the SI field
  bool PMS_GI_WS = false;     // GI, GO and GC records carry the WS field
  bool PMS_GO_WS = false;
  bool PMS_GC_WS = false;
  int32_t FIAS_TIMEO = 69000; // link-alive time-out, ms
  int32_t FIAS_TIMEG = 4000;  // greeting time-out, ms
  int32_t FIAS_TIMEP = 2000;  // record time-out, ms

  // --- Internet access
  int32_t INTER_TYPE = 0;     // 0 none, 1 free, 2 charged by volume, 3 charged by time
  int32_t INTER_VUN = 0;      // volume unit: 0 kilobyte, 1 megabyte
  int32_t INTER_TUN = 0;      // time unit: 0 minute, 1 hour
  double INTER_POSO = 0.5;    // charge per unit (stored times 100)
  uint16_t INTER_SESS = 3600; // hard session time-out, seconds
  uint16_t INTER_IDLE = 300;  // idle time-out, seconds

  // --- network ports; GPI_PORT and UDP_PORT keep their numbers
  TPort_Setting TCP_PORT{1200, true, false};   // room controllers
  TPort_Setting CLI_PORT{4468, true, false};   // workstations
  TPort_Setting GPI_PORT{30704, false, false}; // module inputs and outputs
  TPort_Setting UDP_PORT{30718, false, false}; // module discovery
  // (non-zero) the workstation link runs inside TLS with the installation's link key;
  // off only for a closed lab or a diagnosis, and every start then logs it as unsafe
  bool CLI_TLS = true;

  // --- names and texts (STR_VARS)
  // Names of output kinds 1..9 (PHOTA_L, TV_L, SPAIR_L, IONAME_4..IONAME_9); [0] unused.
  std::array<QString, 10> IO_Kind_Names{QString(),
                                        QStringLiteral("LIGHTS (OUT2)"),
                                        QStringLiteral("PAY-TV (OUT3)"),
                                        QStringLiteral("VALVES (OUT1)"),
                                        QStringLiteral("OUT4"),
                                        QStringLiteral("OUT5"),
                                        QStringLiteral("OUT6"),
                                        QStringLiteral("OUT7"),
                                        QStringLiteral("OUT8"),
                                        QStringLiteral("OUT9")};
  // Names of access devices 1..4 and of the shop device (S1..S5); [0] unused.
  std::array<QString, 6> S_Names{QString(),           QStringLiteral("ACCESS1"), QStringLiteral("ACCESS2"),
                                 QStringLiteral("ACCESS3"), QStringLiteral("ACCESS4"), QStringLiteral("SHOP")};
  // Names of the device kinds 0..9 (XPORT_TYPE) in device lists and the event log: the
  // fixed names of kinds 0..4, then those of the access devices and the shop (S1..S5),
  // which the loader copies in.
  std::array<QString, 10> Device_Kind_Names{
      QStringLiteral("ΔΩΜΑΤΙΟ"), QStringLiteral("QUARLEN"), QStringLiteral("ΑΥΤΟΜΑΤΙΣΜΟΣ"), QStringLiteral("PARKING"),
      QStringLiteral("ΕΙΣΟΔΟΣ"), QStringLiteral("ACCESS1"), QStringLiteral("ACCESS2"),     QStringLiteral("ACCESS3"),
      QStringLiteral("ACCESS4"), QStringLiteral("SHOP")};
  // Names of the PLC inputs and outputs 1..8 (PLC_IN1.., PLC_OUT1..); [0] unused.
  std::array<QString, 9> PLC_IN{QString(),         QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
  std::array<QString, 9> PLC_OUT = PLC_IN;
  QString PC_IP = QStringLiteral("255.255.255.255");  // this computer's address for the modules
  QString SMTP_SRV;
  QString SMTP_PORT = QStringLiteral("25");
  QString SMTP_USER;
  QString SMTP_PSWD;  // in clear in memory only; the row holds a protected form
  QString SMTP_RECIP;  // recipient of the test message, copied on every other one
  QString SMTP_SEND = QStringLiteral("Hotel-Name");
  QString SMTP_REPLY;
  QString SMTP_SUPP;  // the support address (e-mail account dialog, at most 80); the statistics page is mailed to it
  // The key of the control datagrams to the RADIUS service (16 characters, the
  // authenticator field), when the program folder's "radius.ini" names none; it must be
  // the service's CONTROL_KEY. Read only: set by hand where the service has a key of its
  // own.
  QString RAD_CTLKEY = QString::fromLatin1(Radius_Control_Key_Default);

  // --- derived from the P_ flags (Compute_Clean_State_Tables)
  // Clean state a cleaner's press sets: [0] master cleaner, [1] network-key cleaner.
  std::array<uint8_t, 2> Cleaner_Clean_Status{0, 5};
  // Display code (status image) of each clean state 0..6; -1 none.
  std::array<int8_t, 7> Clean_Status_Image{0, 1, -1, -1, 3, 3, 4};

  bool operator==(const TSettings&) const = default;
};

extern TSettings Settings;

// Back to the built-in defaults, published to the connection threads as well
// (core/link_settings.h) (tests).
void Reset_Settings();

// The derived clean-state tables of `settings` from its P_MASC_YEL, P_NETC_GRE and
// P_INS_BLUE.
void Compute_Clean_State_Tables(TSettings& settings);

}  // namespace zento
