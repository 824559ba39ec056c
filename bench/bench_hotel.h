#pragma once
// A hotel's rows for the benchmarks that load or start on a full database: `rooms` rooms
// with all the rows that complete a record: nine outputs each, two keys each, a PMS guest
// with two keys in every other room, families and shared keys. Written in one
// transaction into a database already at the program's schema.

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

#include <QString>

#include <functional>

namespace zento::bench {

inline bool Fill_Hotel_Rooms(const FbConnectParams& params, int rooms, QString& error) {
  struct Fill_Step {
    const char* sql;
    int rows;
    std::function<FbParams(int)> values;
  };
  FbAttachment attachment;
  if (!attachment.attach(params)) {
    error = attachment.lastError().message();
    return false;
  }
  FbTransaction transaction(attachment);
  if (!transaction.start()) return false;
  const Fill_Step steps[] = {
      {"insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE, OROFOS, IS_RENTED, CUSTOMER_NAME, KEY1, KEY2, FAC1) "
       "values (?, ?, 0, ?, ?, ?, ?, ?, 0)",
       rooms,
       [](int i) -> FbParams {
         const int aa = i + 1;
         // The room after every tenth holds the tenth's first key in its second slot.
         const int second_key = aa % 10 == 1 && aa > 1 ? 100000 + aa - 1 : 300000 + aa;
         return {aa, 100 + aa, aa / 100, aa % 2, QStringLiteral("Guest %1").arg(aa), 100000 + aa, second_key};
       }},
      {"insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND) values (?, ?, 1)", rooms * 9,
       [](int i) -> FbParams { return {i / 9 + 1, i % 9 + 1}; }},
      {"insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (?, ?, ?)", rooms / 2,
       [](int i) -> FbParams {
         const int aa = 2 * i + 1;  // the let rooms
         return {aa, QStringLiteral("Guest %1").arg(aa), aa};
       }},
      {"insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, 0)", rooms,
       [](int i) -> FbParams { return {2 * (i / 2) + 1, 100000 + 2 * (i / 2) + 1 + (i % 2) * 500000}; }},
      {"insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)", rooms / 100 * 2,
       [](int i) -> FbParams { return {(i / 2) * 100 + 50, (i / 2) * 100 + 51 + i % 2}; }},
      {"insert into EXTRA_KEYS (MAGIC_AA, ROOM_DB_AA, MASTER_DB_AA) values (?, ?, ?)", rooms / 10,
       [](int i) -> FbParams {
         const int owner = (i + 1) * 10;
         return {100000 + owner, owner + 1, owner};
       }},
  };
  for (const Fill_Step& step : steps) {
    FbStatement insert(attachment);
    if (!insert.prepare(transaction, QString::fromLatin1(step.sql))) {
      error = insert.lastError().message();
      return false;
    }
    for (int i = 0; i < step.rows; ++i) {
      if (!insert.execute(transaction, step.values(i))) {
        error = QString::fromLatin1(step.sql) + QStringLiteral(": ") + insert.lastError().message();
        return false;
      }
    }
  }
  return transaction.commit();
}

}  // namespace zento::bench
