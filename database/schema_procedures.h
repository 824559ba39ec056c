#pragma once
// The stored procedures of the schema, as the steps create them. The key procedures keep
// the extra-room key rows (ARRIVAL_SI_KEYS) in step with the keys of a group's customers;
// they were made for six keys first and for seven later, hence the key count.

#include <QString>

namespace zento {

// DEL_SI_KEYS (ARRIVAL_CUST_AA) and DEL_PMS_SI_KEYS (ARRIVAL_PMS_AA): the extra-room rows
// of every key of the customer (found by AA or by PMS number) go.
QString delSiKeysProcedure(int keys);
QString delPmsSiKeysProcedure(int keys);
// DEL_GROUP_SI_KEYS (ARRIVAL_GROUP_AA): DEL_SI_KEYS for every customer of the group.
QString delGroupSiKeysProcedure();
// UPDATE_SI_KEY and UPDATE_PMS_SI_KEY (customer, KEY_IDX, MAGIC_AA): the rows of the key in
// slot KEY_IDX move to the new key id, or go when the new id is 0.
QString updateSiKeyProcedure(int keys);
QString updatePmsSiKeyProcedure(int keys);
// ACCT_UPD_INS (S_STR, ROOM_AA, B_IN, B_OUT): the accounting row of a session is updated,
// or made when there is none; selectable, one empty row.
QString acctUpdInsProcedure();

}  // namespace zento
