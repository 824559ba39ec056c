#pragma once
// The objects a database at the current schema version holds, as the table descriptions
// of the system give them, for the conformance tests. Written apart from the version
// steps on purpose: the tests compare what the steps made with this list.
//
// A column is "NAME TYPE [DEFAULT value] [NOT NULL]". TYPE is a domain (D_INT,
// FIB$BOOLEAN ...), an exact SQL type (SMALLINT, INTEGER, BIGINT, CHAR(1), VARCHAR(10)),
// or, where any type of a kind serves, a kind: integer, text, timestamp, date, flag,
// float.

#include <QString>
#include <QStringList>

#include <vector>

namespace zento::test {

struct ExpectedTable {
  QString name;
  QStringList columns;
  QString primaryKey;     // its columns, "A, B"; empty: none required
  bool ordered = false;   // the columns must stand in this order
};

const std::vector<ExpectedTable>& expectedTables();
// The views with their columns in order.
const std::vector<ExpectedTable>& expectedViews();
QStringList expectedGenerators();
// "TRIGGER TABLE GENERATOR": before-insert triggers at position 0 filling AA.
QStringList expectedKeyTriggers();
// "PROCEDURE(PARAM, PARAM ...)": the input parameters in order.
QStringList expectedProcedures();
QStringList expectedDomains();
// "INDEX TABLE (COLUMNS)" with "unique" or "descending" after it where it applies.
QStringList expectedIndexes();
// Objects of earlier versions that must be gone.
QStringList goneTables();
QStringList goneGenerators();
QStringList goneTriggers();
QStringList goneIndexes();

// The fixed rows.
struct ExpectedWindow {
  int aa;
  const char* name;
  const char* ukName;
};
struct ExpectedCommand {
  int commandId;
  int window;
  const char* name;
  const char* ukName;
};
const std::vector<ExpectedWindow>& expectedWindows();
const std::vector<ExpectedCommand>& expectedCommands();

}  // namespace zento::test
