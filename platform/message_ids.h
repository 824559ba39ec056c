#pragma once
// Every window-message number of the system, in one place. The numbers keep the values
// they have always had, so that every program, log and debug window agrees on them.
// Parameters are given as wParam / lParam.
//
// The main station's numbers live in namespace zento, the workstation's (which reuse the
// same range with other meanings) in zento::ws, the upgrader's in zento::tools.

namespace zento {

// ---- System messages that our own layers deliver ---------------------------------------
constexpr unsigned WM_CLOSE = 0x0010;       // close the receiving window, as its close box does
constexpr unsigned WM_TIMECHANGE = 0x001E;  // the system clock was set; no parameters
constexpr unsigned WM_USER = 0x0400;        // first number free for the system's own messages

// ---- Wait window -----------------------------------------------------------------------
constexpr unsigned WM_WAIT_CANCEL = WM_USER + 6;  // 1030: the wait window's Cancel was clicked; 0 / 0

// ---- Worker threads ----------------------------------------------------------------------
constexpr unsigned WM_SYNCHRONIZE = WM_USER + 7;  // 1031: a worker thread's call run on the main thread and waited for; the call / 0

// ---- Main station: messages to the main window and the windows it feeds -----------------
constexpr unsigned WM_OPEN_TCP_SERVER = 1591;          // open the room controller server when closed; none
constexpr unsigned WM_OPEN_UDP_DISCOVERY = 1592;       // open the module discovery socket; none
constexpr unsigned WM_UDP_ASK_FOR_MAC_ADDRESS = 1593;  // send the MAC query; IP address (0 = all) / none
constexpr unsigned WM_STARTUP_STAGE2 = 1594;           // second start-up stage, posted once by the main window to itself
constexpr unsigned WM_ROOM_CHANGED = 1595;             // a room's shown state changed; room AA / change mask
constexpr unsigned WM_WAKEUP_REFRESH = 1596;           // refresh the wake-up panel; kind (1, 2, 3, 5) / none
constexpr unsigned WM_PLAY_SOUND = 1597;               // play an alarm sound; index 0..6 / bit 0 here, bit 1 to workstations
constexpr unsigned WM_STOP_SOUND = 1598;               // stop an alarm sound; index 0..6 / reset the request counter
constexpr unsigned WM_OPEN_GPIO = 1599;                // open the module I/O socket; none
constexpr unsigned WM_QUARLEN_ANSWER = 1600;           // card encoder data frame; packet / encoder AA (0 = local)
constexpr unsigned WM_QUARLEN_OK = 1601;               // card encoder confirmation frame; packet / encoder AA (0 = local)
constexpr unsigned WM_XPORT_ANSWER = 1603;             // a key command answered; 1 done, 0 time-out / room AA
constexpr unsigned WM_UPGRADE_PROGRESS = 1604;         // controller firmware upgrade; 1 / offset, or 0 / room AA on failure
constexpr unsigned WM_CHIP_STATE = 1605;               // a controller went silent or came back; room AA / 1 silent, 0 alive
constexpr unsigned WM_GPIO_ANSWER = 1606;              // a module answered an output command; room AA / none
constexpr unsigned WM_WKUP_SHOW_MUTE = 1608;           // wake-up popups show their mute button; none
constexpr unsigned WM_WKUP_HIDE_MUTE = 1609;           // wake-up popups hide their mute button; none
constexpr unsigned WM_REPAINT_ALARMS = 1610;           // repaint the temperature columns; none
constexpr unsigned WM_SETUP_LINK_REQUEST = 1611;       // network setup: ask (0xE3) or write (0xC3) a module's link record
constexpr unsigned WM_SETUP_LINK_ANSWER = 1612;        // network setup: a link record reply arrived, redraw the speed
constexpr unsigned WM_WS_SERVER_STATE = 1614;          // the workstation server's listening state changed; none
constexpr unsigned WM_EVENT_TO_CLIENTS = 1615;         // send an events-list line to the workstations; none / owned line
constexpr unsigned WM_OPEN_WS_SERVER = 1616;           // create and open the workstation server; none
constexpr unsigned WM_TERMINALS_COUNT = 1617;          // number of connected workstations changed; none / count
constexpr unsigned WM_ROOM_TO_CLIENTS = 1618;          // send a room to the workstations; notice record / room
constexpr unsigned WM_SEND_ALL_ROOMS_TO_CLIENT = 1619; // start-up data of one workstation; address / port
constexpr unsigned WM_QUARLEN_MAC_TO_CLIENTS = 1620;   // send a network encoder's MAC to its workstation
constexpr unsigned WM_HOTEL_KEYS_TO_CLIENTS = 1621;    // send hotel keys and options; address (0 = all) / port
constexpr unsigned WM_ROOM_KEY_RESULT_TO_CLIENTS = 1622;  // key answer for waiting workstations; 1 done, 0 time-out / room AA
constexpr unsigned WM_STAFF_TO_CLIENTS = 1623;         // send a staff member; notice record / staff member
constexpr unsigned WM_ALL_STAFF_TO_CLIENT = 1624;      // send all staff members; address / port
constexpr unsigned WM_NET_SYNC = 1625;                 // a record changed elsewhere: room window and editors of that AA react; AA / 0
constexpr unsigned WM_FIAS_RECORD = 1626;              // a parsed PMS record (receiver frees it) / 0; or 0 / 1 sync end
constexpr unsigned WM_FIAS_CLIENT_STATE = 1627;        // PMS link state to the settings window; state (9 ready, 0 none)
constexpr unsigned WM_ARRIVAL_CUST_CHANGED = 1628;     // groups window: customer; 1 added, 2/21 changed, 3 deleted, 4 moved
constexpr unsigned WM_ARRIVAL_GROUP_CHANGED = 1629;    // groups window: group; 1 added, 2 changed, 3 deleted
constexpr unsigned WM_GROUP_TO_CLIENTS = 1630;         // send an arrival group; notice record / group
constexpr unsigned WM_ALL_GROUPS_TO_CLIENT = 1631;     // send all groups and their customers; address / port
constexpr unsigned WM_CUSTOMER_TO_CLIENTS = 1632;      // send an arrival customer; notice record / customer
constexpr unsigned WM_DEBUG_PACKET = 1634;             // debug windows: a frame was handled; room AA / room record
constexpr unsigned WM_DEBUG_ROOM_STATE = 1635;         // packet debug window: room state changed; room AA / room record
constexpr unsigned WM_IO_STATES_TO_CLIENTS = 1636;     // send a room's outputs to the workstations; none / room AA
constexpr unsigned WM_USERS_SYNC = 1637;               // operators window: a workstation changed an operator; record
constexpr unsigned WM_STAFF_SYNC = 1638;               // staff windows: a workstation changed a staff member; number / request
constexpr unsigned WM_WRITE_KEY_ERROR = 1639;          // key writer result to its caller; writer state / result code
constexpr unsigned WM_WRITE_KEY_PROGRESS = 1640;       // key writer progress; 1 start / maximum, 2 position / ticks
constexpr unsigned WM_WRITE_KEY_NUMBER = 1641;         // key writer: id of the key being written; 16 / key id
constexpr unsigned WM_SPLASH_PROGRESS = 1642;          // start-up splash progress; step kind / value
constexpr unsigned WM_SEND_ALL_PMS_DATA = 1643;        // send all PMS customers; address / port
constexpr unsigned WM_PMS_CUSTS_CHANGED = 1644;        // PMS customers window: a workstation moved or removed one; notice / free flag
constexpr unsigned WM_OTHER_ROOMS_TO_CLIENT = 1645;    // send the other rooms (extra keys); address / port
constexpr unsigned WM_DEVICE_STATE = 1646;             // room or device editor: connection state; AA / 1 dead, 2 born, 3 closed, 4 started
constexpr unsigned WM_STR_VARS_TO_CLIENT = 1647;       // send the text settings names; address (0 = all) / port
constexpr unsigned WM_PLC_ANSWER = 1648;               // a PLC packet answered; room AA / 1 read answer, 2 write acknowledged
constexpr unsigned WM_DEBUG_IO_GRID = 1649;            // packet debug window: outputs changed; room AA / room record
constexpr unsigned WM_ROOM_SERVICE = 1650;             // mark a room as needing service; room AA / none
constexpr unsigned WM_ROOM_SERVICE_BY_AA = 1651;       // a workstation asked for service; room AA / none
constexpr unsigned WM_DEBUG_TCP_TIME = 1653;           // packet debug window: last data tick; room AA / tick or -1
constexpr unsigned WM_DEBUG_IO_TIME = 1654;            // packet debug window: last I/O tick; room AA / tick or -1
constexpr unsigned WM_FIAS_STATE = 1655;               // PMS link socket state changed; old state / new state
constexpr unsigned WM_IN_ROOMS_CHANGED = 1656;         // "In rooms" window; 1 added, 2 listed, 4 removed / room record
constexpr unsigned WM_SMTP_STATE = 1658;               // e-mail settings window: mail progress; 0 error, 1 sent, 3 connected
constexpr unsigned WM_KEYS_CHANGED = 1659;             // room window: a room's keys changed elsewhere; room AA / key slot
constexpr unsigned WM_ALIVE_ROOMS_TO_CLIENTS = 1660;   // send the alive counters; address (0 = all) / port
constexpr unsigned WM_IFC_DOOR_RESULT = 1661;          // door opening for another PMS interface; owned record / 0
constexpr unsigned WM_SETUP_START_SEARCH = 1662;       // network setup window to itself: start the broadcast search
constexpr unsigned WM_ALARM_SOUND_TO_CLIENTS = 1665;   // send the alarm sounds that are on; address / port
constexpr unsigned WM_STARTUP_END = 1668;              // last post of start-up stage two; ignored

// Other names the system gives the same messages.
constexpr unsigned WM_TERMINALS_CHANGED = WM_TERMINALS_COUNT;
constexpr unsigned WM_SEND_HOTEL_KEYS = WM_HOTEL_KEYS_TO_CLIENTS;
constexpr unsigned WM_SEND_TEXT_SETTINGS = WM_STR_VARS_TO_CLIENT;
constexpr unsigned WM_NEED_SERVICE = WM_ROOM_SERVICE;
constexpr unsigned WM_SERVICE_REQUEST = WM_ROOM_SERVICE_BY_AA;
constexpr unsigned WM_IN_HOUSE_CHANGED = WM_IN_ROOMS_CHANGED;

}  // namespace zento

// ---- Workstation ---------------------------------------------------------------------------
namespace zento::ws {

constexpr unsigned WM_EVENT_DB_LOST = 1595;        // database lost: close the event-history panel; 0 / 0
constexpr unsigned WM_QUARLEN_ANSWER = 1600;       // card encoder data frame; packet / 0
constexpr unsigned WM_QUARLEN_OK = 1601;           // card encoder confirmation frame; packet / 0
constexpr unsigned WM_XPORT_ANSWER = 1603;         // key answer of the main station; answer byte or 3 (abort) / room AA
constexpr unsigned WM_CARD_SERIAL = 1606;          // the next card serial arrived; serial / 0
constexpr unsigned WM_WIZARD_ROOM_CHANGED = 1608;  // key-writing wizard: a room changed; room AA / 1 changed, 0 deleted
constexpr unsigned WM_WIZARD_ROOM_LOST = 1609;     // key-writing wizard: its room is gone; 0 / 0
constexpr unsigned WM_GROUP_CUST_ADDED = 1610;     // groups window; group id / customer id
constexpr unsigned WM_GROUP_CUST_CHANGED = 1611;   // groups window; group id / customer id
constexpr unsigned WM_GROUP_CUST_DELETED = 1612;   // groups window; group id / customer id
constexpr unsigned WM_GROUP_CHANGED = 1613;        // groups window; group id / 1 added, 2 changed, 3 deleted
constexpr unsigned WM_GROUP_MOVE_ANSWER = 1614;    // groups window: answer of a move request; code / 0
constexpr unsigned WM_ROOM_PRESENCY = 1615;        // main window: repaint a room's row; room record / column bits
constexpr unsigned WM_SERVER_ANSWER = 1616;        // an awaited answer of the main station arrived; 0 / kind or record
constexpr unsigned WM_SYNC_CAME = 1617;            // room windows reload their room; room AA / 1 when the room is gone
constexpr unsigned WM_ROOM_IO_UPDATE = 1618;       // room and device windows: outputs; room AA / packed states
constexpr unsigned WM_LOGIN_ANSWER = 1619;         // login window: the answer block (receiver frees it) / 0
constexpr unsigned WM_CLOSE_NOW = 1620;            // close the window (dependent windows, or the main window for the upgrader)
constexpr unsigned WM_RIGHTS_ANSWER = 1621;        // rights window: the rights record; 0 / record
constexpr unsigned WM_STAFF_CHANGED = 1622;        // staff windows; staff id / 6 added, 7 changed, 8 deleted
constexpr unsigned WM_STAFF_ANSWER = 1623;         // staff windows and key writer: an answer record; record / 0
constexpr unsigned WM_WRITER_RESULT = 1624;        // key writer result to its caller; writer state / result code
constexpr unsigned WM_WRITER_PROGRESS = 1625;      // key writer progress; 1 range / limit, 2 position / ticks
constexpr unsigned WM_WRITER_KEY_NUMBER = 1626;    // key writer: id of the key being written; 16 / key id
constexpr unsigned WM_CONTROLLER_ONLINE = 1628;    // key writer: the room controller's online state; room AA / flag
constexpr unsigned WM_PMS_CUST_NOTICE = 1629;      // PMS customers window: a change notice (receiver frees it) / 1
constexpr unsigned WM_OPEN_DEVICE_WINDOW = 1630;   // main window: open the automation (9) or device (10) window
constexpr unsigned WM_SHARERS_CHANGED = 1631;      // sharers debug view; room AA / 0
constexpr unsigned WM_KEY_SHARES_CHANGED = 1632;   // room window: shared keys changed; room AA / key slot
constexpr unsigned WM_ROOM_KEYS_CHANGED = 1633;    // room window: keys changed; room AA / 0
constexpr unsigned WM_EDITOR_ANSWER = 1634;        // one-group and one-customer windows: answer; 0 / answer code
constexpr unsigned WM_ALARM_PLAY = 1635;           // main window: play an alarm sound unless muted; index 0..6 / 0
constexpr unsigned WM_ALARM_STOP = 1636;           // main window: stop an alarm sound; index 0..6 / non-zero = all
constexpr unsigned WM_NET_CREDENTIALS_CHANGED = 1637;  // room window: the room's details came again (Internet panel); 0 / 0

}  // namespace zento::ws

// ---- Upgrader ------------------------------------------------------------------------------
namespace zento::tools {

constexpr unsigned WM_START_UPGRADE = 1025;            // the upgrader's own window: start the upgrade; 0 / 0
constexpr unsigned WM_START_RESTART = 1026;            // the upgrader's own window: start the restart; 0 / 0
constexpr unsigned WM_CALLER_CLOSE = ws::WM_CLOSE_NOW; // to the caller's main window: close now; its handle / 0

}  // namespace zento::tools
