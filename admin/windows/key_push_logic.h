#pragma once
// The key-code pushes and the firmware upgrade of the settings window, over plain values:
// the key data of each push button (by its tag), the devices each one goes to, the debug
// line (codes masked), and the counting of the devices' answers with their texts.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <cstdint>
#include <set>
#include <vector>

namespace zento {

constexpr int Key_Push_Clear = 1;   // clear customer keys
constexpr int Key_Push_Access = 2;  // access devices and automations
constexpr int Key_Push_Maintainer = 3;
constexpr int Key_Push_Cleaner = 4;
constexpr int Key_Push_Master = 5;
constexpr int Max_Concurrent_Upgrades = 50;
// Missing answers count as failed after this long without any answer.
constexpr int Key_Push_Silence_Ms = 30000;
constexpr int Upgrade_Silence_Ms = 60000;

using TKey_Data = std::array<uint8_t, 20>;  // D1..D20

// The key data of a push; all zero for the clear push (it sends its own command).
TKey_Data Key_Push_Data(int tag, const std::array<uint8_t, 3>& hotel, const std::array<uint8_t, 8>& pattern,
                        const std::array<uint8_t, 8>& master);
// "updating keys: Y=" + tag and the key bytes as "%.2X ", the hotel code (D2..D4) and the
// master code (D13..D20) as "**".
QString Key_Push_Log_Line(int tag, const TKey_Data& data);

struct TPush_Device {
  int32_t AA = 0;
  int Kind = 0;
  bool Is_Virtual = false;
  bool Connected = false;  // has a connection thread
  bool Silent = false;     // its thread heard nothing lately
  bool Checked = false;    // checked in the device list
};

// The devices a push goes to: tag 2 every connected device of kinds 2..8 whatever the
// list says; the others every connected record but encoders with "To all", else the
// checked ones that are connected. In list order.
std::vector<int32_t> Key_Push_Targets(int tag, bool to_all, const std::vector<TPush_Device>& devices);
// The devices an upgrade goes to: connected and not silent, not virtual, no encoders;
// with "To all" every such record, else the checked ones.
std::vector<int32_t> Upgrade_Targets(bool to_all, const std::vector<TPush_Device>& devices);
// The count an upgrade is refused by (more than 50): with "To all" the targets, else the
// checked lines.
int Upgrade_Count(bool to_all, const std::vector<TPush_Device>& devices);

// The answers of one push or upgrade.
class TAnswer_Count {
 public:
  // upgrade: the failure list's heading is the upgrade's.
  void Start(const std::vector<int32_t>& targets, bool upgrade);
  // An answer of a device (aa 0: unknown); name: how the failure list names it. A known
  // device that is not among the targets is not counted.
  void Answer(int32_t aa, bool done, const QString& name);
  // No answer came in time: every device still to answer counts as failed with
  // " (no answer)" after its name.
  void Time_Out(const std::function<QString(int32_t)>& name_of);

  // The targets that have not answered yet, in list order.
  std::vector<int32_t> Awaiting() const;
  int Requests() const { return static_cast<int>(targets_.size()); }
  int Done() const { return done_; }
  int Failed() const { return failed_; }
  bool Finished() const { return done_ + failed_ >= Requests(); }
  // The buttons come back at once: every answer done, every one failed, or none done;
  // else after the re-enable timer.
  bool Enable_At_Once() const { return failed_ == 0 || done_ == 0; }
  // The answer label: "(updated n)" while nothing failed, else with the failures.
  QString Answer_Text() const;
  const QStringList& Failure_List() const { return failures_; }

 private:
  std::vector<int32_t> targets_;
  std::set<int32_t> answered_;
  bool upgrade_ = false;
  int done_ = 0;
  int failed_ = 0;
  QStringList failures_;
};

}  // namespace zento
