#include "database/schema_procedures.h"

#include <QStringList>

namespace zento {

namespace {

QString keyList(int keys, const QString& pattern) {
  QStringList items;
  for (int k = 1; k <= keys; ++k) items << pattern.arg(k);
  return items.join(QStringLiteral(", "));
}

QString keyVariables(int keys) {
  QString text;
  for (int k = 1; k <= keys; ++k) text += QStringLiteral("DECLARE VARIABLE K%1 INTEGER;\n").arg(k);
  return text;
}

// Reads the customer's key ids into K1..Kn (all null when there is no such customer).
QString readKeys(int keys, const QString& column, const QString& parameter) {
  return QStringLiteral("  SELECT FIRST 1 %1 FROM ARRIVAL_CUSTS WHERE %2 = :%3 INTO %4;\n")
      .arg(keyList(keys, QStringLiteral("KEY%1")), column, parameter, keyList(keys, QStringLiteral(":K%1")));
}

QString delKeys(const QString& name, const QString& parameter, const QString& column, int keys) {
  QString body = QStringLiteral("CREATE PROCEDURE %1 (%2 INTEGER)\nAS\n").arg(name, parameter);
  body += keyVariables(keys);
  body += QStringLiteral("BEGIN\n");
  body += readKeys(keys, column, parameter);
  for (int k = 1; k <= keys; ++k)
    body += QStringLiteral("  IF (K%1 IS NOT NULL AND K%1 <> 0) THEN DELETE FROM ARRIVAL_SI_KEYS WHERE MAGIC_AA = :K%1;\n")
                .arg(k);
  body += QStringLiteral("END");
  return body;
}

QString updateKey(const QString& name, const QString& parameter, const QString& column, int keys) {
  QString body = QStringLiteral("CREATE PROCEDURE %1 (%2 INTEGER, KEY_IDX INTEGER, MAGIC_AA INTEGER)\nAS\n")
                     .arg(name, parameter);
  body += keyVariables(keys);
  body += QStringLiteral("DECLARE VARIABLE OLD_KEY INTEGER;\nBEGIN\n");
  body += readKeys(keys, column, parameter);
  body += QStringLiteral("  OLD_KEY = CASE KEY_IDX");
  for (int k = 1; k <= keys; ++k) body += QStringLiteral(" WHEN %1 THEN K%1").arg(k);
  body += QStringLiteral(" ELSE NULL END;\n");
  body += QStringLiteral(
      "  IF (OLD_KEY IS NOT NULL) THEN\n"
      "  BEGIN\n"
      "    IF (MAGIC_AA = 0) THEN\n"
      "    BEGIN\n"
      "      IF (OLD_KEY <> 0) THEN DELETE FROM ARRIVAL_SI_KEYS WHERE MAGIC_AA = :OLD_KEY;\n"
      "    END\n"
      "    ELSE\n"
      "      UPDATE ARRIVAL_SI_KEYS SET MAGIC_AA = :MAGIC_AA WHERE MAGIC_AA = :OLD_KEY;\n"
      "  END\n"
      "END");
  return body;
}

}  // namespace

QString delSiKeysProcedure(int keys) {
  return delKeys(QStringLiteral("DEL_SI_KEYS"), QStringLiteral("ARRIVAL_CUST_AA"), QStringLiteral("AA"), keys);
}

QString delPmsSiKeysProcedure(int keys) {
  return delKeys(QStringLiteral("DEL_PMS_SI_KEYS"), QStringLiteral("ARRIVAL_PMS_AA"), QStringLiteral("PMS_AA"), keys);
}

QString delGroupSiKeysProcedure() {
  return QStringLiteral(
      "CREATE PROCEDURE DEL_GROUP_SI_KEYS (ARRIVAL_GROUP_AA INTEGER)\n"
      "AS\n"
      "DECLARE VARIABLE CUST_AA INTEGER;\n"
      "BEGIN\n"
      "  FOR SELECT AA FROM ARRIVAL_CUSTS WHERE GROUP_AA = :ARRIVAL_GROUP_AA INTO :CUST_AA DO\n"
      "    EXECUTE PROCEDURE DEL_SI_KEYS(:CUST_AA);\n"
      "END");
}

QString updateSiKeyProcedure(int keys) {
  return updateKey(QStringLiteral("UPDATE_SI_KEY"), QStringLiteral("ARRIVAL_CUST_AA"), QStringLiteral("AA"), keys);
}

QString updatePmsSiKeyProcedure(int keys) {
  return updateKey(QStringLiteral("UPDATE_PMS_SI_KEY"), QStringLiteral("ARRIVAL_PMS_AA"), QStringLiteral("PMS_AA"),
                   keys);
}

QString acctUpdInsProcedure() {
  return QStringLiteral(
      "CREATE PROCEDURE ACCT_UPD_INS (S_STR VARCHAR(16) CHARACTER SET WIN1253, ROOM_AA INTEGER, "
      "B_IN BIGINT, B_OUT BIGINT)\n"
      "AS\n"
      "BEGIN\n"
      "  UPDATE ACCT_NET SET BYTES_IN = :B_IN, BYTES_OUT = :B_OUT, DT_END = 'NOW'\n"
      "    WHERE SESSION = :S_STR AND AA = :ROOM_AA;\n"
      "  IF (ROW_COUNT = 0 AND ROOM_AA IS NOT NULL) THEN\n"
      "    INSERT INTO ACCT_NET (SESSION, AA, BYTES_IN, BYTES_OUT) VALUES (:S_STR, :ROOM_AA, :B_IN, :B_OUT);\n"
      "  SUSPEND;\n"
      "END");
}

}  // namespace zento
