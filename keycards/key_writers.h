#pragma once
// The reception's two key writers (Key_Writers 1 and 2: encoders A and B of the encoder
// setup) and the key writer service the lower folders ask (core/services/key_writer.h).
// The main station makes one at start-up, which creates both writers unconfigured (number
// and selector -1) and hands them to the data module's QUARLEN loader (Tdm1::Key_Writers);
// the station's install table installs it as the service. Made alone (tests, tools) it
// installs the service itself and removes it when destroyed. Destroying it frees the
// writers.
// Main thread, but for the busy look-ups, which the connection threads make.

#include <array>
#include <memory>

#include "core/services/key_writer.h"
#include "keycards/key_writer.h"

namespace zento::keycards {

// Who makes the writers the key writer service: they themselves, or their owner.
enum class TInstall_Service { Itself, By_Owner };

class TKey_Writers final : public TKeyWriterService {
 public:
  explicit TKey_Writers(TInstall_Service install = TInstall_Service::Itself);
  ~TKey_Writers() override;
  TKey_Writers(const TKey_Writers&) = delete;
  TKey_Writers& operator=(const TKey_Writers&) = delete;

  // Writer 1 or 2; none for another index.
  Tkey_writer* Writer(int index) const;
  // No writer has an encoder number above 0 and a selector of 0 or more.
  bool No_Key_Writer_Configured() const;

  void Delete_Pms_Key(TRoom* room, int32_t key_id) override;
  QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const override;
  QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const override;
  int Encoder_Id(int writer) const override;
  bool Is_Busy(int writer) const override;
  int Start_Fias_Key_Request(int writer, const FIAS_Rec& request, int32_t def_prosba) override;
  void Begin_Next_Key(int writer) override;
  // Without a writer: the workstation server's preparation of a request. Kind, room AA,
  // letter and number of the key; Key_Number the number of keys asked for; Value the AA
  // of the arrival entry (0 for a room key).
  int Fias_Key_Creation(const FIAS_Rec& request, TFias_Key& key) override;
  bool Delete_Pms_Customer_Keys(int32_t pms_aa) override;
  int Delete_Pms_Customer_Keys_In_Room(TRoom* room, int32_t pms_aa) override;
  int Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa) const override;

 private:
  Tkey_writer* At(int writer) const;  // writer 0 or 1 of the service's numbering
  const bool installs_itself_;
  std::array<std::unique_ptr<Tkey_writer>, Writer_Count> writers_;
};

}  // namespace zento::keycards
