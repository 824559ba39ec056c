#pragma once
// Tkey_writer: one of the reception's two key writers. A main-thread QObject with its own
// message handle (1600 and 1601 from the encoders, 1603 from the room controllers) and a
// QTimer; the job and its states are TKey_Writer_Logic, and this class is its port to the
// station: the encoders, the room connection threads, the data module, the PMS link, the
// workstation server and the main window's parts in Key_Writer_Station().

#include <QObject>
#include <QTimer>

#include "database/data_module.h"
#include "keycards/key_writer_logic.h"
#include "platform/messages.h"

namespace zento::keycards {

class Tkey_writer : public QObject, public MessageReceiver, public TKey_Writer_Port, public Tdm1::TKey_Writer_Setup {
 public:
  Tkey_writer(int32_t encoder_number, int32_t selector, bool hid, QObject* parent = nullptr);
  ~Tkey_writer() override;

  TKey_Writer_Logic& Logic() { return logic_; }
  const TKey_Writer_Logic& Logic() const { return logic_; }
  bool Is_Busy() const { return logic_.Is_Busy(); }

  // The network encoder's record (special device of kind 1 whose AA is the selector) of
  // a network writer; none otherwise.
  TRoom* Network_Encoder() const;

  // --- Tdm1::TKey_Writer_Setup (the QUARLEN rows)
  void Set_Device(int32_t encoder_number, int32_t device_aa) override;
  void Set_Hid(bool hid) override;

  // --- messages
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- TKey_Writer_Port
  int Check_Encoder(const TEncoder_Config& encoder) override;
  void Send_To_Encoder(const TEncoder_Config& encoder, const TPacketo& packet) override;
  void Show_Busy(const TEncoder_Config& encoder, bool busy) override;
  void Set_Timer(bool on, int interval_ms) override;
  bool Room_Connected(const TRoom* room) const override;
  void Send_Save_Id(TRoom* room) override;
  void Send_Write_Key(TRoom* room, int writer_number, int position, const TPacketo& key) override;
  void Write_To_Dummy(TRoom* room, int writer_number, const TPacketo& key, int position) override;
  uint32_t Next_Card_Serial() override;
  bool Save_Written_Staff_Key(TStaffRec* staff, int kind, const QString& key_text, uint32_t key_id,
                              int32_t flags) override;
  void Save_Arrival_Key(int32_t arrival_aa, int slot, uint32_t key_id, const KeyContent20& bytes) override;
  void Save_Pms_Key_Row(int32_t guest, uint32_t key_id, int32_t access_mask) override;
  int First_Empty_Arrival_Key_Kind(int32_t guest) override;
  void Fias_Key_Answer(int code, const FIAS_Rec& request) override;
  void Fias_Send_KA(const FIAS_Rec& request, uint32_t key_id) override;
  void Show_Key_Card(const TPacketo& key, int next, int total) override;
  void Hide_Next_Key_Msg() override;
  bool Log_Encoder_On() const override;
  void Log(const QString& text) override;

 private:
  QTimer timer_;
  TKey_Writer_Logic logic_;
};

}  // namespace zento::keycards
