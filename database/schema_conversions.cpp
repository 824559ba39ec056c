#include "database/schema_conversions.h"
#include "database/column_values.h"

#include "database/schema_step_context.h"
#include "database/schema_upgrade.h"
#include "platform/date_time.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zento {

namespace {

using Result = SchemaRoutineResult;

Result outcome(bool ok) { return ok ? Result::RunStatements : Result::Failed; }

// Rows counted for a progress window; -1 when the count failed.
int countRows(SchemaStepContext& context, const QString& table) {
  FbRow row;
  if (!context.firstRow(QStringLiteral("select count(*) from ") + table, {}, row)) return -1;
  return row.value(0).toInt();
}

// Opens the progress window for `range` rows and closes it whatever happens after.
class ProgressWindow {
 public:
  ProgressWindow(const SchemaUpgradeObserver& observer, const QString& text, int range) : observer_(observer) {
    if (observer_.progressStarted) observer_.progressStarted(text, QStringLiteral("Περιμένετε..."), range);
  }
  ~ProgressWindow() {
    if (observer_.progressEnded) observer_.progressEnded();
  }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  void step() const {
    if (observer_.progressStep) observer_.progressStep();
  }

 private:
  const SchemaUpgradeObserver& observer_;
};

// Text of a memo for a 100-character column: null when empty.
FbValue logText(const FbValue& memo) { return Text_Or_Null(memo.toString().left(100)); }

}  // namespace

int32_t repackedIoEffectives(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  const uint32_t packed = (v & 0x3u) | ((v & 0xC0u) >> 3) | (v & 0x300u) | ((v & 0xC000u) >> 3) |
                          (v & 0x30000u) | ((v & 0xC00000u) >> 3);
  return static_cast<int32_t>(packed);
}

PackedOutputFields unpackOutputFields(int output, int32_t magKinds, int32_t ameaKinds, int32_t multiKinds,
                                      int32_t effectives) {
  const int i = output - 1;
  const auto bits = [](int32_t word, int shift, uint32_t mask) {
    return static_cast<int>((static_cast<uint32_t>(word) >> shift) & mask);
  };
  PackedOutputFields fields;
  fields.magKind = bits(magKinds, 4 * i, 0xF);
  fields.asteriskFlag = bits(magKinds, 12 + i, 0x1);
  fields.ameaFlag = bits(ameaKinds, 5 * i, 0x1F);
  fields.multiFlag = bits(multiKinds, 10 * i, 0x3FF);
  fields.thermoEffective = bits(effectives, 8 * i, 0x7);
  fields.timerEffective = bits(effectives, 8 * i + 3, 0x3);
  return fields;
}

SchemaRoutineResult convertAutomationDevices(SchemaStepContext& context) {
  std::vector<FbRow> devices;
  const bool read = context.forEachRow(
      QStringLiteral("select AA, IO1_KIND, IO2_KIND, IO3_KIND, IO1_THERMO_KIND, IO2_THERMO_KIND, "
                     "IO3_THERMO_KIND, IO_MAG_KINDS from ROOMS where XPORT_TYPE = 2"),
      {}, [&](const FbRow& row) {
        devices.push_back(row);
        return true;
      });
  if (!read) return Result::Failed;
  for (const FbRow& device : devices) {
    FbParams values;
    for (int n = 1; n <= 3; ++n) {
      const FbValue& kind = device.value(n);
      values.push_back(!kind.isNull() && kind.toInt() == 3 ? FbValue(7) : kind);
    }
    int32_t magKinds = 0;
    for (int n = 1; n <= 3; ++n) {
      const FbValue& thermoKind = device.value(3 + n);
      if (!thermoKind.isNull() && thermoKind.toInt() > 1) {
        magKinds |= ((thermoKind.toInt() - 2) & 0xF) << (4 * (n - 1));
        values.push_back(FbValue(0));
      } else {
        values.push_back(thermoKind);
      }
    }
    values.push_back(FbValue(magKinds));
    values.push_back(device.value(0));
    if (!context.exec(QStringLiteral("update ROOMS set IO1_KIND = ?, IO2_KIND = ?, IO3_KIND = ?, "
                                     "IO1_THERMO_KIND = ?, IO2_THERMO_KIND = ?, IO3_THERMO_KIND = ?, "
                                     "IO_MAG_KINDS = ? where AA = ?"),
                      values))
      return Result::Failed;
  }
  return Result::RunStatements;
}

SchemaRoutineResult copyEventLog(SchemaStepContext& context) {
  const int count = countRows(context, QStringLiteral("LOG"));
  if (count < 0) return Result::Failed;
  const ProgressWindow progress(context.observer(), QStringLiteral("Μετατροπή δεδομένων1"), count);
  return outcome(context.forEachRow(
      QStringLiteral("select ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1 from LOG order by HMERA_ORA"), {},
      [&](const FbRow& row) {
        progress.step();
        return context.exec(QStringLiteral("insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1) "
                                           "values (?, ?, ?, ?, ?)"),
                            {row.value(0), row.value(1), row.value(2), logText(row.value(3)), logText(row.value(4))});
      }));
}

SchemaRoutineResult repackIoEffectivesOfRooms(SchemaStepContext& context) {
  const int count = countRows(context, QStringLiteral("ROOMS"));
  if (count < 0) return Result::Failed;
  if (count < 1) return Result::RunStatements;
  const ProgressWindow progress(context.observer(), QStringLiteral("Μετατροπή δεδομένων2"), count);
  std::vector<std::pair<FbValue, int32_t>> rooms;
  if (!context.forEachRow(QStringLiteral("select AA, IO_EFFECTIVES from ROOMS"), {}, [&](const FbRow& row) {
        rooms.emplace_back(row.value(0), row.value(1).toInt());
        return true;
      }))
    return Result::Failed;
  for (const auto& [aa, effectives] : rooms) {
    progress.step();
    if (!context.exec(QStringLiteral("update ROOMS set IO_EFFECTIVES = ? where AA = ?"),
                      {FbValue(repackedIoEffectives(effectives)), aa}))
      return Result::Failed;
  }
  return Result::RunStatements;
}

SchemaRoutineResult setStaffAccessValidity(SchemaStepContext& context) {
  return outcome(context.exec(QStringLiteral("update STAFF set ACCESS_VALID_TILL = ? where ACCESS_VALID_TILL is null"),
                              {FbValue::date(Date() + 360)}));
}

SchemaRoutineResult Migrate_PMS_Guests(SchemaStepContext& context) {
  if (!context.exec(QStringLiteral("delete from PMS_CUSTS P1 where not exists "
                                   "(select * from ROOMS P2 where P2.AA = P1.ROOM_AA)")) ||
      !context.exec(QStringLiteral("delete from PMS_CUSTS P1 where exists "
                                   "(select * from ROOMS P2 where (P2.AA = P1.ROOM_AA) and (P1.PMS_AA = 0))")))
    return Result::Failed;
  std::vector<FbRow> letRooms;
  if (!context.forEachRow(QStringLiteral("select AA, PMS_AA, CUSTOMER_NAME, HMERA_RENTED, HMERA_TO_FREE from ROOMS "
                                         "where (IS_RENTED = 1) and (PMS_AA > 0)"),
                          {}, [&](const FbRow& row) {
                            letRooms.push_back(row);
                            return true;
                          }))
    return Result::Failed;
  for (const FbRow& room : letRooms) {
    const FbValue aa = room.value(0);
    const FbValue pmsAa = room.value(1);
    FbRow known;
    if (!context.firstRow(QStringLiteral("select first 1 PMS_AA from PMS_CUSTS where PMS_AA = ?"), {pmsAa}, known))
      return Result::Failed;
    if (!known.isEmpty()) continue;
    FbRow sharer;
    if (!context.firstRow(QStringLiteral("select first 1 SHARE_GAA from PMS_CUSTS where ROOM_AA = ?"), {aa}, sharer))
      return Result::Failed;
    const int shareGroup = sharer.isEmpty() ? 0 : std::max(sharer.value(0).toInt(), 0);
    if (!context.exec(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA, HMERA_RENTED, HMERA_TO_FREE, "
                                     "SHARE_GAA) values (?, ?, ?, ?, ?, ?)"),
                      {pmsAa, room.value(2).isNull() ? FbValue::null() : FbValue(room.value(2).toString().left(30)),
                       aa, room.value(3), room.value(4), FbValue(shareGroup)}) ||
        !context.exec(QStringLiteral("update ROOMS set PMS_AA = 0 where AA = ?"), {aa}))
      return Result::Failed;
  }
  return Result::RunStatements;
}

SchemaRoutineResult Migrate_Room_IOs(SchemaStepContext& context) {
  // The per-output columns of ROOMS, in the order of the IOS_SLAVE columns they fill.
  const QStringList perOutput = {
      QStringLiteral("KIND"),         QStringLiteral("OPEN_AT"),        QStringLiteral("CLOSE_AT"),
      QStringLiteral("OPEN_MINUTES"), QStringLiteral("THERMO_LIMIT"),   QStringLiteral("THERMO_KIND"),
      QStringLiteral("PREPAY_ACTIVE"), QStringLiteral("KEY_KIND"),      QStringLiteral("KEY_DELAY"),
      QStringLiteral("STOP_BY_BALKON"), QStringLiteral("STOP_BY_DOOR"), QStringLiteral("PRE_WAIT"),
      QStringLiteral("PRE_EXEC"),     QStringLiteral("PRE_OPEN_AT"),    QStringLiteral("PRE_CLOSE_AT")};
  QStringList selected{QStringLiteral("AA")};
  for (int n = 1; n <= 3; ++n)
    for (const QString& column : perOutput) selected << QStringLiteral("IO%1_%2").arg(n).arg(column);
  selected << QStringLiteral("IO_MAG_KINDS") << QStringLiteral("IO_AMEA_KINDS") << QStringLiteral("IO_MULTI_KINDS")
           << QStringLiteral("IO_EFFECTIVES");
  QStringList inserted{QStringLiteral("ROOM_DB_AA"), QStringLiteral("IO_IDX")};
  for (const QString& column : perOutput) inserted << QStringLiteral("IO_") + column;
  inserted << QStringLiteral("IO_MAG_KIND") << QStringLiteral("IO_ASTERISK_FLAG") << QStringLiteral("IO_AMEA_FLAG")
           << QStringLiteral("IO_MULTI_FLAG") << QStringLiteral("IO_TIMER_EFFECTIVE")
           << QStringLiteral("IO_THERMO_EFFECTIVE");
  const QString insert = QStringLiteral("insert into IOS_SLAVE (%1) values (%2)")
                             .arg(inserted.join(QStringLiteral(", ")),
                                  QStringList(inserted.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
  const int words = 1 + 3 * static_cast<int>(perOutput.size());

  if (!context.exec(QStringLiteral("delete from IOS_SLAVE"))) return Result::Failed;
  return outcome(context.forEachRow(
      QStringLiteral("select %1 from ROOMS").arg(selected.join(QStringLiteral(", "))), {}, [&](const FbRow& room) {
        for (int n = 1; n <= 3; ++n) {
          FbParams values{room.value(0), FbValue(n)};
          for (int c = 0; c < perOutput.size(); ++c)
            values.push_back(room.value(1 + (n - 1) * static_cast<int>(perOutput.size()) + c));
          const PackedOutputFields fields =
              unpackOutputFields(n, room.value(words).toInt(), room.value(words + 1).toInt(),
                                 room.value(words + 2).toInt(), room.value(words + 3).toInt());
          values.insert(values.end(), {FbValue(fields.magKind), FbValue(fields.asteriskFlag), FbValue(fields.ameaFlag),
                                       FbValue(fields.multiFlag), FbValue(fields.timerEffective),
                                       FbValue(fields.thermoEffective)});
          if (!context.exec(insert, values)) return false;
        }
        return true;
      }));
}

SchemaRoutineResult Migrate_IO_On(SchemaStepContext& context) {
  static constexpr int Fac1_Bit_Of_Output[] = {19, 16, 20};
  std::vector<std::pair<FbValue, uint32_t>> rooms;
  if (!context.forEachRow(QStringLiteral("select AA, FAC1 from ROOMS"), {}, [&](const FbRow& row) {
        rooms.emplace_back(row.value(0), static_cast<uint32_t>(row.value(1).toInt()));
        return true;
      }))
    return Result::Failed;
  for (const auto& [aa, fac1] : rooms) {
    for (int n = 1; n <= 3; ++n) {
      const int on = static_cast<int>((fac1 >> Fac1_Bit_Of_Output[n - 1]) & 1u);
      if (!context.exec(QStringLiteral("update IOS_SLAVE set IO_ON = ? where (ROOM_DB_AA = ?) and (IO_IDX = ?)"),
                        {FbValue(on), aa, FbValue(n)}))
        return Result::Failed;
    }
  }
  return Result::RunStatements;
}

SchemaRoutineResult checkOldLogIndex(SchemaStepContext& context) {
  FbRow index;
  if (!context.firstRow(QStringLiteral("select first 1 RDB$INDEX_NAME from RDB$INDICES "
                                       "where RDB$RELATION_NAME = 'NEW_LOG' "
                                       "and coalesce(RDB$UNIQUE_FLAG, 0) = 0 "
                                       "and RDB$FOREIGN_KEY is null "
                                       "and RDB$INDEX_NAME = 'IDX_NEW_LOG_HMERAS'"),
                        {}, index))
    return Result::Failed;
  return index.isEmpty() ? Result::SkipStatements : Result::RunStatements;
}

}  // namespace zento
