/*
 * Keeps the workstation's settings in plain globals and moves them between memory and an ini file.
 * Reset_Client_Settings has to run first, because it sets the path in Settings_File; while that
 * path is empty, loading and both saves return at once. Loading starts from the values already in
 * the globals, so a setting without a key keeps what the reset gave it. Two savers share the file,
 * each writing its own keys.
 */
#include "workstation/client_settings.h"

#include <QFile>
#include <QStringList>

#include "workstation/ini_file.h"

namespace zento::ws {

QString Settings_File;
QString Client_Desc;
QString Server_Addr = QString::fromLatin1(Unset_Server_Addr);
uint16_t Server_Port = Default_Server_Port;
bool Resolve_DNS = false;
QString DB_Path;
bool Debug_Show1 = true;
bool Debug_Show2 = false;
bool Inject = true;
bool Minima_Show = true;
bool Mute = false;
bool Monitor_IO = false;
bool Normal_IO = false;
bool Client_TLS = true;
int32_t Log_Checks = 0;
int Language_Flag = 0;

namespace {

// The value of section/key as text; the current value when it is missing.
QString Text_Value(const TIni_File& ini, const char* section, const char* key, const QString& current) {
  return ini.Value(QLatin1String(section), QLatin1String(key)).value_or(current);
}

// Writes out only when the key exists and its trimmed text is a whole decimal number. An empty
// text or "abc" returns false and leaves out as it was, which Number_Value relies on to keep its
// current value.
bool Int_Value(const TIni_File& ini, const char* section, const char* key, int64_t& out) {
  const auto value = ini.Value(QLatin1String(section), QLatin1String(key));
  if (!value) return false;
  bool ok = false;
  const qlonglong number = value->trimmed().toLongLong(&ok);
  if (ok) out = number;
  return ok;
}

// Every number but 0 counts as true, so "2" and "-1" switch a flag on, while the word "true" is no
// number and keeps the current value.
bool Bool_Value(const TIni_File& ini, const char* section, const char* key, bool current) {
  int64_t number = 0;
  return Int_Value(ini, section, key, number) ? number != 0 : current;
}

int64_t Number_Value(const TIni_File& ini, const char* section, const char* key, int64_t current) {
  int64_t number = current;
  Int_Value(ini, section, key, number);
  return number;
}

void Put(TIni_File& ini, const char* section, const char* key, const QString& value) {
  ini.Set_Value(QLatin1String(section), QLatin1String(key), value);
}
void Put(TIni_File& ini, const char* section, const char* key, int64_t value) {
  Put(ini, section, key, QString::number(value));
}
void Put_Flag(TIni_File& ini, const char* section, const char* key, bool value) {
  Put(ini, section, key, QString::fromLatin1(value ? "1" : "0"));
}

}  // namespace

// The folder is joined to the file name as it is, so it must end with a separator: "ws/" gives
// "ws/client_layouts.ini".
void Reset_Client_Settings(const QString& folder) {
  Settings_File = folder + QStringLiteral("client_layouts.ini");
  Client_Desc.clear();
  Server_Addr = QString::fromLatin1(Unset_Server_Addr);
  Server_Port = Default_Server_Port;
  Resolve_DNS = false;
  DB_Path.clear();
  Debug_Show1 = true;
  Debug_Show2 = false;
  Inject = true;
  Minima_Show = true;
  Mute = false;
  Monitor_IO = false;
  Normal_IO = false;
  Client_TLS = true;
  Log_Checks = 0;
  Language_Flag = 0;
}

void Load_Client_Settings() {
  if (Settings_File.isEmpty() || !QFile::exists(Settings_File)) return;
  TIni_File ini(Settings_File);
  Client_Desc = Text_Value(ini, "CLIENT", "DESC", Client_Desc).left(Client_Desc_Width);

  // The old form of the address: four numbers, each taken as a byte.
  const char* ip_keys[4] = {"IP1", "IP2", "IP3", "IP4"};
  QStringList parts;
  bool any = false;
  for (const char* key : ip_keys) {
    // A missing key counts as 0, and the mask keeps the low byte: 192 stays 192, 256 becomes 0.
    const int part = static_cast<int>(Number_Value(ini, "SERVER", key, 0) & 0xFF);
    any = any || part != 0;
    parts << QString::number(part);
  }
  if (any) {
    Server_Addr = parts.join(QLatin1Char('.'));
    for (const char* key : ip_keys) ini.Remove(QStringLiteral("SERVER"), QLatin1String(key));
    Put(ini, "SERVER", "ADDR", Server_Addr);
    ini.Save();
  } else {
    Server_Addr = Text_Value(ini, "SERVER", "ADDR", Server_Addr);
  }

  Resolve_DNS = Bool_Value(ini, "SERVER", "RESOLVE_DNS", Resolve_DNS);
  DB_Path = Text_Value(ini, "SERVER", "DBPATH", DB_Path).left(DB_Path_Width);
  // Only the low 16 bits are kept, so 70000 in the file gives port 4464.
  Server_Port = static_cast<uint16_t>(Number_Value(ini, "SERVER", "PORT", Server_Port) & 0xFFFF);
  Debug_Show1 = Bool_Value(ini, "DEBUG", "show1", Debug_Show1);
  Debug_Show2 = Bool_Value(ini, "DEBUG", "show2", Debug_Show2);
  Inject = Bool_Value(ini, "CLIENT", "INJECT", Inject);
  Minima_Show = Bool_Value(ini, "CLIENT", "MINIMA_SHOW", Minima_Show);
  Mute = Bool_Value(ini, "CLIENT", "MUTE", Mute);
  Monitor_IO = Bool_Value(ini, "CLIENT", "MONITOR_IO", Monitor_IO);
  Normal_IO = Bool_Value(ini, "CLIENT", "NORMAL_IO", Normal_IO);
  Client_TLS = Bool_Value(ini, "SERVER", "TLS", Client_TLS);
  Log_Checks = static_cast<int32_t>(Number_Value(ini, "LOG_CHECKS", "GEGONOTA_CHECK", Log_Checks));
  Language_Flag = static_cast<int>(Number_Value(ini, "LANGUAGE", "FLAG", Language_Flag));
}

void Save_Client_Settings() {
  if (Settings_File.isEmpty()) return;
  TIni_File ini(Settings_File);
  // Cut to the same width as on loading, so a long text reads back as it was written.
  Put(ini, "CLIENT", "DESC", Client_Desc.left(Client_Desc_Width));
  Put(ini, "SERVER", "ADDR", Server_Addr);
  Put(ini, "SERVER", "DBPATH", DB_Path.left(DB_Path_Width));
  Put(ini, "SERVER", "PORT", Server_Port);
  Put_Flag(ini, "SERVER", "RESOLVE_DNS", Resolve_DNS);
  Put_Flag(ini, "DEBUG", "show1", Debug_Show1);
  Put_Flag(ini, "DEBUG", "show2", Debug_Show2);
  Put_Flag(ini, "CLIENT", "INJECT", Inject);
  Put_Flag(ini, "CLIENT", "MINIMA_SHOW", Minima_Show);
  Put_Flag(ini, "CLIENT", "MUTE", Mute);
  Put_Flag(ini, "CLIENT", "MONITOR_IO", Monitor_IO);
  Put_Flag(ini, "CLIENT", "NORMAL_IO", Normal_IO);
  Put_Flag(ini, "SERVER", "TLS", Client_TLS);
  ini.Save();  // a file that cannot be written changes nothing
}

// Save_Client_Settings leaves these two keys alone, so a change of language or log filter survives
// a restart only through this call.
void Save_Form_Settings() {
  if (Settings_File.isEmpty()) return;
  TIni_File ini(Settings_File);
  Put(ini, "LANGUAGE", "FLAG", Language_Flag);
  Put(ini, "LOG_CHECKS", "GEGONOTA_CHECK", Log_Checks);
  ini.Save();
}

}  // namespace zento::ws
