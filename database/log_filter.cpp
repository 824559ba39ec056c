#include "database/log_filter.h"

#include <QStringList>

namespace zento {

namespace {

// Program start and stop: kept beside a room's events.
constexpr const char* Log_Program_Codes = "11,12";

FbValue Log_Day_Value(TDateTime day, bool archive, bool end_of_day) {
  const TDateTime date = Date_Of(day);
  if (archive) return FbValue::date(date);
  // The last millisecond of the day: events of its last second are kept.
  return FbValue::timestamp(end_of_day ? date + Encode_Time(23, 59, 59, 999) : date);
}

}  // namespace

TLog_Filter Build_Log_Filter(const TLog_Filter_Value& value) {
  TLog_Filter filter;
  if (value.From && value.Until && Date_Of(*value.From) > Date_Of(*value.Until)) {
    filter.From_After_Until = true;
    return filter;
  }
  const bool by_staff = value.Staff_Filter != Log_Staff_None;
  if (!by_staff && value.Codes.isEmpty()) return filter;

  QStringList parts;
  FbParams params;
  // The period.
  const QString column = value.Archive ? QStringLiteral("HMERA") : QStringLiteral("HMERA_ORA");
  if (value.From && value.Until) {
    parts << QStringLiteral("(%1 between ? and ?)").arg(column);
    params.push_back(Log_Day_Value(*value.From, value.Archive, false));
    params.push_back(Log_Day_Value(*value.Until, value.Archive, true));
  } else if (value.From) {
    parts << QStringLiteral("(%1 >= ?)").arg(column);
    params.push_back(Log_Day_Value(*value.From, value.Archive, false));
  } else if (value.Until) {
    parts << QStringLiteral("(%1 <= ?)").arg(column);
    params.push_back(Log_Day_Value(*value.Until, value.Archive, true));
  }
  // The categories, unless an employee is chosen.
  if (!by_staff) {
    if (value.Codes.size() == 1) {
      parts << QStringLiteral("(GEGONOS=?)");
    } else {
      QStringList marks;
      for (qsizetype i = 0; i < value.Codes.size(); ++i) marks << QStringLiteral("?");
      parts << QStringLiteral("(GEGONOS in (%1))").arg(marks.join(QLatin1Char(',')));
    }
    for (int code : value.Codes) params.push_back(FbValue::int32(code));
  }
  // The room, with the program's start and stop beside it.
  if (value.Room_AA > 0) {
    if (value.Program_Start_Stop && !by_staff)
      parts << QStringLiteral("( (ROOM_AA=?) or ((ROOM_AA=0) and (GEGONOS in (%1))) )")
                   .arg(QString::fromLatin1(Log_Program_Codes));
    else
      parts << QStringLiteral("(ROOM_AA=?)");
    params.push_back(FbValue::int32(value.Room_AA));
  }
  // The employee: the live view always has the column, an archive only when it says so.
  if (by_staff && (!value.Archive || value.Archive_Has_Staff_Id)) {
    if (value.Staff_Filter == Log_Staff_Master) {
      parts << QStringLiteral("(STAFF_ID= -1)");
    } else {
      parts << QStringLiteral("(STAFF_ID=?)");
      params.push_back(FbValue::int32(value.Staff_Filter));
    }
  }
  filter.Ok = true;
  filter.Where = parts.isEmpty() ? QStringLiteral("(0=0)") : parts.join(QStringLiteral(" and "));
  filter.Params = std::move(params);
  return filter;
}

TLog_Filter Build_Log_Period(std::optional<TDateTime> from, std::optional<TDateTime> until) {
  TLog_Filter filter;
  if (from && until && Date_Of(*from) > Date_Of(*until)) {
    filter.From_After_Until = true;
    return filter;
  }
  filter.Ok = true;
  filter.Where = QStringLiteral("(0=0)");
  if (from && until) {
    filter.Where = QStringLiteral("(HMERA_ORA between ? and ?)");
    filter.Params.push_back(Log_Day_Value(*from, false, false));
    filter.Params.push_back(Log_Day_Value(*until, false, true));
  } else if (from) {
    filter.Where = QStringLiteral("(HMERA_ORA >= ?)");
    filter.Params.push_back(Log_Day_Value(*from, false, false));
  } else if (until) {
    filter.Where = QStringLiteral("(HMERA_ORA <= ?)");
    filter.Params.push_back(Log_Day_Value(*until, false, true));
  }
  return filter;
}

QString Log_Filter_Debug_Text(const QString& statement, const FbParams& params) {
  QStringList values;
  for (const FbValue& param : params) values << param.toString();
  return values.isEmpty() ? statement : statement + QStringLiteral(" [") + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace zento
