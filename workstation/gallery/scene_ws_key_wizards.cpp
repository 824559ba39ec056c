// The workstation's key wizards and key card popup over a small hotel of the scene's own
// and a writer that takes every key: the write wizard's kinds, room and insert steps and
// its summary of a written customer key, the read wizard showing that card, and the
// popup of a valid card and of another hotel's.
#include <QDir>
#include <QObject>
#include <QTimer>

#include <memory>

#include "components/gallery/gallery_scenes.h"
#include "core/events/language.h"
#include "core/services/service_slot.h"
#include "keycards/key_bytes.h"
#include "keycards/windows/form_key_card.h"
#include "mainwindow/views/grid_images.h"
#include "platform/message_ids.h"
#include "workstation/room_records.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/windows/form_key_read.h"
#include "workstation/windows/form_key_write.h"
#include "workstation/windows/ws_key_card.h"
#include "workstation/ws_key_display.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

constexpr uint32_t Scene_Key = 0x00010005;

// A writer that takes every key and holds the card last written.
class TScene_Writer final : public TWs_Key_Writer_Service {
 public:
  bool Exists() const override { return true; }
  bool Is_Busy() const override { return false; }
  QString Busy_Job_Tag() const override { return {}; }
  // Jobs from the server are refused; the scenes use only the wizard's own path.
  bool Start_Server_Job(const Key_Job_Rec&) override { return false; }
  void Cancel_Server_Job() override {}
  void Take_Online_Status(const Key_Job_Rec&) override {}
  void Session_Closed() override {}
  WindowHandle Writer_Handle() const override { return No_Window; }
  void Hide_Key_Popup() override {}
  int Check_Encoder_Link() override { return 0; }
  // Accepts the job and does nothing more. No result follows by itself, so a scene must deliver
  // the writer's messages through handleMessage.
  bool Start_Write(const TWrite_Start&) override { return true; }
  bool Reserve_For_Read(WindowHandle) override { return true; }
  TPacketo Packet() const override { return card; }
  TPacketo card;
};

// Rooms 101 to 104 (101 let to Anna Keller, 103 and 104 twins), the writer installed;
// owned by the scene's window, so that they go with it.
class TScene_Hotel final : public QObject {
 public:
  // The order matters: options and model are reset first, the rooms are added, then linked, and
  // the card is composed from the HOTEL code set here. The writer is installed last, when its card
  // is complete.
  explicit TScene_Hotel(QObject* window) : QObject(window) {
    Reset_Server_Options();
    Model_Done(true);
    Model_Init();
    Server_Options.HOTEL = {0x11, 0x22, 0x33};
    Server_Options.CLONE_ENAB = true;
    Server_Options.DEF_PROSBA = 0;
    // Each call sets a single flag, so the field is cleared first.
    for (int flag : {24, 20, 25}) Set_Room_Flag(Server_Options.DEF_PROSBA, flag, true);
    Kind_Names[5] = QStringLiteral("POOL");
    Kind_Names[9] = QStringLiteral("SHOP");
    for (int number = 101; number <= 104; ++number) {
      TSrv_Room image;
      image.AA = number - 100;
      image.ROOM_NAME = number;
      image.ATOMA = 2;
      if (number == 101) image.CUSTOMER_NAME = QStringLiteral("Anna Keller");
      if (number >= 103) {
        Set_Room_Flag(image.FAC[0], Twin_Flag, true);
        // The twins point at each other: room 103 is AA 3 and names 4, room 104 is AA 4 and names
        // 3.
        image.TWIN_AA = number == 103 ? 4 : 3;
      }
      Apply_Room_Record(image);
    }
    Link_Twins();
    if (TRoom* room = Get_Room_By_AA(1)) {
      room->Decoded[DS_IS_RENTED] = 1;
      room->KEY[0] = room->Key_Id[0] = static_cast<int32_t>(Scene_Key);
    }
    // The flags add up to 32 + 2 + 1 + 64 = 99. The same Scene_Key is on the room above, so the
    // card matches room 101.
    keycards::Put_Key_Bytes(writer.card, keycards::Compose_Key_Bytes({0, Scene_Key, 0, 2, 1 << 5 | 1 << 1 | 1 << 0 | 1 << 6},
                                                                      Server_Options.HOTEL, {}));
    Install<TWs_Key_Writer_Service>(&writer);
  }
  // The service slot holds a plain pointer to the writer member, so it is removed before that
  // member goes. Qt deletes a window's children in the base destructor, so the writer and the
  // model outlast the form's own members.
  ~TScene_Hotel() override {
    Remove<TWs_Key_Writer_Service>(&writer);
    Model_Done(true);
  }
  TScene_Writer writer;
};

QString Scene_Ini() { return QDir::temp().filePath(QStringLiteral("zento_ws_gallery_Layouts.ini")); }

keycards::TKey_Wizard_Images Scene_Images() {
  // The result holds addresses, not copies, so Grid_Images() must refer to an object that outlives
  // the forms.
  const TGrid_Images& images = Grid_Images();
  return {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
}

// The write wizard moved to a step: 100 the kinds, 150 the rooms, 199 the insert step.
std::unique_ptr<TForm_key_write> Write_Wizard_At(int step) {
  zento::Set_Language(0);
  auto form = std::make_unique<TForm_key_write>(Scene_Ini());
  // Needs the form as its parent, and must exist before Prepare_Plain so that the wizard starts
  // with a filled model and a writer.
  auto* hotel = new TScene_Hotel(form.get());
  (void)hotel;
  form->Images = Scene_Images();
  TWs_Key_Write_Logic& wizard = form->Logic();
  wizard.Is_Allowed = [](int) { return true; };
  wizard.Prepare_Plain();
  wizard.Next_Click();  // 100
  wizard.Radio_Click(0);
  // The steps build on each other: 100 skips both blocks, 150 takes this click only, and 199 takes
  // this and the block below.
  if (step >= 150) wizard.Next_Click();
  if (step >= 199) {
    // A room is selected before the next two clicks, which pass step 111 and end at 199.
    wizard.Room_Selected(0);
    wizard.Next_Click();  // 111
    wizard.Next_Click();  // 199
  }
  return form;
}

std::unique_ptr<QWidget> Build_Write_Kinds() { return Write_Wizard_At(100); }
std::unique_ptr<QWidget> Build_Write_Rooms() { return Write_Wizard_At(150); }
std::unique_ptr<QWidget> Build_Write_Insert() { return Write_Wizard_At(199); }

// Room 101's customer key 1 written: the writer's 13, 15 and 14.
std::unique_ptr<QWidget> Build_Write_Summary() {
  auto form = Write_Wizard_At(199);
  TWs_Key_Write_Logic& wizard = form->Logic();
  wizard.Next_Click();  // 2
  // The messages are passed by direct calls, so each is handled before the next. The key number
  // comes first, then the three results in the order a finished write gives them.
  wizard.handleMessage(WM_WRITER_KEY_NUMBER, 16, static_cast<intptr_t>(Scene_Key));
  wizard.handleMessage(WM_WRITER_RESULT, 2, 13);
  wizard.handleMessage(WM_WRITER_RESULT, 4, 15);
  wizard.handleMessage(WM_WRITER_RESULT, 4, 14);
  return form;
}

// The same card read back.
std::unique_ptr<QWidget> Build_Read_Card() {
  zento::Set_Language(0);
  auto form = std::make_unique<TForm_key_read>(Scene_Ini());
  auto* hotel = new TScene_Hotel(form.get());
  form->Images = Scene_Images();
  TWs_Key_Read_Logic& wizard = form->Logic();
  wizard.Prepare();
  wizard.Next_Click();
  // Both packets are locals passed by address. That works because handleMessage is called
  // directly; a posted message would arrive after they are gone.
  TPacketo echo;
  echo.Set_Byte(Pos_X, Read_Command);
  wizard.handleMessage(WM_QUARLEN_ANSWER, reinterpret_cast<uintptr_t>(&echo), 0);
  // A copy, so that the changed byte does not reach the card held by the writer.
  TPacketo card = hotel->writer.card;
  card.Set_Byte(Pos_X, 'm');
  wizard.handleMessage(WM_QUARLEN_OK, reinterpret_cast<uintptr_t>(&card), 0);
  return form;
}

std::unique_ptr<QWidget> Card_Scene(bool our_hotel) {
  zento::Set_Language(0);
  keycards::Key_Card_Inject = false;
  auto form = std::make_unique<keycards::TForm_key_card>(&Ws_Fill_Key_Card, Ws_Key_Card_Width);
  auto* hotel = new TScene_Hotel(form.get());
  TPacketo card = hotel->writer.card;
  // Changes one byte of the copy to 0x99, a value that is not among the hotel's 0x11, 0x22 and
  // 0x33, so the card no longer matches this hotel.
  if (!our_hotel) card.Set_Byte(Pos_D1 + 1, 0x99);
  form->Show_Card(card, 0, 0);
  form->Timer1->stop();  // stands where the gallery puts it
  form->hide();
  return form;
}

std::unique_ptr<QWidget> Build_Card_Valid() { return Card_Scene(true); }
std::unique_ptr<QWidget> Build_Card_Invalid() { return Card_Scene(false); }

const gallery::Scene_Registrar write_kinds{"ws_key_write_kinds", "workstation write-key wizard: step 100, the kinds",
                                           Build_Write_Kinds};
const gallery::Scene_Registrar write_rooms{"ws_key_write_rooms", "workstation write-key wizard: step 150, the rooms",
                                           Build_Write_Rooms};
const gallery::Scene_Registrar write_insert{"ws_key_write_insert", "workstation write-key wizard: step 199",
                                            Build_Write_Insert};
const gallery::Scene_Registrar write_summary{"ws_key_write_summary",
                                             "workstation write-key wizard: room 101's key written (code 14)",
                                             Build_Write_Summary};
const gallery::Scene_Registrar read_card{"ws_key_read_card", "workstation read-key wizard: step 4, room 101's card",
                                         Build_Read_Card};
const gallery::Scene_Registrar card_valid{"ws_key_card_valid", "workstation key card popup: room 101's card",
                                          Build_Card_Valid};
const gallery::Scene_Registrar card_invalid{"ws_key_card_invalid", "workstation key card popup: another hotel's card",
                                            Build_Card_Invalid};

}  // namespace
}  // namespace zento::ws
