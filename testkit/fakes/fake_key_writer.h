/*
 * Stands in for the key writer service without encoding a key. Requests to start, delete or create
 * keys go to the call recorder and, where they return something, answer with a result field the
 * test set beforehand. Queries read their fields and leave no record. No request changes a field,
 * so a test moves a writer between idle and busy itself.
 */
#pragma once
// The key writers, for tests: requests are recorded; the busy writers are the test's.

#include <QList>
#include <QPair>

#include "core/rooms/room.h"
#include "core/services/key_writer.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeKeyWriter : public TKeyWriterService, public CallRecorder {
 public:
  // Busy key writers: (encoder number or device AA, handle).
  QList<QPair<int, WindowHandle>> writers_by_number;
  QList<QPair<int32_t, WindowHandle>> writers_by_device;

  void Delete_Pms_Key(TRoom* room, int32_t key_id) override { record(__func__, room, key_id); }
  QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const override {
    return Handles_Of(writers_by_number, number);
  }
  QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const override {
    return Handles_Of(writers_by_device, device_aa);
  }

  // The two writers for the PMS: their encoder ids, busy flags, start results.
  int encoder_id[Writer_Count] = {-1, -1};
  // Separate from the two lists above: a writer set busy here shows up in them only if the test
  // adds it there.
  bool busy[Writer_Count] = {false, false};
  int start_result = 0;
  bool customer_keys_deleted = true;
  int keys_in_room_result = Guest_Keys_Erased;

  // The writer indexes the array directly, so it must lie from 0 to Writer_Count - 1.
  int Encoder_Id(int writer) const override { return encoder_id[writer]; }
  bool Is_Busy(int writer) const override { return busy[writer]; }
  int Start_Fias_Key_Request(int writer, const FIAS_Rec& request, int32_t def_prosba) override {
    record(__func__, writer, Fias_Get_Int32(request, fias_offset::G_Number), def_prosba);
    return start_result;
  }
  void Begin_Next_Key(int writer) override { record(__func__, writer); }
  // What Fias_Key_Creation gives: the key and its result.
  TFias_Key fias_key;
  int fias_result = 0;
  int Fias_Key_Creation(const FIAS_Rec& request, TFias_Key& key) override {
    record(__func__, Fias_Get_Int32(request, fias_offset::G_Number),
           QString::fromStdString(Fias_Get_String(request, fias_offset::Key_Count, fias_length::Key_Count)));
    // Copied out whatever fias_result holds, so the caller's key is overwritten even when the test
    // sets a failure result.
    key = fias_key;
    return fias_result;
  }
  bool Delete_Pms_Customer_Keys(int32_t pms_aa) override {
    record(__func__, pms_aa);
    return customer_keys_deleted;
  }
  int Delete_Pms_Customer_Keys_In_Room(TRoom* room, int32_t pms_aa) override {
    record(__func__, room, pms_aa);
    return keys_in_room_result;
  }
  int room_online_result = 0;
  int Check_Room_Online_For_Key(const TRoom*, int32_t) const override { return room_online_result; }

 private:
  // Matches keep list order and duplicates stay: key 3 over (3, A), (5, B), (3, C) gives A, C; no
  // match gives an empty list.
  static QList<WindowHandle> Handles_Of(const QList<QPair<int, WindowHandle>>& writers, int key) {
    QList<WindowHandle> out;
    for (const auto& writer : writers)
      if (writer.first == key) out << writer.second;
    return out;
  }
};

using ScopedFakeKeyWriter = ScopedFake<FakeKeyWriter, TKeyWriterService>;

}  // namespace zento::testkit
