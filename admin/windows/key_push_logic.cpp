/*
 * Works out what a key push or an upgrade sends, to which devices, and how their answers add up. A
 * run takes its targets from Key_Push_Targets or Upgrade_Targets, and TAnswer_Count::Start
 * receives the devices really addressed. Answer then counts each reply until done and failed
 * together reach the number of targets, and Time_Out fills in the rest as failures.
 */
#include "admin/windows/key_push_logic.h"

#include <algorithm>

namespace zento {

namespace {

bool Is_Encoder(int kind) { return kind == 1 || kind == -1; }

}  // namespace

TKey_Data Key_Push_Data(int tag, const std::array<uint8_t, 3>& hotel, const std::array<uint8_t, 8>& pattern,
                        const std::array<uint8_t, 8>& master) {
  TKey_Data d{};
  // The clear push and unknown tags keep the zeroed data.
  if (tag < Key_Push_Access || tag > Key_Push_Master) return d;
  // Array index 0 is D1, so every offset here is one less than the D number.
  std::copy(hotel.begin(), hotel.end(), d.begin() + 1);  // D2..D4
  if (tag == Key_Push_Master) {
    d[0] = 0x12;
    std::copy(pattern.begin(), pattern.end(), d.begin() + 4);  // D5..D12
    std::copy(master.begin(), master.end(), d.begin() + 12);   // D13..D20
    return d;
  }
  // These marks sit at indexes 0, 4, 8, 12 and 16, clear of the hotel code at 1..3.
  d[0] = 0xB1;
  d[4] = 0xB2;
  d[8] = 0xB3;
  d[12] = 0xB4;
  d[16] = 0xB5;
  if (tag == Key_Push_Maintainer) d[15] = 0x0E;
  if (tag == Key_Push_Cleaner) d[15] = 0x0F;
  return d;
}

QString Key_Push_Log_Line(int tag, const TKey_Data& data) {
  QString line = QStringLiteral("updating keys: Y=%1 ").arg(tag);
  for (int i = 0; i < 20; ++i) {
    // D2..D4 hold the hotel code, D13..D20 the master code; a master push carries the
    // card pattern in D5..D12, which is a key as well.
    const bool code = (i >= 1 && i <= 3) || i >= 12 || (tag == Key_Push_Master && i >= 4);
    // For a maintainer push only D1 and D5..D12 are readable; for a master push only D1 is.
    line += code ? QStringLiteral("** ") : QString::asprintf("%.2X ", data[static_cast<size_t>(i)]);
  }
  return line;
}

std::vector<int32_t> Key_Push_Targets(int tag, bool to_all, const std::vector<TPush_Device>& devices) {
  std::vector<int32_t> out;
  for (const TPush_Device& d : devices) {
    if (!d.Connected) continue;
    // The access push ignores both the list and "To all". The encoder test applies to "To all"
    // alone, so a ticked encoder is a target.
    const bool wanted = tag == Key_Push_Access ? d.Kind >= 2 && d.Kind <= 8
                        : to_all               ? !Is_Encoder(d.Kind)
                                               : d.Checked;
    if (wanted) out.push_back(d.AA);
  }
  return out;
}

std::vector<int32_t> Upgrade_Targets(bool to_all, const std::vector<TPush_Device>& devices) {
  std::vector<int32_t> out;
  for (const TPush_Device& d : devices) {
    // These three conditions hold for ticked devices as well, unlike in a key push, which still
    // addresses a silent device.
    if (!d.Connected || d.Silent || Is_Encoder(d.Kind)) continue;
    if (to_all ? !d.Is_Virtual : d.Checked) out.push_back(d.AA);
  }
  return out;
}

int Upgrade_Count(bool to_all, const std::vector<TPush_Device>& devices) {
  if (to_all) return static_cast<int>(Upgrade_Targets(true, devices).size());
  // Ticked lines count even when offline: 51 ticks with 10 devices connected give 51.
  return static_cast<int>(std::count_if(devices.begin(), devices.end(), [](const TPush_Device& d) { return d.Checked; }));
}

void TAnswer_Count::Start(const std::vector<int32_t>& targets, bool upgrade) {
  targets_ = targets;
  answered_.clear();
  upgrade_ = upgrade;
  done_ = failed_ = 0;
  failures_.clear();
}

void TAnswer_Count::Answer(int32_t aa, bool done, const QString& name) {
  // A second answer of the same device is dropped. Answers with number 0 cannot be told apart, so
  // each counts, but never past the number of targets.
  if (Finished() || answered_.count(aa) != 0) return;
  // A device this run did not address: a late answer of an earlier run, or of a key
  // written by another window. Counted, it would end the run before its own devices.
  if (aa != 0 && std::find(targets_.begin(), targets_.end(), aa) == targets_.end()) return;
  if (aa != 0) answered_.insert(aa);
  if (done) {
    ++done_;
    return;
  }
  ++failed_;
  // A failure without a device number raises the count but adds no line to the list.
  if (aa == 0) return;
  // The heading comes with the first named failure, so an empty list means there is nothing to
  // show.
  if (failures_.isEmpty())
    failures_ << (upgrade_ ? QStringLiteral("Devices on which the upgrade failed")
                           : QStringLiteral("Devices on which the update failed"));
  failures_ << name;
}

void TAnswer_Count::Time_Out(const std::function<QString(int32_t)>& name_of) {
  for (int32_t aa : targets_) {
    // Answers with number 0 use up places without marking a device. With three targets, one named
    // answer and one numbered 0, only the first of the two unmarked devices is added as failed.
    if (Finished()) return;
    if (answered_.count(aa) == 0) Answer(aa, false, name_of(aa) + QStringLiteral(" (no answer)"));
  }
}

std::vector<int32_t> TAnswer_Count::Awaiting() const {
  std::vector<int32_t> out;
  for (int32_t aa : targets_)
    if (answered_.count(aa) == 0) out.push_back(aa);
  return out;
}

QString TAnswer_Count::Answer_Text() const {
  const QString updated =
      QStringLiteral("(updated <b><font color=\"clBlue\">%1<font color=\"clBlack\"></b>)").arg(done_);
  if (failed_ == 0) return updated;
  return updated + QStringLiteral(" and (failed <b><font color=\"clRed\">%1<font color=\"clBlack\"></b>)").arg(failed_);
}

}  // namespace zento
