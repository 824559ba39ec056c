/*
 * Answers a status handler from plain fields and keeps three separate records: events for the
 * entries handed to Save_List_To_Log, calls for the requests as text, logs for the log lines. A
 * test loads a frame into pckt and prev_pckt, runs the handler on this link and compares the
 * records.
 */
#pragma once
// A connection thread's link for the tests of the status handlers: it holds the room and
// the packets, runs Synchronize at once (counting the calls) and records what the handler
// asks of it.

#include <QStringList>

#include <vector>

#include "core/events/gegonos.h"
#include "core/frames/packeto.h"
#include "devicelink/connection/client_link.h"

namespace zento::linktest {

class RecordingLink : public TClient_Link {
 public:
  // The room is only borrowed and has to outlive the link.
  explicit RecordingLink(TRoom* room) : room_(room) {}

  // A copy of the entry's fields, since the entry itself is freed with its list.
  struct Event {
    int32_t room_aa;
    int code;
    QString data0, shown, data1;
    int32_t staff_id;
  };

  TRoom* Room() const override { return room_; }
  TPacketo& Pckt() override { return pckt; }
  TPacketo& Prev_Pckt() override { return prev_pckt; }
  bool Prev_Pckt_Flag() const override { return prev_flag; }

  void Synchronize(const std::function<void()>& fn) override {
    ++synchronize_calls;
    fn();
  }
  void Log(const QString& text) override { logs << text; }
  // Takes the list over: the entries are copied first, then the list is freed. A null list adds no
  // event.
  void Save_List_To_Log(TGegonos_List*& list) override {
    if (list)
      for (const Tgegonos_type* e : *list)
        events.push_back({e->ROOM_AA, e->CODE, e->DATA0, e->EXTRA_TEXT, e->DATA1, e->STAFF_ID});
    Free_Gegonos_List(list);
  }
  // Tests compare this text literally, as in "Send_Command2(114, 0)", so its spacing matters.
  void Send_Command2(uint8_t command, uint8_t parameter) override {
    calls << QStringLiteral("Send_Command2(%1, %2)").arg(command).arg(parameter);
  }
  void SEND_DIRTY(uint8_t parameter, uint8_t requester, uint8_t flag) override {
    calls << QStringLiteral("SEND_DIRTY(%1, %2, %3)").arg(parameter).arg(requester).arg(flag);
  }
  // Reports a change each time and leaves the room as it is.
  bool Set_Clean_Room_Status(uint8_t value) override {
    calls << QStringLiteral("Set_Clean_Room_Status(%1)").arg(value);
    return true;
  }
  void Save_Minibar_Alarm() override { calls << QStringLiteral("Save_Minibar_Alarm()"); }
  void Save_Need_Service() override { calls << QStringLiteral("Save_Need_Service()"); }
  void Save_Key_Local(int slot) override { calls << QStringLiteral("Save_Key_Local(%1)").arg(slot); }
  void Send_Fias_Room_Status(int value) override {
    calls << QStringLiteral("Send_Fias_Room_Status(%1)").arg(value);
  }
  void Move_OnHold_Customers() override { calls << QStringLiteral("Move_OnHold_Customers()"); }
  void Add_To_In_Rooms() override { calls << QStringLiteral("Add_To_In_Rooms()"); }
  void Remove_From_In_Rooms() override { calls << QStringLiteral("Remove_From_In_Rooms()"); }

  std::vector<int> codes() const {
    std::vector<int> out;
    for (const Event& e : events) out.push_back(e.code);
    return out;
  }
  // The packets and prev_flag stay, so the next frame still has its predecessor.
  void clear() {
    events.clear();
    calls.clear();
    logs.clear();
    synchronize_calls = 0;
  }

  TPacketo pckt;
  TPacketo prev_pckt;
  bool prev_flag = false;
  int synchronize_calls = 0;
  std::vector<Event> events;
  QStringList calls;
  QStringList logs;

 private:
  TRoom* room_;
};

}  // namespace zento::linktest
