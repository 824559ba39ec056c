#pragma once
// TPms_Link: the PMS interfaces as the rest of the system reaches them. It owns the FIAS
// link (at most one), answers the main window's calls (create, free, tick, messages 1626
// and 1655), writes the PMS log, sends the room states and key answers, and dispatches
// the records the link hands on. The program entry installs it; it lives on the main
// thread. The forwarding to the other FIAS interfaces goes to pms/fc_list_handler.h.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "core/services/pms_interfaces.h"
#include "pms/fias_link_display.h"

namespace zento {

class TFIAS_Client_Type;

// The most time the records of one burst may hold the main thread before the event loop
// runs again (the grid, the workstation port, the pushes): the rest wait for the next
// slice, in their order.
constexpr int Fias_Slice_Ms = 10;

// What the record dispatch measured since the last reset (for the benchmarks).
struct TFias_Apply_Stats {
  int Applied = 0;
  qint64 Longest_Record_Ns = 0;
};

class TPms_Link final : public QObject, public TPmsInterfacesService {
  Q_OBJECT
 public:
  TPms_Link();
  ~TPms_Link() override;

  // The other FIAS interfaces (pms/fc_list_handler.h).
  void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) override;
  void FC_Send_Check_In_Cust(TRoom* room, const TPMS_Guest* guest, const QString& workstation) override;
  void FC_Send_Check_In_Room(TRoom* room) override;
  void FC_Send_Check_Out_Cust(TRoom* room, int32_t pms_aa, bool no_twin) override;
  void FC_Send_Check_Out_Room(TRoom* room) override;
  void FC_Send_Guest_Move_Fias(TRoom* previous_room, TRoom* new_room, const FIAS_Rec* fias) override;
  void FC_Send_Room_Event(TRoom* room, uint32_t mask) override;
  void FC_Send_Door_Open_Result(int32_t ifc_aa, int32_t room_aa, const QString& text) override;
  void Open_IFC_DB() override;
  void Close_IFC_DB() override;
  void FC_Clients_Tick() override;
  bool FC_Debug() const override;
  int FC_Debug_Level() const override;
  void FC_Clients_Set_Debug_Level() override;
  int FC_Active_Clients() const override;
  void Log_FIAS_PMS(const QString& text) override;
  bool Pms_Link_Ready() const override { return ready_.load(); }
  void Send_RE_RS(int32_t room_name, char letter, int status) override;
  void Send_RE_DN(int32_t room_name, char letter, bool dnd) override;
  int FIAS_Send_Key_Answer(int code, const FIAS_Rec& request) override;
  void FIAS_Send_KA(const FIAS_Rec& request, uint32_t key_number) override;
  int FIAS_Answer_Key_Job(const Key_Job_Rec& job) override;
  void FIAS_Send_KA_OK_For_Job(const Key_Job_Rec& job) override;
  void Create_FIAS_Client() override;
  void Free_FIAS_Client() override;
  void FIAS_Tick() override;
  bool Send_DR() override;
  // Applies the record at once while the slice of this turn of the event loop lasts;
  // otherwise it waits, after the ones before it, for the next slice.
  void On_FIAS_Record(uintptr_t wParam, intptr_t lParam) override;
  void On_FIAS_Socket_State(int old_state, int new_state) override;
  TPms_Link_Look Pms_Link_Look() const override;
  void Set_Look_Changed(std::function<void()> handler) override { look_changed_ = std::move(handler); }

  TFIAS_Client_Type* Client() const { return client_.get(); }
  const TFias_Icon& Icon() const { return icon_; }
  // Update_FIAS_Icon, and the hint the icon shows.
  void Update_FIAS_Icon();
  const QString& Icon_Hint() const { return icon_hint_; }
  // What Fias_Client_Label shows after the last 1655, and its hint.
  const QString& Client_Label() const { return client_label_; }
  const QString& Client_Label_Hint() const { return client_label_hint_; }
  // Records that wait for the next slice.
  std::size_t Waiting_Records() const { return waiting_.size(); }
  // The slice's length in milliseconds (Fias_Slice_Ms; tests shorten it). A slice applies
  // one record at least.
  void Set_Slice_Ms(int ms) { slice_ms_ = ms; }
  const TFias_Apply_Stats& Apply_Stats() const { return apply_stats_; }
  void Reset_Apply_Stats() { apply_stats_ = {}; }

 private:
  // The records of a burst in slices (fias_record_dispatch.cpp).
  struct TWaiting_Record {
    uintptr_t wParam;
    intptr_t lParam;
  };
  void Open_Slice();
  void Apply_Waiting_Records();
  // Commits what the guest records of the slice wrote (Tdm1::Begin_Shared_Commit).
  void End_Slice_Commit();
  void Apply_Record(uintptr_t wParam, intptr_t lParam);
  // Lets every waiting record go (the link is freed): one log line for them all.
  void Drop_Waiting_Records();
  // The dispatch of one record of the live link (fias_record_dispatch.cpp).
  void Dispatch_Record(FIAS_Rec& rec);
  void End_Database_Sync();
  void Business_Date(const FIAS_Rec& rec);
  void Key_Request(FIAS_Rec& rec);
  void Key_Delete(FIAS_Rec& rec);
  // The KA with the text in the record's CT, through the live link.
  void Send_KA_Text(FIAS_Rec rec, int status, const QString& text, uint32_t key_number = 0);
  void Blink(int n);
  void Look_Changed() const;

  std::unique_ptr<TFIAS_Client_Type> client_;
  std::atomic<bool> ready_{false};
  TFias_Icon icon_;
  QString icon_hint_;
  QString client_label_;
  QString client_label_hint_;
  std::function<void()> look_changed_;
  std::deque<TWaiting_Record> waiting_;
  QElapsedTimer slice_;       // since the slice of this turn began
  int slice_ms_ = Fias_Slice_Ms;
  int slice_applied_ = 0;     // records applied in this slice
  bool slice_open_ = false;   // until the event loop runs again
  bool applying_ = false;     // a record is being applied (a wait inside it may bring more)
  TFias_Apply_Stats apply_stats_;
};

}  // namespace zento
