// The arriving groups window as the reception sees it: a PMS day group of the business
// date, the built-in group, a group arriving later, customers with prepared keys, one on
// hold and two sharing a room. Without a database the scene fills the tree itself.
#include "components/gallery/gallery_scenes.h"
#include "core/guests/arrival_rec.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"
#include "people/windows/form_groups.h"
#include "people/windows/models/groups_tree_model.h"

#include <QTimer>
#include <QTreeView>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"

namespace zento {
namespace {

// Builds a group record; Kind keeps its default here, while Customer sets it. TDateTime counts in
// days, so arrival + 3 is a departure three days later.
TArrival_Rec_Ptr Group(int32_t aa, const QString& name, TDateTime arrival, bool auto_pms) {
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = aa;
  record->Group.ONOMA = name;
  record->HMERA_IN = arrival;
  record->HMERA_OUT = arrival + 3;
  record->Group.ORA_IN = Encode_Time(14, 0, 0);
  record->Group.ORA_OUT = Encode_Time(12, 0, 0);
  record->Group.IS_AUTO_PMS = auto_pms ? 1 : 0;
  return record;
}

// Builds a customer that belongs to the group whose AA is group_aa. The value of keys must not
// exceed the size of Cust.KEYS, because the loop writes without a range check; 2 keys become
// 0x1000 and 0x1001, and the other places keep their default.
TArrival_Rec_Ptr Customer(int32_t aa, int32_t group_aa, const QString& name, const QString& room, int keys,
                          bool share = false, bool on_hold = false, int32_t pms_aa = 0) {
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = aa;
  record->GROUP_AA = group_aa;
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->Cust.ONOMA = name;
  record->Cust.ATOMA = 2;
  // The customer's own AA doubles as the room's AA, so customer 13 gets ROOM_AA 13, the AA that
  // the room in Build_Groups_Balloon carries. Without a room it is 0, which the cell painter takes
  // as no room to look up.
  record->Cust.ROOM_AA = room.isEmpty() ? 0 : aa;
  record->Cust.Room_Text = room.isEmpty() ? QStringLiteral(" ") : room;
  for (int n = 0; n < keys; ++n) record->Cust.KEYS[static_cast<size_t>(n)] = 0x1000 + n;
  record->Cust.IS_SHARE = share ? 1 : 0;
  record->Cust.ON_HOLD = on_hold ? 1 : 0;
  record->Cust.PMS_AA = pms_aa;
  record->HMERA_IN = Date();
  record->HMERA_OUT = Date() + 3;
  return record;
}

std::unique_ptr<QWidget> Build_Groups() {
  auto form = std::make_unique<TForm_Groups>();
  std::vector<TArrival_Rec_Ptr> groups, customers;
  // AA 0 marks the built-in group; the cell painter tests for it to show the count beside the
  // name.
  groups.push_back(Group(0, QStringLiteral("LOST AND FOUND"), 0, false));
  groups.push_back(Group(3, QStringLiteral("PMS ") + Format_Date_Time(QStringLiteral("dd/mm/yy"), Date()), Date(), true));
  groups.push_back(Group(4, QStringLiteral("ALPHA TOURS"), Date() + 2, false));
  customers.push_back(Customer(10, 3, QStringLiteral("PAPADOPOULOS NIKOS"), QStringLiteral("101"), 2, true, false, 1204));
  customers.push_back(Customer(11, 3, QStringLiteral("PAPADOPOULOU MARIA"), QStringLiteral("101"), 0, true, false, 1205));
  customers.push_back(Customer(12, 3, QStringLiteral("MUELLER HANS"), QStringLiteral("1001"), 1, false, true, 1210));
  customers.push_back(Customer(13, 4, QStringLiteral("SMITH JOHN"), QStringLiteral("205A"), 3));
  customers.push_back(Customer(14, 4, QStringLiteral("JONES ANNA"), QString(), 0));
  // The model takes over both vectors here, so from this point records are reached only through
  // Model().
  form->Model()->Load(std::move(groups), std::move(customers));
  form->v_mc_tree->expandAll();
  form->v_mc_tree->setCurrentIndex(form->Model()->Find_Customer(13));
  return form;
}

// The balloon over the Room cell of a customer whose room is let (the room 205A).
std::unique_ptr<QWidget> Build_Groups_Balloon() {
  // The room must have AA 13 and be in Rooms_List to stand for the one customer 13 refers to.
  TRoom* room = New_Room_Rec();
  room->AA = 13;
  room->ROOM_NAME = 205;
  room->TITLE = QStringLiteral("205A");
  room->IS_RENTED = true;
  room->CUSTOMER_NAME = QStringLiteral("SMITH JOHN");
  // The whole part is the day and the fraction the time: let today at 14:30, to be freed in three
  // days at 11:00.
  room->HMERA_RENTED = Date() + Encode_Time(14, 30, 0);
  room->HMERA_TO_FREE = Date() + 3 + Encode_Time(11, 0, 0);
  Rooms_List.Add(room);
  std::unique_ptr<QWidget> widget = Build_Groups();
  // The room belongs to this scene alone, so the handler captures its pointer and removes it from
  // Rooms_List before deleting it.
  QObject::connect(widget.get(), &QObject::destroyed, [room] {
    Rooms_List.Remove(room);
    delete room;
  });
  // The cast holds because Build_Groups creates nothing but a TForm_Groups.
  auto* form = static_cast<TForm_Groups*>(widget.get());
  // Customer leaves Room_Rented at its default, so the flag is set on the loaded record; the
  // painter chooses the occupant picture from it.
  form->Model()->Record(form->Model()->Find_Customer(13))->Cust.Room_Rented = 1;
  // The window is not on screen yet while it is being built, so the balloon waits half a second.
  // With form as the context object the call is dropped if the form is destroyed first, and the
  // index is looked up inside the handler so that no old one is kept.
  QTimer::singleShot(500, form, [form] {
    form->Show_Occupant_Balloon(form->Model()->Find_Customer(13).siblingAtColumn(Groups_Col_Room));
  });
  return widget;
}

const gallery::Scene_Registrar balloon{"groups_window_balloon", "arriving groups: the occupant balloon of a let room",
                                       Build_Groups_Balloon};

const gallery::Scene_Registrar groups{"groups_window", "arriving groups: a PMS day group, sharers, keys, on hold",
                                      Build_Groups};

}  // namespace
}  // namespace zento
