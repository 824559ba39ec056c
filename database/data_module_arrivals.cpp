// The arriving groups and their customers as the workstations receive them, and what the
// server reports of the open database.

#include <QRegularExpression>

#include "database/data_module.h"
#include "database/read_rows.h"

namespace zento {

std::vector<TArrival_Group_Row> Tdm1::Read_Arrival_Groups() {
  std::vector<TArrival_Group_Row> groups;
  if (!DB_INIT) return groups;
  Read_Rows(*this,
            QStringLiteral("select AA, HMERA_IN, HMERA_OUT, ONOMA, ORA_IN, ORA_OUT, IS_AUTO_PMS "
                           "from ARRIVAL_GROUPS where AA > 0 order by AA"),
            [&groups](TQueryDataSet& rows) {
              TArrival_Group_Row g;
              g.AA = rows.FieldValue(QStringLiteral("AA")).toInt();
              g.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              g.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              g.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString().left(35);
              g.ORA_IN = rows.FieldValue(QStringLiteral("ORA_IN")).toDateTime();
              g.ORA_OUT = rows.FieldValue(QStringLiteral("ORA_OUT")).toDateTime();
              g.IS_AUTO_PMS = rows.FieldValue(QStringLiteral("IS_AUTO_PMS")).toInt() != 0;
              groups.push_back(g);
            });
  return groups;
}

std::vector<TArrival_Cust_Row> Tdm1::Read_Arrival_Custs(int32_t group_aa) {
  std::vector<TArrival_Cust_Row> custs;
  if (!DB_INIT) return custs;
  QStringList keys;
  for (int n = 1; n <= 7; ++n) keys << QStringLiteral("KEY%1, BYTES_KEY%1_D17D20").arg(n);
  Read_Rows(*this,
            QStringLiteral("select AA, GROUP_AA, ONOMA, ATOMA, PMS_AA, HMERA_IN, HMERA_OUT, ROOM_AA, IS_SHARE, "
                           "ON_HOLD, ") +
                keys.join(QStringLiteral(", ")) + QStringLiteral(" from ARRIVAL_CUSTS where GROUP_AA = ? order by AA"),
            {FbValue(group_aa)}, [&custs](TQueryDataSet& rows) {
              TArrival_Cust_Row c;
              c.AA = rows.FieldValue(QStringLiteral("AA")).toInt();
              c.GROUP_AA = rows.FieldValue(QStringLiteral("GROUP_AA")).toInt();
              c.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString().left(30);
              c.ATOMA = rows.FieldValue(QStringLiteral("ATOMA")).toInt();
              c.PMS_AA = rows.FieldValue(QStringLiteral("PMS_AA")).toInt();
              c.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              c.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              c.ROOM_AA = rows.FieldValue(QStringLiteral("ROOM_AA")).toInt();
              c.IS_SHARE = rows.FieldValue(QStringLiteral("IS_SHARE")).toInt() != 0;
              c.ON_HOLD = rows.FieldValue(QStringLiteral("ON_HOLD")).toInt() != 0;
              for (int n = 1; n <= 7; ++n) {
                c.KEYS[n - 1] = rows.FieldValue(QStringLiteral("KEY%1").arg(n)).toInt();
                c.BYTES_KEY_D17D20[n - 1] = rows.FieldValue(QStringLiteral("BYTES_KEY%1_D17D20").arg(n)).toInt();
              }
              custs.push_back(c);
            });
  return custs;
}

bool Tdm1::Read_Server_Info(QString& database_path, QString& version) {
  QString text;
  if (!DB_INIT || !database1_.serverInfo(database_path, text)) return false;
  // "LI-V3.0.11.33703 Firebird 3.0": the four numbers after the platform and the "V".
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)")).match(text);
  QStringList groups;
  for (int i = 1; i <= 4; ++i)
    groups << QStringLiteral("%1").arg(m.hasMatch() ? m.captured(i).toUInt() : 0u, 4, 16, QLatin1Char('0')).toUpper();
  version = groups.join(u':');
  return true;
}

}  // namespace zento
