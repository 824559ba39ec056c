#pragma once
// The test table of the pick-list tests in a copy of the template database: PICK_TEST
// with Greek and Latin names, a day of arrival and a row colour, and the options of a list
// over it (key AA hidden, name and day labelled, both sortable, ordered by name).

#include "components/form_drop_down_logic.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "platform/date_time.h"
#include "testkit/temp_database.h"

#include <gtest/gtest.h>

namespace zento::test {

// AA, name, day of March 2026, row colour.
struct TPick_Row {
  int aa;
  const char* name;
  int day;
  int color;  // -1: null
};
inline const TPick_Row Pick_Rows[] = {
    {1, "Παπαδόπουλος", 3, -1},  {2, "Αβραμίδης", 5, 0x00FFFF}, {3, "Anderson", 1, -1},
    {4, "Αγγέλου", 9, -1},       {5, "Βλάχος", 2, 0x00FF00},   {6, "Αβέρωφ", 7, -1},
    {7, "Zimmer", 4, -1},
};

inline void Run_Sql(FbAttachment& attachment, const QString& sql, const FbParams& params = {}) {
  FbTransaction transaction(attachment);
  FbStatement statement(attachment);
  ASSERT_TRUE(transaction.start() && statement.prepare(transaction, sql) && statement.execute(transaction, params) &&
              transaction.commit())
      << statement.lastError().message().toStdString();
}

inline void Insert_Pick_Row(FbAttachment& attachment, const TPick_Row& row) {
  Run_Sql(attachment, QStringLiteral("insert into PICK_TEST (AA, ONOMA, HMERA, COLOR) values (?, ?, ?, ?)"),
          {row.aa, QString::fromUtf8(row.name), FbValue::date(Encode_Date(2026, 3, row.day)),
           row.color < 0 ? FbValue() : FbValue(row.color)});
}

class PickTestTable {
 public:
  // The copy, attached, with the table and its rows; `options` over it.
  void Make() {
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(attachment.attach(db.params()));
    Run_Sql(attachment, QStringLiteral("create table PICK_TEST (AA integer not null primary key, "
                                       "ONOMA varchar(40), HMERA date, COLOR integer)"));
    for (const TPick_Row& row : Pick_Rows) Insert_Pick_Row(attachment, row);
    options.Database = &attachment;
    options.Select_SQL = QStringLiteral("select AA, ONOMA, HMERA from PICK_TEST");
    options.Key_Field = QStringLiteral("AA");
    options.Display_Widths = QList<int>{0, 30, 10};
    options.Display_Labels = QStringList{QStringLiteral("Α/Α"), QStringLiteral("Όνομα"), QStringLiteral("Ημέρα")};
    options.Sort_Map = {QStringLiteral("ONOMA"), QStringLiteral("HMERA")};
    options.First_Order = QStringLiteral("onoma");
  }

  testkit::TempDatabase db;
  FbAttachment attachment;
  TDrop_Down_Options options;
};

}  // namespace zento::test
