#pragma once
// The four network ports of the main station as the settings window shows them: name,
// whether the number may be changed, bind address, and a caption and hint per interface
// language. The number and the socket options are those of the settings in memory
// (core/settings.h), which the data module loads and saves; these objects only describe
// them, so a loaded or edited setting is seen at once.

#include <QString>

#include <array>
#include <cstdint>

#include "core/settings.h"

namespace zento {

class TZentoPortSettings {
 public:
  // `setting` is the row group of this port in the settings in memory; it outlives the object.
  TZentoPortSettings(QString name, TPort_Setting& setting);

  const QString& Name() const { return name_; }
  uint16_t Port() const { return setting_.Port; }
  void Set_Port(uint16_t port) { setting_.Port = port; }
  bool ExclusiveAddr() const { return setting_.Exclusive_Addr; }
  bool ReuseAddr() const { return setting_.Reuse_Addr; }
  void Set_ExclusiveAddr(bool on) { setting_.Exclusive_Addr = on; }
  void Set_ReuseAddr(bool on) { setting_.Reuse_Addr = on; }
  // The fixed ports have no bind address of their own (empty).
  QString Bind_Address() const { return fixed_ ? QString() : setting_.Bind_Address; }
  void Set_Bind_Address(const QString& address) { setting_.Bind_Address = address; }
  bool Fixed() const { return fixed_; }
  void Set_Fixed(bool fixed) { fixed_ = fixed; }

  // Language 0 English, 1 Greek, 2 German; other indexes are ignored on set, and read as
  // "Port " + the number.
  void Set_Caption(int language, const QString& text);
  void Set_Hint(int language, const QString& text);
  QString Get_Caption(int language) const;
  QString Get_Hint(int language) const;

 private:
  QString name_;
  TPort_Setting& setting_;
  bool fixed_ = true;
  std::array<QString, 3> captions_;
  std::array<QString, 3> hints_;
};

// The four ports, made with their texts over the global settings on first use.
TZentoPortSettings& TCP_PORT_Settings();  // room controllers
TZentoPortSettings& GPI_PORT_Settings();  // module inputs and outputs
TZentoPortSettings& UDP_PORT_Settings();  // module discovery
TZentoPortSettings& CLI_PORT_Settings();  // workstations

}  // namespace zento
