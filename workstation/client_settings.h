#pragma once
// The workstation's own settings, kept in "client_layouts.ini" in the program folder:
// where the main station is, where the shared database lies, how this workstation calls
// itself, and its display and sound choices. Read once at start, written back whenever a
// value changes. The link key is no setting: it lives in "ws_link.key" beside the file,
// readable by its owner only (wsserver/wire/link_key.h).
//
// Main thread only.

#include <QString>

#include <cstdint>

namespace zento::ws {

constexpr int Client_Desc_Width = 30;
constexpr int DB_Path_Width = 255;
constexpr uint16_t Default_Server_Port = 4468;
inline constexpr char Unset_Server_Addr[] = "0.0.0.0";

extern QString Settings_File;  // the program folder + "client_layouts.ini"
extern QString Client_Desc;
extern QString Server_Addr;
extern uint16_t Server_Port;
extern bool Resolve_DNS;
extern QString DB_Path;
extern bool Debug_Show1;  // "show rooms packets"
extern bool Debug_Show2;  // "debug usb"
extern bool Inject;
extern bool Minima_Show;
extern bool Mute;
extern bool Monitor_IO;
extern bool Normal_IO;
// [SERVER] TLS: the link runs inside TLS with the link key; 0 only for a closed lab or
// a diagnosis (every connect then logs that the link is unsafe).
extern bool Client_TLS;
// The main window's form-storage values in the same file.
extern int32_t Log_Checks;  // LOG_CHECKS/GEGONOTA_CHECK
extern int Language_Flag;   // LANGUAGE/FLAG

// Every value back to its default and Settings_File to folder + "client_layouts.ini".
void Reset_Client_Settings(const QString& folder);
// Reads the file when it exists (an old IP1..IP4 address becomes ADDR at once).
void Load_Client_Settings();
// Writes the twelve values of the file and TLS; errors are swallowed.
void Save_Client_Settings();
// Writes the form-storage values (language, events filter).
void Save_Form_Settings();

}  // namespace zento::ws
