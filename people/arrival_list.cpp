#include "people/arrival_list.h"

#include <QString>

#include <memory>
#include <vector>

#include "core/services/main_window_flags.h"
#include "database/arrival_rows.h"
#include "database/data_module.h"
#include "people/arrival_notices.h"
#include "people/services/arrival_peers.h"

namespace zento {

namespace {

// The days an automatic group's id is kept after its last customer went.
constexpr int Purge_After_Days = 5;

uint16_t Key_Word(int32_t d17d20) { return static_cast<uint16_t>(d17d20 & 0x0FFF); }

}  // namespace

void Fill_Arrival_Cust_Rec(const TArrival_Cust_Stored& row, TArrival_Rec& record) {
  record = TArrival_Rec{};
  record.AA = row.AA;
  record.GROUP_AA = row.GROUP_AA.value_or(0);
  record.Kind = ARRIVAL_KIND_CUSTOMER;
  record.HMERA_IN = row.HMERA_IN.value_or(0);
  record.HMERA_OUT = row.HMERA_OUT.value_or(0);
  TArrival_Cust_Part& c = record.Cust;
  c.ONOMA = row.ONOMA.value_or(QString()).left(30);
  c.ATOMA = row.ATOMA.value_or(0) > 0 ? *row.ATOMA : 1;
  c.ROOM_AA = row.ROOM_AA;
  c.KEYS = row.KEYS;
  for (std::size_t n = 0; n < c.Key_Words.size(); ++n) c.Key_Words[n] = Key_Word(row.Key_Words[n][4]);
  c.PMS_AA = row.PMS_AA;
  c.IS_SHARE = row.IS_SHARE ? 1 : 0;
  c.ON_HOLD = row.ON_HOLD.value_or(0) != 0 ? 1 : 0;
}

bool Load_Arrival_Cust_Rec(int32_t customer_aa, TArrival_Rec_Ptr& record, bool allocate) {
  if (allocate) record.reset();
  if (!dm1) return false;
  TArrival_Cust_Stored row;
  if (!dm1->Read_Arrival_Cust(customer_aa, false, row)) return false;
  if (allocate) record = std::make_unique<TArrival_Rec>();
  if (!record) return false;
  Fill_Arrival_Cust_Rec(row, *record);
  record->AA = customer_aa;
  return true;
}

void Notify_Arrival_Cust_Changed(int32_t id, bool by_pms_aa, bool share_override, bool share_value) {
  if (Main_Window_Flags().Program_Closing() || !dm1) return;
  if (!Groups_Window_Open() && Arrival_Peers().Connected_Workstations() == 0) return;
  TArrival_Cust_Stored row;
  if (!dm1->Read_Arrival_Cust(id, by_pms_aa, row) || !row.GROUP_AA) return;
  auto record = std::make_unique<TArrival_Rec>();
  Fill_Arrival_Cust_Rec(row, *record);
  // Here a missing name and persons have their own defaults; a stored 0 persons stays.
  record->Cust.ONOMA = row.ONOMA ? row.ONOMA->left(30) : QStringLiteral("** Unknown **");
  record->Cust.ATOMA = row.ATOMA.value_or(1);
  if (share_override) record->Cust.IS_SHARE = share_value ? 1 : 0;
  if (!row.HMERA_IN || !row.HMERA_OUT) {
    TArrival_Group_Days group;
    dm1->Read_Arrival_Group_Days(*row.GROUP_AA, group);
    const TDateTime tomorrow = Date() + 1;
    record->HMERA_IN = row.HMERA_IN.value_or(group.HMERA_IN.value_or(tomorrow));
    record->HMERA_OUT = row.HMERA_OUT.value_or(group.HMERA_OUT.value_or(tomorrow));
  }
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *record, false);
  Post_Cust_To_Groups_Window(ARRIVAL_CUST_UPDATED_KEYS, std::move(record));
}

void Delete_Arrival_Cust(int32_t customer_aa, int32_t group_aa, bool with_pms_rows) {
  if (!dm1) return;
  bool customer_deleted = false;
  if (customer_aa != 0 && dm1->Delete_Arrival_Cust_Rows(customer_aa, with_pms_rows)) {
    customer_deleted = true;
    Send_Cust_Delete_To_Clients(group_aa, customer_aa);
    Post_Cust_Deleted_To_Groups_Window(customer_aa);
  }
  if (group_aa == 0 || dm1->Count_Arrival_Custs(group_aa) != 0) return;
  TArrival_Group_Days group;
  if (!dm1->Read_Arrival_Group_Days(group_aa, group)) return;
  // The day of an emptied automatic group keeps its id for the day's next group.
  const TDateTime old_group_day =
      group.IS_AUTO_PMS && group.HMERA_IN.value_or(0) != 0 ? Date_Of(*group.HMERA_IN) : 0;
  if (!dm1->Delete_Arrival_Group(group_aa, old_group_day)) return;
  Send_Group_Delete_To_Clients(group_aa);
  // The groups window drops a group whose last customer it was told of by itself.
  if (!customer_deleted) Post_Group_Deleted_To_Groups_Window(group_aa);
}

void Purge_Old_Arrival_Groups(TDateTime business_date) {
  if (!dm1) return;
  for (int32_t group_aa : dm1->Read_Arrival_Groups_Before(Date_Of(business_date) - Purge_After_Days)) {
    const std::vector<int32_t> customers = dm1->Read_Arrival_Cust_AAs(group_aa);
    if (customers.empty()) Delete_Arrival_Cust(0, group_aa, true);
    for (int32_t customer_aa : customers) Delete_Arrival_Cust(customer_aa, group_aa, true);
  }
}

void Set_Share_Partner(int32_t group_aa, int32_t room_aa, int32_t customer_aa, bool share_value) {
  if (room_aa == 0 || !dm1 || dm1->Count_Arrival_Custs(group_aa, room_aa, customer_aa) != 1) return;
  const std::vector<int32_t> partners = dm1->Read_Arrival_Cust_AAs(group_aa, room_aa, customer_aa);
  if (partners.empty() || partners.front() <= 0) return;
  Notify_Arrival_Cust_Changed(partners.front(), false, true, share_value);
  dm1->Set_Arrival_Cust_Share(partners.front(), share_value);
}

}  // namespace zento
