// The key cards' windows: the key card popup with a valid key of a rented room and with a
// card of another hotel, the next-key popup of a job of three keys, and the reception's
// encoder setup with a HID encoder, a network encoder and two workstations.
#include <memory>
#include <vector>

#include "core/guests/terminals.h"
#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"
#include "keycards/key_card_fill.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_writers.h"
#include "keycards/windows/form_key_card.h"
#include "keycards/windows/form_quarlen_setup.h"
#include "keycards/windows/form_write_key_msg.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The hotel code and the default facilities of the scenes.
void Key_Card_Settings() {
  Settings.HOTEL = {0x11, 0x22, 0x33};
  Settings.DEF_PROSBA = 1 << 0 | 1 << 1 | 1 << 5;
  Build_Key_Template20();
}

// The hotel of a scene, as long as its window lives: room 101 rented by a guest, holding
// the key 50021 in slot 2; its twin 102; a network card encoder; two workstations. The
// lists are emptied again when it goes, as the other scenes expect them.
class TKey_Card_Hotel final : public QObject {
 public:
  explicit TKey_Card_Hotel(QObject* scene) : QObject(scene) {
    Key_Card_Settings();
    TRoom* room = Add(7, 101);
    room->IS_RENTED = true;
    room->CUSTOMER_NAME = QStringLiteral("Papadopoulos Nikos");
    room->Slot(2).KEY = 50021;
    TRoom* twin = Add(8, 102);
    room->TWIN = twin;
    twin->TWIN = room;
    TRoom* encoder = Add(44, 3);
    encoder->XPORT_TYPE = 1;
    Devices_List.Add(encoder);
    const std::pair<uint32_t, const char*> stations[] = {{0xC0A8000Au, "Reception 2"}, {0xC0A80014u, "Back office"}};
    int id = 4;
    for (const auto& [ip, name] : stations) {
      auto* terminal = new TTerminal_Rec;
      terminal->PC_IP = ip;
      terminal->ONOMA = QString::fromLatin1(name);
      terminal->QUARLEN_ID = id++;
      Terminals_List.Add(terminal);
    }
  }
  ~TKey_Card_Hotel() override {
    Devices_List.Clear();
    Rooms_List.Clear();
    Clear_Terminal_List();
  }

 private:
  TRoom* Add(int32_t aa, int32_t number) {
    auto room = std::unique_ptr<TRoom>(New_Room_Rec());
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room.get());
    owned_.push_back(std::move(room));
    return owned_.back().get();
  }

  std::vector<std::unique_ptr<TRoom>> owned_;
};

// Main door, parking, air condition and breakfast; the first access point and the
// automation; three persons.
TPacketo Valid_Card() {
  // The card carries the scene hotel's code.
  Key_Card_Settings();
  TPacketo card;
  keycards::Put_Key_Bytes(card, keycards::Compose_Key_Bytes({1, 50021, 0, 3, 1 << 5 | 1 << 1 | 1 << 0 | 1 << 2 | 1 << 6 | 1 << 11}));
  return card;
}

std::unique_ptr<QWidget> Card_Scene(const TPacketo& card) {
  keycards::Key_Card_Inject = false;
  auto form = std::make_unique<keycards::TForm_key_card>(&keycards::Station_Key_Card_Fill);
  new TKey_Card_Hotel(form.get());
  form->Show_Card(card, 0, 0);
  // Stands where the gallery puts it.
  form->Timer1->stop();
  form->hide();
  return form;
}

std::unique_ptr<QWidget> Build_Valid_Card() { return Card_Scene(Valid_Card()); }

std::unique_ptr<QWidget> Build_Invalid_Card() {
  TPacketo card = Valid_Card();
  card.Set_Byte(Pos_D1 + 1, 0x99);  // another hotel's code
  return Card_Scene(card);
}

std::unique_ptr<QWidget> Build_Next_Key() {
  auto form = std::make_unique<keycards::TForm_Write_Key_Msg>();
  form->Show_At_Corner(2, 3);
  form->hide();
  return form;
}

// The writers live as long as the window that shows them.
struct TScene_Writers {
  TScene_Writers() {
    writers.Writer(1)->Set_Device(1, 0);
    writers.Writer(1)->Set_Hid(true);
    writers.Writer(2)->Set_Device(2, 44);
  }
  keycards::TKey_Writers writers;
};

class TSetup_Scene final : private TScene_Writers, public keycards::TForm_quarlen_setup {
 public:
  TSetup_Scene() : TForm_quarlen_setup({writers.Writer(1), writers.Writer(2)}) {}
};

std::unique_ptr<QWidget> Build_Setup() {
  keycards::Key_Card_Inject = true;
  auto scene = std::make_unique<TSetup_Scene>();
  new TKey_Card_Hotel(scene.get());
  return scene;
}

const gallery::Scene_Registrar valid_card{"key_card_valid", "a key of slot 2 of rented room 101 with its twin",
                                          Build_Valid_Card};
const gallery::Scene_Registrar invalid_card{"key_card_invalid", "the same key with another hotel's code",
                                            Build_Invalid_Card};
const gallery::Scene_Registrar next_key{"next_key_msg", "key 2 of 3", Build_Next_Key};
const gallery::Scene_Registrar setup{"quarlen_setup", "A on the HID encoder, B on a network encoder, two workstations",
                                     Build_Setup};

}  // namespace
}  // namespace zento
