/*
 * Carries changes of arrival groups and customers outward on two paths. For the workstations a row
 * is copied out of the record onto the stack and handed to the main window by SendMessage, which
 * returns after the row has been handled, so the record stays with the caller. For the groups
 * window the message is posted instead, and the record itself travels with it, owned by the
 * receiver. Deletions need ids alone on both paths. Groups_Window_Handle is the shared state:
 * while it is No_Window nothing reaches that window.
 */
#include "people/arrival_notices.h"

#include <memory>

#include "core/rooms/client_notice.h"
#include "database/arrival_rows.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/people_windows.h"

namespace zento {

namespace {

// Works as a range test because the three codes follow one another: 1, 2 and 3 pass, 0 and 4 do
// not. A new code must extend the range at its end.
bool Known_Sub_Code(uint8_t sub_code) { return sub_code >= ARRIVAL_REC_ADDED && sub_code <= ARRIVAL_REC_DELETED; }

// The workstation server takes both by SendMessage: they live on this stack meanwhile.
void Push_Group(uint8_t sub_code, const TArrival_Group_Row& row) {
  const TClient_Notice notice{Who_Ref{}, sub_code, 0};
  SendMessage(mainWindowHandle(), WM_GROUP_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
              reinterpret_cast<intptr_t>(&row));
}

void Push_Cust(uint8_t sub_code, const TArrival_Cust_Row& row) {
  const TClient_Notice notice{Who_Ref{}, sub_code, 0};
  SendMessage(mainWindowHandle(), WM_CUSTOMER_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
              reinterpret_cast<intptr_t>(&row));
}

}  // namespace

void Send_Group_Rec_To_Clients(uint8_t sub_code, const TArrival_Rec& group) {
  if (group.AA == 0 || !Known_Sub_Code(sub_code)) return;
  TArrival_Group_Row row;
  row.AA = group.AA;
  // A deletion leaves the other fields of the row at their defaults; the AA is enough to find the
  // line.
  if (sub_code != ARRIVAL_REC_DELETED) {
    row.HMERA_IN = group.HMERA_IN;
    row.HMERA_OUT = group.HMERA_OUT;
    // Names are cut to the length the row carries, 35 characters for a group and 30 for a
    // customer, so a group name of 40 characters loses its last five.
    row.ONOMA = group.Group.ONOMA.left(35);
    row.ORA_IN = group.Group.ORA_IN;
    row.ORA_OUT = group.Group.ORA_OUT;
    row.IS_AUTO_PMS = group.Group.IS_AUTO_PMS != 0;
  }
  Push_Group(sub_code, row);
}

void Send_Group_Delete_To_Clients(int32_t group_aa) {
  if (group_aa == 0) return;
  TArrival_Group_Row row;
  row.AA = group_aa;
  Push_Group(ARRIVAL_REC_DELETED, row);
}

void Send_Cust_Rec_To_Clients(uint8_t sub_code, const TArrival_Rec& customer, bool notice) {
  // The test is on the customer's group, not on his own AA, so the customers of group 0 are not
  // reported.
  if (customer.GROUP_AA == 0 || !Known_Sub_Code(sub_code)) return;
  TArrival_Cust_Row row;
  row.AA = customer.AA;
  row.GROUP_AA = customer.GROUP_AA;
  if (sub_code != ARRIVAL_REC_DELETED) {
    const TArrival_Cust_Part& c = customer.Cust;
    row.HMERA_IN = customer.HMERA_IN;
    row.HMERA_OUT = customer.HMERA_OUT;
    row.ONOMA = c.ONOMA.left(30);
    row.ATOMA = c.ATOMA;
    row.ROOM_AA = c.ROOM_AA;
    row.Room_Text = c.Room_Text;
    row.Room_Rented = c.Room_Rented != 0;
    row.KEYS = c.KEYS;
    row.PMS_AA = c.PMS_AA;
    // The bound is the size of the record's array, so BYTES_KEY_D17D20 must have at least as many
    // elements as Key_Words.
    for (std::size_t n = 0; n < c.Key_Words.size(); ++n) row.BYTES_KEY_D17D20[n] = c.Key_Words[n];
    row.IS_SHARE = c.IS_SHARE != 0;
    row.ON_HOLD = c.ON_HOLD != 0;
    row.Show_Notice = notice;
  }
  Push_Cust(sub_code, row);
}

void Send_Cust_Delete_To_Clients(int32_t group_aa, int32_t customer_aa) {
  if (group_aa == 0) return;
  TArrival_Cust_Row row;
  row.AA = customer_aa;
  row.GROUP_AA = group_aa;
  Push_Cust(ARRIVAL_REC_DELETED, row);
}

// The answer holds for the moment of the call; a post made afterwards must still cope with a
// window that has closed.
bool Groups_Window_Open() { return Groups_Window_Handle.load() != No_Window; }

void Post_Cust_To_Groups_Window(uintptr_t what, TArrival_Rec_Ptr customer) {
  if (customer) Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_CUST_CHANGED, what, std::move(customer));
}

void Post_Group_To_Groups_Window(TArrival_Rec_Ptr group) {
  if (group) Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_GROUP_CHANGED, ARRIVAL_GROUP_ADDED, std::move(group));
}

void Post_Cust_Deleted_To_Groups_Window(int32_t customer_aa) {
  // The handle is read once, so the test and the post use the same value. The AA travels as a
  // plain number in the message, so there is nothing to free if it is not delivered.
  const WindowHandle window = Groups_Window_Handle.load();
  if (window != No_Window) PostMessage(window, WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_DELETED, customer_aa);
}

void Post_Group_Deleted_To_Groups_Window(int32_t group_aa) {
  const WindowHandle window = Groups_Window_Handle.load();
  if (window != No_Window) PostMessage(window, WM_ARRIVAL_GROUP_CHANGED, ARRIVAL_GROUP_DELETED, group_aa);
}

void Post_Cust_Moved_To_Groups_Window(int32_t old_group_aa, int32_t new_group_aa, int32_t customer_aa,
                                      TArrival_Rec_Ptr customer) {
  // With the window closed no block is built, and the customer record is freed as the parameter
  // goes out of scope. An empty record is let through here, since the three ids already describe
  // the move.
  if (!Groups_Window_Open()) return;
  auto block = std::make_unique<TArrival_Move_Block>();
  block->Old_Group_AA = old_group_aa;
  block->New_Group_AA = new_group_aa;
  block->Cust_AA = customer_aa;
  block->Record = std::move(customer);
  Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_MOVED, std::move(block));
}

void Send_Group_To_Groups_Window(TArrival_Rec_Ptr group) {
  const WindowHandle window = Groups_Window_Handle.load();
  if (window == No_Window || !group) return;
  // The window gets a bare pointer while this function still owns the record. Ownership is given
  // up only on the answer 1; after another answer the record is freed on return. Releasing before
  // the answer would leak a refused record, and not releasing after a 1 would free it twice.
  if (SendMessage(window, WM_ARRIVAL_GROUP_CHANGED, ARRIVAL_GROUP_ADDED, reinterpret_cast<intptr_t>(group.get())) == 1)
    group.release();
}

}  // namespace zento
