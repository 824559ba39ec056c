/*
 * Holds the workstation's data in memory and answers lookups, orderings, change tests and display
 * choices over it. Rooms_List owns the rooms; the grid and device lists and the links between
 * rooms are raw pointers, so these have to go before the room does. Model_Init fills names, images
 * and columns, records then fill the lists, and Model_Done empties them again. The current room is
 * kept apart in cur_room_data. Finders return pointers into the lists, valid until the record is
 * removed, and a change of options or IO_Mode reaches the columns when Set_Grid_Columns runs
 * again.
 */
#include "workstation/ws_model.h"

#include <algorithm>
#include <cmath>

#include "core/events/event_code_table.h"
#include "core/frames/room_status_words.h"
#include "core/services/debug_log.h"
#include "platform/date_time.h"
#include "workstation/ws_links.h"
#include "workstation/ws_options.h"

namespace zento::ws {

TThread_List<std::unique_ptr<TRoom>> Rooms_List;
TThread_List<TRoom*> Grid_Rooms_List;
TThread_List<TRoom*> Devices_List;
TThread_List<std::unique_ptr<TStaff_Rec>> Staff_List;
TThread_List<std::unique_ptr<TGroup_Rec>> Groups_List;
std::vector<std::unique_ptr<TWake_Up_Rec>> Wake_Up_List;
std::vector<int32_t> Key_Rooms_List;
std::recursive_mutex Model_Lock;
// With -1 Room_In_Floor takes the rooms of XPORT_TYPE 0 on all floors; any other value is matched
// against OROFOS.
int16_t Floor_Filter = -1;
bool Session_Ready = false;
// 1 sorts by customer, 2 by customer with the names descending, any other value by room.
int Grid_Sort_Mode = 0;
TCur_Room_Data cur_room_data;
std::array<QString, 10> Kind_Names;
std::array<QString, Outputs> Output_Names;
std::array<int32_t, 70> Event_Images{};
TGrid_Columns Grid_Columns;
TIO_Mode IO_Mode = TIO_Mode::Hidden;

namespace {

using List_Lock = std::scoped_lock<std::recursive_mutex>;

// The event whose start image the events mask leaves alone on the workstation.
constexpr int Door_Left_Open_Code = 68;

// Names 0, 2 and 4 are also written by Load_Language_Texts, which has to run after this or the
// defaults here replace the texts of the language in use.
void Default_Names() {
  Kind_Names = {QStringLiteral("ΔΩΜΑΤΙΟ"), QStringLiteral("QUARLEN"), QStringLiteral("ΑΥΤΟΜΑΤΙΣΜΟΣ"),
                QStringLiteral("PARKING"), QStringLiteral("ΕΙΣΟΔΟΣ"),  QStringLiteral("ACCESS1"),
                QStringLiteral("ACCESS2"), QStringLiteral("ACCESS3"),  QStringLiteral("ACCESS4"),
                QStringLiteral("SHOP")};
  Output_Names = {QStringLiteral("LIGHTS (OUT2)"), QStringLiteral("PAY-TV (OUT3)"), QStringLiteral("VALVES (OUT1)"),
                  QStringLiteral("OUT4"),          QStringLiteral("OUT5"),          QStringLiteral("OUT6"),
                  QStringLiteral("OUT7"),          QStringLiteral("OUT8"),          QStringLiteral("OUT9")};
}

// ROOM_NAME as the grids sort it: four digits, only the first half of a family master's.
QString Sort_Text(const TRoom* room) {
  // A master numbered 101102 is cut to "101" and padded to "0101", so it sorts where room 101
  // would. Padding makes the text order follow the numbers up to four digits: "0099" comes before
  // "0101".
  QString digits = QString::number(room->ROOM_NAME);
  if (room->Family_List) digits = digits.left(digits.size() / 2);
  return digits.rightJustified(4, QLatin1Char('0'));
}

int Sign(qint64 value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Equal texts are settled by AA, so two different rooms never tie. The difference is taken in 64
// bits, where two 32-bit values cannot overflow.
int Compare_Own(const TRoom* a, const TRoom* b) {
  const int by_text = Sort_Text(a).compare(Sort_Text(b), Qt::CaseInsensitive);
  if (by_text != 0) return Sign(by_text);
  return Sign(static_cast<qint64>(a->AA) - b->AA);
}

int Compare_Customers(const TRoom* a, const TRoom* b, bool descending) {
  const bool rented_a = a->Is_Rented();
  const bool rented_b = b->Is_Rented();
  // Rented rooms come first in both directions; descending turns round just the names. Rooms
  // without a tenant and equal names fall back to the room order.
  if (rented_a != rented_b) return rented_a ? -1 : 1;
  if (rented_a) {
    int by_name = Sign(a->CUSTOMER_NAME.compare(b->CUSTOMER_NAME, Qt::CaseInsensitive));
    if (descending) by_name = -by_name;
    if (by_name != 0) return by_name;
  }
  return Compare_Rooms(a, b);
}

// The first index tells whether the slot holds a key, the second whether it is local. In Image_A a
// key that is not local gives 0, and an empty slot that is not local gives 2.
int Slot_Image_Of(const int (&table)[2][2], bool has_key, bool local) { return table[has_key ? 1 : 0][local ? 1 : 0]; }
constexpr int Image_A[2][2] = {{2, 3}, {0, 2}};
constexpr int Image_B[2][2] = {{2, 3}, {11, 2}};
constexpr int Image_C[2][2] = {{2, 4}, {1, 2}};
constexpr int Image_D[2][2] = {{2, 4}, {12, 2}};

// Links of other records to a room that goes (a safety net under the links' own rules).
void Forget_Room(const TRoom* gone) {
  // Walks the rooms still in the list and cuts what points at the one going, so no Twin,
  // Parent_Room or member entry is left pointing at freed memory.
  List_Lock lock(Rooms_List.Lock);
  for (auto& room : Rooms_List.Items) {
    if (room.get() == gone) continue;
    if (room->Twin == gone) {
      room->Twin = nullptr;
      room->TWIN_AA = 0;
    }
    if (room->Parent_Room == gone) {
      room->Parent_Room = nullptr;
      room->Family_Parent_AA = 0;
    }
    if (room->Family_List) {
      auto& members = *room->Family_List;
      members.erase(std::remove(members.begin(), members.end(), gone), members.end());
      if (members.empty()) room->Family_List.reset();
    }
  }
}

}  // namespace

// --- lists

void Model_Init() {
  Reset_Cur_Room_Data(-1);
  cur_room_data.Room_AA = -1;
  cur_room_data.Sharers.reset();
  Clear_IO_Rooms();
  Default_Names();
  // The rows' own images are laid down first; the mask below then overwrites those that belong to
  // a group. Event_Code_Rows needs a row for each place of Event_Images.
  for (int code = 0; code < static_cast<int>(Event_Images.size()); ++code) Event_Images[code] = Event_Code_Rows[code].image;
  Build_Event_Image_Table(Initial_GS_SHOW);
  Set_Grid_Columns();
}

void Model_Done(bool free_lists) {
  (void)free_lists;  // the lists are values: emptying them frees every record
  Clear_Staff_List();
  Clear_Rooms_Lists();
  Clear_Wake_Up_List();
  Clear_Groups_List();
  Clear_Key_Rooms();
  Clear_IO_Rooms();
  Clear_Cur_Room_Sharers();
}

void Clear_Rooms_Lists() {
  {
    // The lists of raw pointers are emptied before the rooms they point to are freed. Each lock is
    // released at the end of its block, so no two are held together.
    List_Lock lock(Grid_Rooms_List.Lock);
    Grid_Rooms_List.Items.clear();
  }
  {
    List_Lock lock(Devices_List.Lock);
    Devices_List.Items.clear();
  }
  List_Lock lock(Rooms_List.Lock);
  // Every room goes: their links go with them, without a walk for each.
  for (auto& room : Rooms_List.Items) {
    room->Twin = nullptr;
    room->Parent_Room = nullptr;
    room->Family_List.reset();
    room->pSharing.reset();
    room->Slot_Shares = {};
  }
  Rooms_List.Items.clear();
}

void Clear_Staff_List() {
  List_Lock lock(Staff_List.Lock);
  Staff_List.Items.clear();
}

void Clear_Wake_Up_List() { Wake_Up_List.clear(); }

void Clear_Groups_List() {
  List_Lock lock(Groups_List.Lock);
  Groups_List.Items.clear();
}

void Clear_Key_Rooms() { Key_Rooms_List.clear(); }

// Unlinks the room step by step and then frees it, leaving `room` null. If it is an item of
// Rooms_List, that item must be erased before the next lookup, since the finders dereference each
// one. Grid_Rooms_List and Devices_List are not touched here, so the room's pointer must not stay
// in them.
void Dispose_Room(std::unique_ptr<TRoom>& room) {
  if (!room) return;
  // Borrowed slots go first, then the owned ones together with the references that members hold to
  // their lists.
  Free_Room_Key_Shares(*room);
  Free_Own_Key_Shares(*room);
  // Comes before the sharers are freed: members are told apart by holding the same list as this
  // room.
  Free_Room_Family(*room);
  Free_Room_Sharers(*room);
  if (room->Twin) {
    room->Twin->Twin = nullptr;
    room->Twin->TWIN_AA = 0;
    room->Twin = nullptr;
  }
  Forget_Room(room.get());
  room.reset();
}

// --- finders

TRoom* Get_Room_By_AA(int32_t aa, int* index) {
  // Set before any return, so a failed search leaves -1 and not an old value.
  if (index) *index = -1;
  // AA 0 stands for no room, and links hold 0 when they are unset.
  if (aa == 0) return nullptr;
  List_Lock lock(Rooms_List.Lock);
  for (std::size_t i = 0; i < Rooms_List.Items.size(); ++i)
    if (Rooms_List.Items[i]->AA == aa) {
      if (index) *index = static_cast<int>(i);
      return Rooms_List.Items[i].get();
    }
  return nullptr;
}

int Find_Room_By_AA_Idx(int32_t aa) {
  int index = -1;
  Get_Room_By_AA(aa, &index);
  return index;
}

int Find_Grid_Room_By_AA_Idx(int32_t aa) {
  if (aa == 0) return -1;
  List_Lock lock(Grid_Rooms_List.Lock);
  for (std::size_t i = 0; i < Grid_Rooms_List.Items.size(); ++i)
    if (Grid_Rooms_List.Items[i]->AA == aa) return static_cast<int>(i);
  return -1;
}

// Null entries are allowed here and skipped, and no lock is taken: the caller must hold that of
// the list it passes, if it has one.
TRoom* Find_Room_In_List(const std::vector<TRoom*>& list, int32_t aa) {
  if (aa <= 0) return nullptr;
  for (TRoom* room : list)
    if (room && room->AA == aa) return room;
  return nullptr;
}

TStaff_Rec* Get_Staff_By_AA(int32_t aa, int* index) {
  if (index) *index = -1;
  List_Lock lock(Staff_List.Lock);
  for (std::size_t i = 0; i < Staff_List.Items.size(); ++i)
    if (Staff_List.Items[i]->AA == aa) {
      if (index) *index = static_cast<int>(i);
      return Staff_List.Items[i].get();
    }
  return nullptr;
}

TGroup_Rec* Get_Group_By_AA(int32_t aa, int* index) {
  if (index) *index = -1;
  List_Lock lock(Groups_List.Lock);
  for (std::size_t i = 0; i < Groups_List.Items.size(); ++i)
    if (Groups_List.Items[i]->AA == aa) {
      if (index) *index = static_cast<int>(i);
      return Groups_List.Items[i].get();
    }
  return nullptr;
}

TArrival_Cust_Rec* Find_Arrival_Cust_In_Group(int32_t group_aa, int32_t cust_aa) {
  List_Lock lock(Groups_List.Lock);
  for (auto& group : Groups_List.Items) {
    if (group->AA != group_aa) continue;
    if (group->Customers.empty()) return nullptr;
    for (auto& cust : group->Customers)
      if (cust->AA == cust_aa) return cust.get();
  }
  return nullptr;
}

// The slot is reported from 1, with 0 for not found. Key 0 is refused, since it would match the
// first empty slot of any customer.
TArrival_Cust_Rec* Find_Arrival_Cust_By_Key(int32_t key_id, int* slot) {
  if (slot) *slot = 0;
  if (key_id == 0) return nullptr;
  List_Lock lock(Groups_List.Lock);
  for (auto& group : Groups_List.Items)
    for (auto& cust : group->Customers)
      for (int s = 1; s <= Key_Slots; ++s)
        if (cust->KEYS[s - 1] == key_id) {
          if (slot) *slot = s;
          return cust.get();
        }
  return nullptr;
}

// Number and letter must both match, as rooms may share a number. skip_aa leaves one room out of
// the search; 0 leaves out none.
TRoom* Find_Room_By_Number(const TThread_List<TRoom*>& list, int32_t number, uint8_t rletter, int32_t skip_aa) {
  List_Lock lock(list.Lock);
  for (TRoom* room : list.Items) {
    if (skip_aa != 0 && room->AA == skip_aa) continue;
    if (room->ROOM_NAME == number && room->RLETTER == rletter) return room;
  }
  return nullptr;
}

// Borrowed slots are passed over, so a shared key leads to the room that owns it and not to one it
// also opens. When that room has a rented parent, the parent is the answer.
TRoom* Find_Room_By_Key(const std::vector<TRoom*>& list, int kind, int32_t key_id) {
  if (key_id <= 0) return nullptr;
  for (TRoom* room : list) {
    if (!room || room->XPORT_TYPE != kind) continue;
    for (int s = 0; s < Key_Slots; ++s)
      if (room->Key_Id[s] == key_id && room->Slot_Owned[s]) {
        TRoom* parent = room->Parent_Room;
        return parent && parent->Is_Rented() ? parent : room;
      }
  }
  return nullptr;
}

int Room_Key_Slot_Of(const TRoom* room, int32_t key_id) {
  if (!room || key_id == 0) return 0;
  for (int s = 1; s <= Key_Slots; ++s)
    if (room->Key_Id[s - 1] == key_id) return s;
  return 0;
}

// Returns the lowest slot without a key, or 0 when there is none. With Reserved_Slot 1 and all
// slots empty it gives 2, or 1 if allow_reserved is set.
int Free_Key_Slot(const TRoom* room, bool allow_reserved) {
  if (!room) return 0;
  for (int s = 1; s <= Key_Slots; ++s) {
    if (!allow_reserved && s == Server_Options.Reserved_Slot) continue;
    if (room->Key_Id[s - 1] == 0) return s;
  }
  return 0;
}

// Matches the start of the name without regard to case and returns the first row in grid order, so
// the answer depends on the current sort.
int Find_Grid_Row_By_Customer(const QString& text) {
  const QString wanted = text.toUpper();
  List_Lock lock(Grid_Rooms_List.Lock);
  for (std::size_t i = 0; i < Grid_Rooms_List.Items.size(); ++i) {
    const TRoom* room = Grid_Rooms_List.Items[i];
    if (room->XPORT_TYPE == 0 && room->CUSTOMER_NAME.toUpper().startsWith(wanted)) return static_cast<int>(i);
  }
  return -1;
}

int Find_Grid_Row_By_Number(int32_t number) {
  List_Lock lock(Grid_Rooms_List.Lock);
  for (std::size_t i = 0; i < Grid_Rooms_List.Items.size(); ++i) {
    const TRoom* room = Grid_Rooms_List.Items[i];
    if (room->XPORT_TYPE == 0 && room->ROOM_NAME == number) return static_cast<int>(i);
  }
  return -1;
}

QString Room_AA_Text(int32_t aa) {
  if (const TRoom* room = Get_Room_By_AA(aa)) return Room_Number_Text(room);
  return QStringLiteral("DB_AA=%1 not found").arg(aa);
}

// --- sorting

int Compare_Rooms(const TRoom* a, const TRoom* b) {
  // Equal pointers must give 0 before the master tests below, or a master compared with itself
  // would come out smaller than itself.
  if (a == b) return 0;
  // A member sorts as its master does, right after it.
  const TRoom* head_a = a->Parent_Room ? a->Parent_Room : a;
  const TRoom* head_b = b->Parent_Room ? b->Parent_Room : b;
  if (head_a != head_b) return Compare_Own(head_a, head_b);
  // Both rooms are now in one family: the master comes first, and two members follow their own
  // numbers.
  if (a == head_a) return -1;
  if (b == head_b) return 1;
  return Compare_Own(a, b);
}

int Compare_Rooms_By_Customer(const TRoom* a, const TRoom* b) { return Compare_Customers(a, b, false); }
int Compare_Rooms_By_Customer_Desc(const TRoom* a, const TRoom* b) { return Compare_Customers(a, b, true); }

int Compare_Rooms_By_IP(const TRoom* a, const TRoom* b) {
  if (a->IP != b->IP) return a->IP < b->IP ? -1 : 1;
  // Rooms with the same IP, such as several without one, fall back to the room order.
  if (const int by_room = Compare_Rooms(a, b); by_room != 0) return by_room;
  // The two halves join into one 64-bit number, the high word shifted above the low one, so a
  // single comparison decides.
  const uint64_t mac_a = (uint64_t{a->MAC_High} << 32) | a->MAC_Low;
  const uint64_t mac_b = (uint64_t{b->MAC_High} << 32) | b->MAC_Low;
  if (mac_a != mac_b) return mac_a < mac_b ? -1 : 1;
  return Sign(static_cast<qint64>(a->AA) - b->AA);
}

int Compare_Staff_By_AA(const TStaff_Rec* a, const TStaff_Rec* b) {
  if (a->AA != b->AA) return a->AA < b->AA ? -1 : 1;
  return Sign(a->SURNAME.compare(b->SURNAME, Qt::CaseInsensitive));
}

int Compare_Staff_By_Name(const TStaff_Rec* a, const TStaff_Rec* b) {
  if (const int by = a->SURNAME.compare(b->SURNAME, Qt::CaseInsensitive); by != 0) return Sign(by);
  if (const int by = a->NAME.compare(b->NAME, Qt::CaseInsensitive); by != 0) return Sign(by);
  return Sign(static_cast<qint64>(a->AA) - b->AA);
}

bool Room_In_Floor(const TRoom* room) {
  if (!room) return false;
  // Without a floor filter other kinds are hidden; with one, a room of any kind on that floor is
  // taken.
  if (Floor_Filter == -1) return room->XPORT_TYPE == 0;
  return room->OROFOS == Floor_Filter;
}

void Sort_Grid_Rooms() {
  // The three functions have one signature, so the choice is made once here and not again for each
  // pair.
  auto compare = Grid_Sort_Mode == 1   ? Compare_Rooms_By_Customer
                 : Grid_Sort_Mode == 2 ? Compare_Rooms_By_Customer_Desc
                                       : Compare_Rooms;
  List_Lock lock(Grid_Rooms_List.Lock);
  std::stable_sort(Grid_Rooms_List.Items.begin(), Grid_Rooms_List.Items.end(),
                   [compare](const TRoom* a, const TRoom* b) { return compare(a, b) < 0; });
}

// --- change tests

bool Room_Changed_Main(const TRoom& room, const TSrv_Room& image) {
  using namespace status_word;
  // Two status bits are compared, rented and staff owner; a change in another bit of the status
  // words does not count here.
  return room.ROOM_NAME != image.ROOM_NAME || room.RLETTER != image.RLETTER || room.MAC_Low != image.MAC_Low ||
         room.MAC_High != image.MAC_High || room.IP != image.IP || room.CUSTOMER_NAME != image.CUSTOMER_NAME ||
         room.HMERA_TO_FREE != image.HMERA_TO_FREE || room.HMERA_RENTED != image.HMERA_RENTED ||
         Test(image.Status_Word1, W1_IS_RENTED) != room.State(DS_IS_RENTED) ||
         Test(image.Status_Word1, W1_STAFF_KEY) != room.State(DS_STAFF_OWNER);
}

bool Room_Changed_Detail(const TRoom& room, const TSrv_Room& image) {
  for (int s = 0; s < Key_Slots; ++s) {
    if (room.KEY[s] != image.KEY[s] || room.Key_Id[s] != image.Key_Id[s]) return true;
    // The XOR leaves the bits that differ and the mask keeps those that matter: 5 against 4 leaves
    // 1, which counts only if Detail_FAC_Mask has bit 0.
    if ((static_cast<uint32_t>(room.FAC[s] ^ image.FAC[s]) & Detail_FAC_Mask) != 0) return true;
    if (Slot_Is_Local(room.Status_Word1, room.Status_Word2, s + 1) !=
        Slot_Is_Local(image.Status_Word1, image.Status_Word2, s + 1))
      return true;
  }
  return false;
}

bool IO_On_Changed(const TRoom& room, const TSrv_Room& image) { return room.IO_On_Mask != image.IO_On_Mask; }

// --- records 27 and 36

void Set_Key_Rooms(const TSrv_Staff_Net_Key_Rooms& rec) {
  // A long list comes in several records: the one marked First starts afresh, the others add to
  // it.
  if (rec.First) Key_Rooms_List.clear();
  int taken = 0;
  for (int32_t aa : rec.Room_AAs) {
    // An AA of 0 or less ends the list, so nothing after it is read.
    if (aa <= 0 || ++taken > Net_Key_Rooms_Per_Record) break;
    Key_Rooms_List.push_back(aa);
    Debug_Line(QStringLiteral("access to room: %1").arg(aa));
  }
}

void Clear_IO_Rooms() {
  for (auto& list : cur_room_data.IO_Rooms_Lists) list.reset();
}

void Add_IO_Rooms(int32_t output, const std::vector<int32_t>& room_aas) {
  if (output < 1 || output > Outputs) return;
  auto& list = cur_room_data.IO_Rooms_Lists[static_cast<std::size_t>(output - 1)];
  // The list is made even if no room follows, so an output that was reported without rooms differs
  // from one never reported, which stays null.
  if (!list) list = std::make_unique<std::vector<int32_t>>();
  int taken = 0;
  for (int32_t aa : room_aas) {
    // Skipped AAs count towards the limit as well, because the count goes up before the value is
    // tested.
    if (++taken > Linked_Rooms_Per_Record) break;
    if (aa > 0) list->push_back(aa);
  }
}

// --- current-room record

void Reset_Cur_Room_Data(int32_t column) {
  // Resets the flags and output names alone; the sharers and the output room lists have their own
  // clearing methods.
  cur_room_data.Has_Data = false;
  cur_room_data.Clicked_Column = column;
  for (int n = 1; n <= Outputs; ++n) {
    cur_room_data.IO_Names[static_cast<std::size_t>(n - 1)] = QStringLiteral("OUT%1").arg(n);
    cur_room_data.IO_Named[static_cast<std::size_t>(n - 1)] = false;
  }
}

QString Cur_Room_Version_Text() {
  if (!cur_room_data.Has_Data) return {};
  // Details starts with its own length, cut here to the places there are. A length of 3 followed
  // by the characters 1, 2 and 0 gives "1.2.0".
  const int count = std::min<int>(cur_room_data.Details[0], static_cast<int>(cur_room_data.Details.size()) - 1);
  QStringList parts;
  for (int i = 1; i <= count; ++i) parts << QString(QChar(cur_room_data.Details[static_cast<std::size_t>(i)]));
  return parts.join(QLatin1Char('.'));
}

// --- departure

bool Departure_Due(TRoom& room, double now) {
  // A departure without a date is never due, and Departure_Passed makes the passing reported a
  // single time until that flag is cleared elsewhere.
  if (Date_Of(room.HMERA_TO_FREE) == 0 || room.Departure_Passed) return false;
  const bool pms = Server_Options.PROT_SYNC;
  // With PROT_SYNC the day comes from the PMS and the time of day from this computer's clock.
  const double at = pms ? Date_Of(Server_Options.FIAS_DATE) + Time_Of(now) : now;
  const double departure = room.HMERA_TO_FREE;
  if (departure <= at) {
    room.Departure_Soon = false;
    room.Departure_Passed = true;
    return true;
  }
  // Soon means on the same date, so a departure at 00:15 is not announced at 23:50 the evening
  // before.
  if (Date_Of(departure) != Date_Of(at)) return false;
  // With PROT_SYNC a later departure on the same date counts as soon for the whole day.
  if (pms) {
    room.Departure_Soon = true;
    return true;
  }
  const double seconds = std::round((departure - at) * Secs_Per_Day);
  // Within the last hour: for 12:00, 11:30 gives 1800 seconds and is soon, while 10:30 gives 5400
  // and is not. Under half a second rounds to 0 and waits for the next call to count as passed.
  if (seconds >= 1 && seconds <= 3599) {
    room.Departure_Soon = true;
    return true;
  }
  return false;
}

QString Room_Departure_Text(const TRoom& room, double now, const QString& customer_text) {
  if (!room.Is_Rented()) return {};
  auto line = [&](const QString& name, double departure) {
    return customer_text + QStringLiteral(": ") + name + QStringLiteral(", ") +
           To_QTime(departure).toString(QStringLiteral(" hh:mm"));
  };
  if (Server_Options.PROT_SYNC) {
    const double today = Date_Of(Server_Options.FIAS_DATE);
    // A room without DS_PMS_ENABLED speaks for its own customer. Otherwise the sharers are gone
    // through, one line for each whose date has come, which may leave the text empty.
    if (!room.State(DS_PMS_ENABLED) && Date_Of(room.HMERA_TO_FREE) <= today) return line(room.CUSTOMER_NAME, room.HMERA_TO_FREE);
    if (!room.pSharing) return {};
    QStringList lines;
    for (const auto& sharer : *room.pSharing)
      if (Date_Of(sharer->Departure) <= today) lines << line(sharer->NAME, sharer->Departure);
    return lines.join(QLatin1Char('\r'));
  }
  (void)now;
  return Server_Options.AUTO_MOVE ? line(room.CUSTOMER_NAME, room.HMERA_TO_FREE) : QString();
}

// --- images and columns

int Room_Key_Slot_Image(const TRoom* room, int slot, bool* sharer) {
  // Cleared before the early returns, so the caller reads false for a bad slot or a package slot.
  if (sharer) *sharer = false;
  if (!room || slot < 1 || slot > Key_Slots) return 5;
  const std::size_t i = static_cast<std::size_t>(slot - 1);
  // The package flags follow one another, one for each slot, so slot 3 tests DS_SLOT_PACKAGE + 2.
  if (room->State(DS_SLOT_PACKAGE + slot - 1)) return 5;
  const int32_t key_id = room->Key_Id[i];
  const bool is_sharer = Room_Has_Sharer_Key(room, key_id);
  if (sharer) *sharer = is_sharer;
  const bool has_key = key_id != 0;
  const bool local = Slot_Is_Local(room->Status_Word1, room->Status_Word2, slot);
  // Shared here means giving: the room owns the slot and a list hangs on it. A borrowed slot has a
  // list too but is not owned.
  const bool shared = room->Slot_Owned[i] && room->Slot_Shares[i];
  // Tested before ownership, so the reserved slot does not show image 10. A sharer's key there
  // uses the same tables as an ordinary slot.
  if (slot == Server_Options.Reserved_Slot) {
    if (is_sharer) return Slot_Image_Of(shared ? Image_B : Image_A, has_key, local);
    return Slot_Image_Of(shared ? Image_D : Image_C, has_key, local);
  }
  if (!room->Slot_Owned[i]) return 10;
  // An owned slot with a key that is not local gives image 0, or 11 once other rooms share it.
  return Slot_Image_Of(shared ? Image_B : Image_A, has_key, local);
}

void Build_Event_Image_Table(uint32_t mask) {
  for (int code = 0; code < static_cast<int>(Event_Images.size()); ++code) {
    const TEvent_Code_Row& row = Event_Code_Rows[code];
    // Events without a group keep the image set by Model_Init, as does the door code, whatever the
    // mask says.
    if (row.group_bit < 0 || code == Door_Left_Open_Code) continue;
    // A set bit shows the group's image and a clear one gives -1. The result depends on the mask
    // alone, so the table can be rebuilt with another mask at any time.
    Event_Images[static_cast<std::size_t>(code)] = ((mask >> row.group_bit) & 1u) ? row.group_image : -1;
  }
}

void Set_Grid_Columns() {
  TGrid_Columns columns;
  // The temperature column pushes the outputs one place to the right: with it the first output of
  // a room stands in column 15, without it in 14.
  columns.Room_Fixed = Server_Options.Temperature_Column ? 15 : 14;
  columns.Special_Fixed = Server_Options.Temperature_Column ? 12 : 11;
  for (int n = 0; n < Outputs; ++n) {
    columns.Room_IO_Col[static_cast<std::size_t>(n)] = columns.Room_Fixed + n;
    columns.Special_IO_Col[static_cast<std::size_t>(n)] = columns.Special_Fixed + n;
    // The output columns are numbered in each mode but enter the sets in Normal mode alone, so
    // Set_Grid_Columns has to run again after IO_Mode changes.
    if (IO_Mode == TIO_Mode::Normal) {
      columns.Room_IO_Set.push_back(columns.Room_Fixed + n);
      columns.Special_IO_Set.push_back(columns.Special_Fixed + n);
    }
  }
  Grid_Columns = columns;
}

int Room_Grid_Col_Count() {
  switch (IO_Mode) {
    // Monitor mode has a fixed width that does not follow the temperature column. In Normal mode
    // the outputs are added after the fixed columns; Hidden shows the fixed ones alone.
    case TIO_Mode::Monitor: return 11;
    case TIO_Mode::Normal: return Grid_Columns.Room_Fixed + Outputs;
    case TIO_Mode::Hidden: break;
  }
  return Grid_Columns.Room_Fixed;
}

int Special_Grid_Col_Count() {
  switch (IO_Mode) {
    case TIO_Mode::Monitor: return 10;
    case TIO_Mode::Normal: return Grid_Columns.Special_Fixed + Outputs;
    case TIO_Mode::Hidden: break;
  }
  return Grid_Columns.Special_Fixed;
}

}  // namespace zento::ws
