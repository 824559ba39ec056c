// The room grid and the special-devices grid of the main station with a small hotel:
// vacant and let rooms, guest names, dirty and out-of-order rooms, keys in the readers,
// an unacknowledged fire alarm and an acknowledged bath alarm, do-not-disturb, the
// temperatures, a twin pair, and four special devices with captions.
#include <memory>
#include <vector>

#include "components/form_base.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/keys/fac_flags.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/room_grids.h"

#include <QVBoxLayout>

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The layouts of the settings the scenes show.
enum class TScene_Layout { Normal, Outputs, Monitor };

// Builds a small made-up hotel and shows it in the real room grids, in one of three layouts. The
// constructor writes the program-wide settings, fills the global room lists through Make_Hotel,
// and then creates and sets up the grids, which need both in place. The rooms belong to owned_,
// while the global lists hold raw pointers to them. The destructor therefore has to undo this in
// its own order.
class TRoom_Grids_Scene final : public TFormBase {
 public:
  explicit TRoom_Grids_Scene(TScene_Layout scene_layout) {
    setWindowTitle(QStringLiteral("Room grids"));
    resize(scene_layout == TScene_Layout::Outputs ? 1600 : 1180, 760);
    // These settings are shared by the whole program, so the layout flags are written in both
    // states here and do not depend on which scene was shown before.
    Settings.CONTR_YES = true;
    Settings.P_SHOW = true;
    Settings.TEMP_SHOW = scene_layout != TScene_Layout::Outputs;
    Settings.ZESTO_SHOW = true;
    Settings.NORMAL_IO = scene_layout == TScene_Layout::Outputs;
    Settings.MON_IO = scene_layout == TScene_Layout::Monitor;
    Allow_Clean_Edit = true;
    Allow_Out_Of_Order_Edit = true;
    Set_Language(LANG_ENGLISH);
    // The lists must be filled before the grids are set up from them below.
    Make_Hotel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TRoom_Grids::TLinks links;
    // A constant phase and a constant count keep the picture the same on each showing; 14 is not
    // counted from the rooms.
    links.Blink_Phase = [] { return 1; };
    links.Connected_Rooms = [] { return 14; };
    grids_ = new TRoom_Grids(std::move(links), this);
    layout->addWidget(grids_);
    layout->addWidget(grids_->Rooms_Count_Label);
    grids_->Setup_Room_Grid(false);
    grids_->Setup_Special_Grid();
    grids_->Toggle_Special_Panel();
  }

  ~TRoom_Grids_Scene() override {
    // Deleted by hand while the rooms still exist. Left to the parent widget, the grids would go
    // only after owned_ had freed the rooms they show.
    delete grids_;
    grids_ = nullptr;
    // The lists are emptied before owned_ is destroyed, so they keep no pointers to freed rooms.
    Grid_Rooms_List.Clear();
    Devices_List.Clear();
    Rooms_List.Clear();
    Settings.NORMAL_IO = false;
    Settings.MON_IO = false;
  }

 private:
  // Makes a room and enters it in both lists; an empty guest name makes it vacant. The returned
  // pointer is borrowed, as owned_ keeps the room.
  TRoom* Add_Room(int number, const QString& guest) {
    auto room = std::unique_ptr<TRoom>(New_Room_Rec());
    room->AA = number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    // Integer division gives the floor: 205 / 100 is 2.
    room->OROFOS = static_cast<int16_t>(number / 100);
    room->IS_RENTED = !guest.isEmpty();
    room->CUSTOMER_NAME = guest;
    room->CLEAN_ROOM_STATUS = 6;
    {
      auto live = room->Lock_Live();
      // Gives 21.5 to 23.5 degrees in half steps: room 101 gets 22.0, room 104 gets 23.5 and room
      // 105 gets 21.5.
      live->TEMPERATURE = 21.5 + (number % 5) * 0.5;
      live->TEMPERATURE_TEXT = QString::number(live->TEMPERATURE, 'f', 1);
      live->LIGHTS_RELAY = room->IS_RENTED;
    }
    TRoom* raw = room.get();
    Rooms_List.Add(raw);
    Grid_Rooms_List.Add(raw);
    owned_.push_back(std::move(room));
    return raw;
  }

  // Unlike a room, a device goes into Devices_List instead of Grid_Rooms_List. Its name is kept in
  // CUSTOMER_NAME, while TITLE holds the number.
  TRoom* Add_Device(int aa, int16_t kind, const QString& name) {
    auto device = std::unique_ptr<TRoom>(New_Room_Rec());
    device->AA = aa;
    device->ROOM_NAME = aa;
    device->TITLE = QString::number(aa);
    device->XPORT_TYPE = kind;
    device->CUSTOMER_NAME = name;
    TRoom* raw = device.get();
    Rooms_List.Add(raw);
    Devices_List.Add(raw);
    owned_.push_back(std::move(device));
    return raw;
  }

  void Make_Hotel() {
    const QStringList guests{QStringLiteral("Anna Weber"),     QString(),  QStringLiteral("Jonas Berg"),
                             QStringLiteral("Sofia Marin"),    QString(),  QStringLiteral("Peter Novak"),
                             QStringLiteral("Lena Fischer"),   QString(),  QStringLiteral("Marco Rossi"),
                             QStringLiteral("Eva Lind"),       QString(),  QStringLiteral("Tom Baker"),
                             QStringLiteral("Nina Holm"),      QString(),  QStringLiteral("Ida Moreau"),
                             QStringLiteral("Karl Steiner")};
    // Eight rooms to a floor: index 0 gives 101, index 7 gives 108, index 8 gives 201 and index 15
    // gives 208.
    for (int i = 0; i < guests.size(); ++i) Add_Room(101 + i % 8 + (i / 8) * 100, guests[i]);
    // The indexes below follow the order of adding, so they hold only if the list was empty
    // before. The devices added later do not enter this list.
    const QList<TRoom*>& rooms = Grid_Rooms_List.RawList();
    rooms[1]->NEED_CLEAN = true;
    rooms[1]->CLEAN_ROOM_STATUS = 1;
    rooms[4]->CLEAN_ROOM_STATUS = 4;
    {
      auto live = rooms[0]->Lock_Live();
      live->INSIDE_KIND = 1;
      live->INSIDE_KEY = 0;
      live->INSIDE_GUEST_AA = 0;
      live->DND = true;
    }
    {
      auto live = rooms[2]->Lock_Live();
      live->FIRE_ALARM = true;
    }
    {
      auto live = rooms[3]->Lock_Live();
      live->BATH_ALARM = true;
      // This flag makes the alarm an acknowledged one; the fire alarm of room 103 above is left
      // without its like.
      live->BATH_ALARM_CANCELLED = true;
      live->OUTSIDE_KIND = 2;
      live->OUTSIDE_KEY = 7;
    }
    {
      auto live = rooms[5]->Lock_Live();
      live->OUT_OF_ORDER = true;
      live->NEED_SERVICE = 1;
    }
    {
      auto live = rooms[6]->Lock_Live();
      live->INSIDE_KIND = 3;
      live->BALCONY_OPEN = true;
      // Replaces only the text; the number stays at the 22.5 that Add_Room gave room 107.
      live->TEMPERATURE_TEXT = QStringLiteral("NC");
    }
    rooms[8]->DEPARTURE_PASSED = true;
    rooms[9]->DEPARTURE_NEAR = true;
    rooms[9]->Slot(1).KEY = 4711;
    rooms[9]->Slot(2).KEY = 4712;
    // Rooms 204 and 205 become a pair. Only their titles change, to 12 and 13; AA stays as it was,
    // so TWIN_AA is 205 in the first and 204 in the second. Pointers, numbers and flags are set on
    // both sides and must agree.
    rooms[11]->TITLE = QStringLiteral("12");
    rooms[12]->TITLE = QStringLiteral("13");
    rooms[11]->TWIN = rooms[12];
    rooms[12]->TWIN = rooms[11];
    rooms[11]->TWIN_AA = rooms[12]->AA;
    rooms[12]->TWIN_AA = rooms[11]->AA;
    Set_FAC_Flag(rooms[11]->FAC1(), Twin_Room_Flag, true);
    Set_FAC_Flag(rooms[12]->FAC1(), Twin_Room_Flag, true);
    // Outputs: manual ones on and off, an automatic one following the key.
    for (int i : {0, 2, 5}) rooms[i]->PLAIN_MODULE = false;
    rooms[0]->IO[2].IO_ON = true;
    rooms[0]->IO[4].IO_KIND = IO_KIND_KEY;
    rooms[0]->IO[4].IO_ON = true;
    rooms[2]->IO[0].IO_ON = true;
    rooms[5]->IO[1].IO_ON = true;
    Set_FAC_Flag(rooms[0]->FAC1(), 3, true);
    Set_FAC_Flag(rooms[0]->FAC1(), 2, true);
    Set_FAC_Flag(rooms[2]->FAC1(), 4, true);
    // The device numbers 901 to 904 stay clear of the rooms' 101 to 208, since both kinds share
    // Rooms_List.
    Add_Device(901, XPORT_PARKING, QStringLiteral("Car park"));
    TRoom* automation = Add_Device(902, XPORT_AUTOMATION, QStringLiteral("Pool pumps"));
    // The names object must exist before Column is used on it. The two lines form one heading,
    // PUMP above A.
    automation->AUTO_COL_NAMES = std::make_unique<TAuto_Col_Names>();
    automation->AUTO_COL_NAMES->Column(3).LINE1 = QStringLiteral("PUMP");
    automation->AUTO_COL_NAMES->Column(3).LINE2 = QStringLiteral("A");
    automation->AUTO_COL_NAMES->Column(4).LINE1 = QStringLiteral("PUMP");
    automation->AUTO_COL_NAMES->Column(4).LINE2 = QStringLiteral("B");
    Add_Device(903, XPORT_QUARLEN, QStringLiteral("Desk encoder"));
    TRoom* door = Add_Device(904, XPORT_MAIN_DOOR, QStringLiteral("Main entrance"));
    door->Lock_Live()->RADAR_ALARM = true;
  }

  std::vector<std::unique_ptr<TRoom>> owned_;
  TRoom_Grids* grids_ = nullptr;
};

// Registration stores only a builder. The scene, with its changes to the global settings and
// lists, comes into being when the builder is called.
const gallery::Scene_Registrar room_grids{
    "room_grids", "a small hotel in the room grid and four special devices",
    [] { return std::unique_ptr<QWidget>(std::make_unique<TRoom_Grids_Scene>(TScene_Layout::Normal)); }};
const gallery::Scene_Registrar room_grids_outputs{
    "room_grids_outputs", "the same hotel with the output columns (NORMAL_IO)",
    [] { return std::unique_ptr<QWidget>(std::make_unique<TRoom_Grids_Scene>(TScene_Layout::Outputs)); }};
const gallery::Scene_Registrar room_grids_monitor{
    "room_grids_monitor", "the same hotel in the output monitor layout (MON_IO)",
    [] { return std::unique_ptr<QWidget>(std::make_unique<TRoom_Grids_Scene>(TScene_Layout::Monitor)); }};

}  // namespace
}  // namespace zento
