#include "testkit/history_demo_database.h"

#include "database/db_install_settings.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"

#include <QStringList>

namespace zento::testkit {

namespace {

bool Run(FbAttachment& db, const QString& sql, const FbParams& params = {}) {
  FbTransaction transaction(db);
  FbStatement statement(db);
  return transaction.start() && statement.prepare(transaction, sql) && statement.execute(transaction, params) &&
         transaction.commit();
}

}  // namespace

bool Make_History_Demo_Database(const QString& path) {
  FbConnectParams params;
  params.database = path;
  params.forcedWrites = false;
  FbAttachment db;
  if (!db.create(params)) return false;
  const QString reader = QString::fromLatin1(Db_Reader_User);
  const QStringList ddl = {
      QStringLiteral("create table ROOMS (AA integer, ROOM_NAME integer, RLETTER char(1), XPORT_TYPE smallint, "
                     "CUSTOMER_NAME varchar(50), IN_MSG varchar(50), WAKE_HMERA_ORA timestamp, WAKE_DAILY smallint, "
                     "WAKE_MSG varchar(30))"),
      QStringLiteral("create table NEW_LOG (AA integer, ROOM_AA integer, HMERA_ORA timestamp, GEGONOS integer, "
                     "DATA0 varchar(100), DATA1 varchar(100), STAFF_ID integer)"),
      QStringLiteral("create view LOG_VIEW (AA, ROOM_AA, HMERA_ORA, D, T, GEGONOS, DATA0, DATA1, STAFF_ID) as select "
                     "AA, ROOM_AA, HMERA_ORA, cast(HMERA_ORA as date), cast(HMERA_ORA as time), GEGONOS, DATA0, "
                     "DATA1, STAFF_ID from NEW_LOG"),
      QStringLiteral("create view WS_ROOMS (AA, CUSTOMER_NAME, ROOM_NAME, RLETTER, IN_MSG, XPORT_TYPE, WAKE_HMERA_ORA, "
                     "WAKE_DAILY, WAKE_MSG) as select AA, CUSTOMER_NAME, ROOM_NAME, RLETTER, IN_MSG, XPORT_TYPE, "
                     "WAKE_HMERA_ORA, WAKE_DAILY, WAKE_MSG from ROOMS"),
  };
  for (const QString& sql : ddl)
    if (!Run(db, sql)) return false;
  for (const char* grant : {"grant select on LOG_VIEW to %1", "grant select on WS_ROOMS to %1",
                            "grant select, delete on NEW_LOG to %1"})
    Run(db, QString::fromLatin1(grant).arg(reader));
  Run(db, QStringLiteral("insert into ROOMS (AA, ROOM_NAME, RLETTER, XPORT_TYPE) values (1, 101, 'A', 0)"));
  Run(db, QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (2, 102, 0)"));
  Run(db, QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE, CUSTOMER_NAME) values (3, 1, 3, 'Garage')"));
  struct Row {
    int room, code, day, hour;
    const char* text;
  };
  const Row rows[] = {{0, 11, 10, 7, "Program start"}, {1, 1, 10, 9, "Check-in"},   {1, 3, 10, 11, "Card 1203"},
                      {2, 5, 10, 12, "Cleaner 7"},     {2, 6, 10, 13, "Cleaner 7"}, {1, 13, 10, 14, "Smoke detector"},
                      {1, 31, 10, 14, ""},             {3, 35, 10, 15, ""},         {2, 9, 10, 16, ""},
                      {1, 14, 11, 2, "Balcony door"},  {2, 58, 11, 3, "31.5 C"},    {0, 12, 11, 23, "Program stop"}};
  int aa = 0;
  for (const Row& row : rows)
    Run(db,
        QStringLiteral("insert into NEW_LOG (AA, ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) values "
                       "(?, ?, ?, ?, ?, ?, 0)"),
        {++aa, row.room, FbValue::timestamp(Encode_Date_Time(2026, 12, row.day, row.hour, 5, 0, 0)), row.code,
         QString::fromLatin1(row.text), QString::fromLatin1(row.text)});
  return db.detach();
}

}  // namespace zento::testkit
