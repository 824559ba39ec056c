// The key wizards on a card encoder of the scene's own: the write wizard's room page,
// its "Writing complete." page for room 101, and the read wizard showing that card.
#include <QCoreApplication>
#include <QDir>

#include <memory>
#include <vector>

#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"
#include "keycards/key_writer_logic.h"
#include "keycards/wizards/form_key_read.h"
#include "keycards/wizards/form_key_write.h"
#include "mainwindow/views/grid_images.h"
#include "platform/message_ids.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

using keycards::TKey_Writer_Logic;
using keycards::TKey_Writer_Port;

// An encoder and rooms that take every key: the packets sent are kept.
class TScene_Key_Port final : public TKey_Writer_Port {
 public:
  // Build_Key_Write_Done builds the encoder's answers from the last packet in this list.
  QList<TPacketo> sent;
  int encoder_check = 0;  // -3: no encoder there
  int Check_Encoder(const keycards::TEncoder_Config&) override { return encoder_check; }
  void Send_To_Encoder(const keycards::TEncoder_Config&, const TPacketo& packet) override { sent << packet; }
  void Show_Busy(const keycards::TEncoder_Config&, bool) override {}
  // No timer is ever started, so a scene has to call the writer's Timer_Tick itself.
  void Set_Timer(bool, int) override {}
  bool Room_Connected(const TRoom*) const override { return true; }
  void Send_Save_Id(TRoom*) override {}
  // Nothing goes out to a room, so no answer comes back by itself; the scene hands it in with
  // On_Xport_Answer.
  void Send_Write_Key(TRoom*, int, int, const TPacketo&) override {}
  void Write_To_Dummy(TRoom*, int, const TPacketo&, int) override {}
  // Returns the number and then raises it: the first card gets 0x00010005, the next 0x00010006.
  // Build_Key_Read_Card uses the first of these for its card, so change both together.
  uint32_t Next_Card_Serial() override { return serial_++; }
  bool Save_Written_Staff_Key(TStaffRec*, int, const QString&, uint32_t, int32_t) override { return true; }
  void Save_Arrival_Key(int32_t, int, uint32_t, const KeyContent20&) override {}
  void Save_Pms_Key_Row(int32_t, uint32_t, int32_t) override {}
  int First_Empty_Arrival_Key_Kind(int32_t) override { return -1; }
  void Fias_Key_Answer(int, const FIAS_Rec&) override {}
  void Fias_Send_KA(const FIAS_Rec&, uint32_t) override {}
  void Show_Key_Card(const TPacketo&, int, int) override {}
  void Hide_Next_Key_Msg() override {}
  bool Log_Encoder_On() const override { return false; }
  void Log(const QString&) override {}

 private:
  uint32_t serial_ = 0x00010005;
};

// The scene's hotel: rooms 101 to 104, 101 let, 102 with key 1 written; owned by the scene's
// window, so that it goes with it.
class TScene_Key_Hotel final : public QObject {
 public:
  explicit TScene_Key_Hotel(QObject* window) : QObject(window) {
    // Makes the second writer's encoder check fail, so that only the first writer has an encoder
    // to work with.
    unused_port.encoder_check = -3;
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Settings.DEF_PROSBA = 0x023;
    for (int number = 101; number <= 104; ++number) {
      auto room = std::unique_ptr<TRoom>(New_Room_Rec());
      // Room 101 gets AA 1 and room 104 gets AA 4; the scenes below address room 101 by that 1.
      room->AA = number - 100;
      room->ROOM_NAME = number;
      room->TITLE = QString::number(number);
      if (number == 101) {
        room->IS_RENTED = true;
        room->CUSTOMER_NAME = QStringLiteral("Anna Keller");
      }
      if (number == 102) room->Slot(1).KEY = 4711;
      // The global list is given a plain pointer, while rooms_ keeps the ownership.
      Rooms_List.Add(room.get());
      rooms_.push_back(std::move(room));
    }
  }
  // The destructor's body runs before rooms_ is destroyed, so the global list is emptied while its
  // rooms still exist.
  ~TScene_Key_Hotel() override { Rooms_List.Clear(); }

  keycards::TKey_Wizard_Images Images() const {
    const TGrid_Images& images = Grid_Images();
    return {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
  }

  // The ports stand before the writers because members are constructed in order of declaration and
  // each writer is constructed with its port. Moving them below would hand over a port that does
  // not exist yet.
  TScene_Key_Port port, unused_port;
  TKey_Writer_Logic writer{port, keycards::TEncoder_Config{1, 0, false}};
  TKey_Writer_Logic unused{unused_port, keycards::TEncoder_Config{-1, -1, false}};

 private:
  std::vector<std::unique_ptr<TRoom>> rooms_;
};

QString Scene_Key_Ini() { return QDir::temp().filePath(QStringLiteral("zento_gallery_Layouts.ini")); }

// Handling one posted message can post another, so a single pass might leave the follow-up
// undelivered; five passes allow for a short chain of them.
void Scene_Key_Deliver() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Plain mode: kind "Customer Key 1", room 101 for three persons.
std::unique_ptr<keycards::TForm_key_write> Scene_Key_Write_To_Room_Page(TScene_Key_Hotel*& hotel_out) {
  auto form = std::make_unique<keycards::TForm_key_write>(Scene_Key_Ini());
  TScene_Key_Hotel& hotel = *new TScene_Key_Hotel(form.get());
  // The form owns the hotel as its QObject parent, so this pointer is valid only as long as the
  // returned form lives.
  hotel_out = &hotel;
  form->Images = hotel.Images();
  keycards::TKey_Write_Wizard_Logic& wizard = form->Logic();
  // The wizard keeps pointers to writers inside the hotel, another reason why the two must share
  // one lifetime. They are set before Prepare_Plain so that the wizard starts with its encoders
  // known.
  wizard.Writers = {&hotel.writer, &hotel.unused};
  wizard.Is_Allowed = [](int) { return true; };
  wizard.Prepare_Plain();
  wizard.Next_Click();
  wizard.Kind_Radio_Click(0);
  wizard.Next_Click();
  wizard.Room_Line_Chosen(0);
  wizard.Persons_Changed(3);
  return form;
}

std::unique_ptr<QWidget> Build_Key_Write_Room() {
  TScene_Key_Hotel* hotel = nullptr;
  return Scene_Key_Write_To_Room_Page(hotel);
}

std::unique_ptr<QWidget> Build_Key_Write_Done() {
  TScene_Key_Hotel* scene_hotel = nullptr;
  auto form = Scene_Key_Write_To_Room_Page(scene_hotel);
  TScene_Key_Hotel& hotel = *scene_hotel;
  keycards::TKey_Write_Wizard_Logic& wizard = form->Logic();
  wizard.Next_Click();  // the facilities
  wizard.Next_Click();  // insert the key
  wizard.Next_Click();  // write
  // The ticks are given by hand, as the port starts no timer. They come before sent.last() is
  // read, which needs a list that is not empty.
  hotel.writer.Timer_Tick();
  hotel.writer.Timer_Tick();
  Scene_Key_Deliver();
  TPacketo echo;
  // The encoder's answer is the writer's own last packet, handed back unchanged.
  echo.Assign(hotel.port.sent.last());
  hotel.writer.On_Quarlen_Answer(&echo, 0);
  TPacketo ok;
  // Read from the list again, because the writer may have sent a further packet on the answer
  // above. The command byte 'o' is 111, the one DispatchEncoderPacket passes to busy writers as
  // WM_QUARLEN_OK.
  ok.Assign(hotel.port.sent.last());
  ok.Set_Byte(Pos_X, 'o');
  hotel.writer.On_Quarlen_Ok(&ok, 0);
  // Result 1 and AA 1, in the order Answer posts them: the key was stored for room 101.
  hotel.writer.On_Xport_Answer(1, 1);
  Scene_Key_Deliver();
  return form;
}

// The card of room 101 written above, read back.
std::unique_ptr<QWidget> Build_Key_Read_Card() {
  auto form = std::make_unique<keycards::TForm_key_read>(Scene_Key_Ini());
  TScene_Key_Hotel& hotel = *new TScene_Key_Hotel(form.get());
  // Slot 1 gets the same key number as the card composed below, so that the card matches a key of
  // room 101.
  if (TRoom* room = Get_Room_By_AA(1)) room->Slot(1).KEY = 0x00010005;
  form->Images = hotel.Images();
  keycards::TKey_Read_Wizard_Logic& wizard = form->Logic();
  wizard.Writers = {&hotel.writer, &hotel.unused};
  wizard.Prepare();
  wizard.Next_Click();
  TPacketo echo;
  echo.Set_Byte(Pos_X, keycards::Encoder_Read_Command);
  // The message is handled within this call, so the address of a local packet is enough.
  wizard.handleMessage(WM_QUARLEN_ANSWER, reinterpret_cast<uintptr_t>(&echo), 0);
  TPacketo card;
  // The facilities 0x023 (bits 0, 1 and 5) equal the DEF_PROSBA the hotel sets, and the 3 matches
  // the persons chosen in the write scene.
  keycards::Put_Key_Bytes(card, keycards::Compose_Key_Bytes({0, 0x00010005, 0, 3, 0x023}));
  // 'm' is 109, the command DispatchEncoderPacket sends to an open read wizard as WM_QUARLEN_OK.
  card.Set_Byte(Pos_X, 'm');
  wizard.handleMessage(WM_QUARLEN_OK, reinterpret_cast<uintptr_t>(&card), 0);
  return form;
}

const gallery::Scene_Registrar key_write_room{"key_write_room", "write-key wizard: room 101, key-slot pictures",
                                              Build_Key_Write_Room};
const gallery::Scene_Registrar key_write_done{"key_write_done", "write-key wizard: writing complete, summary",
                                              Build_Key_Write_Done};
const gallery::Scene_Registrar key_read_card{"key_read_card", "read-key wizard: the card of room 101",
                                             Build_Key_Read_Card};

}  // namespace
}  // namespace zento
