#include "database/schema_baseline.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/schema_upgrade.h"

#include <iterator>

namespace zento {

namespace {

// Texts are Windows-1253 with the Greek collation throughout; D_INT may not be null,
// D_INT2 may. FIB$BOOLEAN keeps its historical definition (default 1): columns of that
// domain that must start as "no" say DEFAULT 0 themselves.
const char* const Baseline_Definitions[] = {
    "CREATE DOMAIN D_INT AS INTEGER NOT NULL",
    "CREATE DOMAIN D_INT2 AS INTEGER",
    "CREATE DOMAIN D_SMALLINT AS SMALLINT",
    "CREATE DOMAIN D_FLOAT AS DOUBLE PRECISION",
    "CREATE DOMAIN D_DATE AS DATE",
    "CREATE DOMAIN D_TIME AS TIME",
    "CREATE DOMAIN D_DATETIME AS TIMESTAMP",
    "CREATE DOMAIN D_MEMO AS BLOB SUB_TYPE TEXT SEGMENT SIZE 80 CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_MAC AS BIGINT",
    "CREATE DOMAIN D_VCHAR6 AS VARCHAR(6) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_VCHAR10 AS VARCHAR(10) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_VCHAR16 AS VARCHAR(16) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_VCHAR30 AS VARCHAR(30) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_VCHAR35 AS VARCHAR(35) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_VCHAR50 AS VARCHAR(50) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN D_VCHAR80 AS VARCHAR(80) CHARACTER SET WIN1253 COLLATE PXW_GREEK",
    "CREATE DOMAIN FIB$BOOLEAN AS SMALLINT DEFAULT 1 NOT NULL CHECK (VALUE IN (0,1))",

    // Settings: one row a named value.
    "CREATE TABLE INT_VARS (VAR_NAME D_VCHAR10 NOT NULL, VAR_VALUE D_INT2, "
    "CONSTRAINT PK_INT_VARS PRIMARY KEY (VAR_NAME))",
    "CREATE TABLE STR_VARS (VAR_NAME D_VCHAR10 NOT NULL, VAR_VALUE D_VCHAR50, "
    "CONSTRAINT PK_STR_VARS PRIMARY KEY (VAR_NAME))",
    // Its key comes with a later step.
    "CREATE TABLE TIMESTAMP_VARS (VAR_NAME D_VCHAR10, VAR_VALUE D_DATETIME)",
    "CREATE TABLE FLOAT_VARS (VAR_NAME D_VCHAR10 NOT NULL, VAR_VALUE D_FLOAT, "
    "CONSTRAINT PK_FLOAT_VARS PRIMARY KEY (VAR_NAME))",

    // Rooms and devices. FACILITIES and L_KEY1..3 are the early forms of later columns;
    // the steps move them and drop them.
    "CREATE TABLE ROOMS ("
    "AA D_INT NOT NULL, "
    "ROOM_NAME D_INT2, "
    "XPORT_TYPE D_SMALLINT DEFAULT 0, "
    "MAC D_MAC, "
    "CREATED D_DATE DEFAULT 'NOW', "
    "REPLACED D_DATE, "
    "OLD_MAC D_MAC, "
    "CUSTOMER_NAME D_VCHAR50, "
    "IS_RENTED FIB$BOOLEAN DEFAULT 0, "
    "HMERA_RENTED D_DATETIME, "
    "HMERA_TO_FREE D_DATETIME, "
    "NEED_CLEAN FIB$BOOLEAN DEFAULT 0, "
    "LAST_CLEANED D_DATETIME, "
    "LAST_SERVICE D_DATETIME, "
    "MINIBAR_ALARM FIB$BOOLEAN DEFAULT 0, "
    "FACILITIES D_INT DEFAULT 0, "
    "L_KEY1 D_INT2, "
    "L_KEY2 D_INT2, "
    "L_KEY3 D_INT2, "
    "WAKE_HMERA_ORA D_DATETIME, "
    "WAKE_DAILY FIB$BOOLEAN DEFAULT 0, "
    "WAKE_MSG D_VCHAR30, "
    "CONSTRAINT PK_ROOMS PRIMARY KEY (AA))",
    "CREATE GENERATOR ROOMS_AA_GEN",
    // An insert without AA ("... returning AA") gets the next number.
    "CREATE TRIGGER BI_ROOMS_AA FOR ROOMS ACTIVE BEFORE INSERT POSITION 0 AS\n"
    "BEGIN\n"
    "  IF (NEW.AA IS NULL) THEN NEW.AA = GEN_ID(ROOMS_AA_GEN, 1);\n"
    "END",

    // Staff members; the program gives each insert its AA.
    "CREATE TABLE STAFF ("
    "AA D_INT NOT NULL, "
    "SURNAME D_VCHAR35, "
    "NAME D_VCHAR30, "
    "PROSBASI D_INT2, "
    "HMERA_CREATED D_DATETIME, "
    "KIND D_SMALLINT, "
    "CONSTRAINT PK_STAFF PRIMARY KEY (AA))",

    // The first event log; the steps copy it into NEW_LOG and drop it.
    "CREATE TABLE LOG ("
    "ROOM_AA D_INT, "
    "HMERA_ORA D_DATETIME DEFAULT 'NOW', "
    "GEGONOS D_SMALLINT, "
    "DATA D_MEMO)",
};

// The version the steps start from, and the card serial counter at its start (the first
// key id handed out is 1; 0 means "no key").
const char* const Baseline_Rows[] = {
    "INSERT INTO INT_VARS (VAR_NAME, VAR_VALUE) VALUES ('DB_VER', 5)",
    "INSERT INTO INT_VARS (VAR_NAME, VAR_VALUE) VALUES ('L_SERIAL', 0)",
    "INSERT INTO INT_VARS (VAR_NAME, VAR_VALUE) VALUES ('H_SERIAL', 0)",
};

static_assert(Schema_Version_Baseline == 5, "the DB_VER row of Baseline_Rows");

bool runAll(FbAttachment& attachment, const char* const* first, const char* const* last, FbError* error) {
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait(), QStringLiteral("Baseline"));
  if (!transaction.start()) {
    if (error) *error = transaction.lastError();
    return false;
  }
  for (const char* const* sql = first; sql != last; ++sql) {
    FbStatement statement(attachment, QStringLiteral("Baseline"));
    if (!statement.prepare(transaction, QString::fromLatin1(*sql)) || !statement.execute(transaction)) {
      if (error) *error = statement.lastError();
      transaction.rollback();
      return false;
    }
  }
  if (!transaction.commit()) {
    if (error) *error = transaction.lastError();
    return false;
  }
  return true;
}

}  // namespace

bool createBaselineSchema(FbAttachment& attachment, FbError* error) {
  // Rows go into the new tables only once their definitions are committed.
  return runAll(attachment, std::begin(Baseline_Definitions), std::end(Baseline_Definitions), error) &&
         runAll(attachment, std::begin(Baseline_Rows), std::end(Baseline_Rows), error);
}

}  // namespace zento
