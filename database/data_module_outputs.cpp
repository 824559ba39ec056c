// The outputs of rooms and automation controllers (IOS_SLAVE) and the rooms that the
// outputs of automation controllers serve (AUTO_REL). These statements run at once on
// the main connection, never through the SQL thread, so a change is in the table when
// the routine returns.

#include "database/data_module.h"
#include "database/column_values.h"

#include "core/outputs/auto_links.h"
#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_columns.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "database/query_data_set.h"
#include "platform/date_time.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zento {

namespace {

using OutputsGuard = std::lock_guard<std::recursive_mutex>;

// The outputs a call names: 0 all nine, 1..9 that one, anything else none.
std::vector<int> Chosen_Outputs(int output) {
  std::vector<int> outputs;
  if (output == 0)
    for (int n = 1; n <= IO_Count; ++n) outputs.push_back(n);
  else if (output >= 1 && output <= IO_Count)
    outputs.push_back(output);
  return outputs;
}

// Where the output columns sit in one result, found once for all its rows: a record's
// outputs are read column by column in the same order from every row, so the n-th column
// asked of a row is the n-th column asked of the first row (checked, and looked up by name
// when it is not).
class Output_Column_Places {
 public:
  int indexOf(const FbRow& row, size_t question, const char* column) {
    if (question < places_.size() && places_[question].first == column) return places_[question].second;
    const int index = row.indexOf(QString::fromLatin1(column));
    if (question == places_.size()) places_.emplace_back(column, index);
    return index;
  }

 private:
  std::vector<std::pair<const char*, int>> places_;
};

// Reads one column of the current row into a field, when the table has the column (older
// schemas lack the later ones) and the row holds a value.
class Row_Reader {
 public:
  Row_Reader(const FbRow& row, Output_Column_Places& places) : row_(row), places_(places) {}

  const FbValue* value(const char* column) const {
    const int index = places_.indexOf(row_, question_++, column);
    if (index < 0) return nullptr;
    const FbValue& value = row_.value(index);
    return value.isNull() ? nullptr : &value;
  }
  template <class Int>
  void integer(const char* column, Int& field) const {
    if (const FbValue* v = value(column)) field = static_cast<Int>(v->toInt64());
  }
  void flag(const char* column, bool& field) const {
    if (const FbValue* v = value(column)) field = v->toInt64() != 0;
  }
  void time(const char* column, TDateTime& field) const {
    if (const FbValue* v = value(column)) field = v->toDateTime();
  }

 private:
  const FbRow& row_;
  Output_Column_Places& places_;
  mutable size_t question_ = 0;
};

void Fill_Output(const Row_Reader& row, TIO_Channel& io) {
  For_Each_IO_Column([&](const char* column, TIO_Column_Kind kind, auto member) {
    auto& field = io.*member;
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, TDateTime>) {
      row.time(column, field);
    } else if constexpr (std::is_same_v<Field, bool>) {
      if (kind != TIO_Column_Kind::Flag_One) row.flag(column, field);
      else if (const FbValue* v = row.value(column)) field = v->toInt64() == 1;
    } else {
      row.integer(column, field);
    }
  });
  io.PRE_EXEC_MS = io.IO_PRE_EXEC * 1000;
}

// The output's values in the column order of the "update or insert" below.
FbParams Output_Params(int32_t aa, int n, const TIO_Channel& io) {
  FbParams params{FbValue::int32(aa), FbValue::int32(n)};
  For_Each_IO_Column([&](const char*, TIO_Column_Kind kind, auto member) {
    const auto& field = io.*member;
    switch (kind) {
      case TIO_Column_Kind::Flag:
      case TIO_Column_Kind::Flag_One: params.push_back(Flag_Value(field)); break;
      case TIO_Column_Kind::Int16: params.push_back(FbValue::int16(static_cast<int16_t>(field))); break;
      case TIO_Column_Kind::Int32: params.push_back(FbValue::int32(static_cast<int32_t>(field))); break;
      case TIO_Column_Kind::Time:
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, TDateTime>)
          params.push_back(FbValue::time(field));
        break;
    }
  });
  return params;
}


QString Make_Save_IO_SQL() {
  QStringList columns{QStringLiteral("ROOM_DB_AA"), QStringLiteral("IO_IDX")};
  For_Each_IO_Column([&](const char* column, TIO_Column_Kind, auto) { columns << QString::fromLatin1(column); });
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return QStringLiteral("update or insert into IOS_SLAVE (") + columns.join(QStringLiteral(", ")) +
         QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) +
         QStringLiteral(") matching (ROOM_DB_AA, IO_IDX)");
}

const QString Save_IO_SQL = Make_Save_IO_SQL();

}  // namespace

namespace {

// Output n (1..9) of the record from the current IOS_SLAVE row, as the room load sets it:
// a configured output starts off, and the timer of an automation controller's output of
// kind 2 or 7 does not apply. The caller holds the outputs' lock.
void Load_Output_Row(TRoom* room, int n, const Row_Reader& row, uint32_t start_tick) {
  TIO_Channel& io = room->IO[n - 1];
  Fill_Output(row, io);
  if (io.IO_KIND != IO_KIND_UNUSED) {
    io.IO_ON = false;
    if (room->XPORT_TYPE == XPORT_AUTOMATION && (io.IO_KIND == 2 || io.IO_KIND == 7)) io.IO_TIMER_EFFECTIVE = 0;
  }
  auto live = room->Lock_Live();
  live->IO_RUN[n - 1].RUN_TICK = start_tick;
  live->IO_RUN[n - 1].PRE_WAIT_TICK = start_tick;  // a prepayment cycle counts from the load
  live->IO_RUN[n - 1].PRE_WAIT_MS = io.IO_PRE_WAIT * 1000;
}

}  // namespace

bool Tdm1::Load_Room_IOs(TRoom* room, FbTransaction& transaction) {
  if (!room || !DB_INIT) return false;
  std::unique_ptr<TQueryDataSet> rows;
  if (!New_DataSet_On_Trans(transaction, rows)) return false;
  rows->SelectSQL = QStringLiteral("select * from IOS_SLAVE where ROOM_DB_AA = ? order by IO_IDX");
  rows->Params = {FbValue::int32(room->AA)};
  if (!rows->Open()) return false;
  const uint32_t start_tick = Get_Tick_Count();
  OutputsGuard outputs(Outputs_Lock());
  Output_Column_Places places;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const int n = rows->FieldValue(QStringLiteral("IO_IDX")).toInt();
    if (n >= 1 && n <= IO_Count) Load_Output_Row(room, n, Row_Reader(rows->Row(), places), start_tick);
  }
  return true;
}

bool Tdm1::Load_All_Room_IOs(FbTransaction& transaction) {
  if (!DB_INIT) return false;
  std::unique_ptr<TQueryDataSet> rows;
  if (!New_DataSet_On_Trans(transaction, rows)) return false;
  // In the table's own order: each row names its room and output, and the key admits one
  // row of each, so no sort is needed.
  rows->SelectSQL = QStringLiteral("select * from IOS_SLAVE");
  const uint32_t start_tick = Get_Tick_Count();
  const QString room_column = QStringLiteral("ROOM_DB_AA");
  const QString index_column = QStringLiteral("IO_IDX");
  OutputsGuard outputs(Outputs_Lock());
  TRoom* room = nullptr;
  Output_Column_Places places;
  int room_at = -1;
  int index_at = -1;
  return rows->For_Each_Row([&](const FbRow& row) {
    if (room_at < 0) {
      room_at = row.indexOf(room_column);
      index_at = row.indexOf(index_column);
    }
    const int32_t aa = row.value(room_at).toInt();
    if (!room || room->AA != aa) room = Get_Room_By_AA(aa);
    const int n = row.value(index_at).toInt();
    // Rows of a deleted room are left alone.
    if (room && n >= 1 && n <= IO_Count) Load_Output_Row(room, n, Row_Reader(row, places), start_tick);
  });
}

void Tdm1::Save_Room_IOs(TRoom* device, int output) {
  if (!device || device->AA <= 0 || !DB_INIT) return;
  for (int n : Chosen_Outputs(output)) {
    FbParams params;
    {
      OutputsGuard outputs(Outputs_Lock());
      params = Output_Params(device->AA, n, device->IO[n - 1]);
    }
    QFind(Save_IO_SQL, params);
  }
}

void Tdm1::Save_Room_IO_On(TRoom* device, int output) {
  if (!device || device->AA <= 0 || !DB_INIT) return;
  std::lock_guard<std::recursive_mutex> lock(Main_Lock);
  for (int n : Chosen_Outputs(output))
    QFind(QStringLiteral("update IOS_SLAVE set IO_ON = ? where (ROOM_DB_AA = ?) and (IO_IDX = ?)"),
          {FbValue::int16(device->IO[n - 1].IO_ON ? 1 : 0), FbValue::int32(device->AA), FbValue::int32(n)});
}

void Tdm1::Load_Auto_Rel() {
  std::lock_guard<std::recursive_mutex> lock(Main_Lock);
  std::unique_ptr<TQueryDataSet> rows;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_DataSet_And_Trans(rows, transaction)) return;
  rows->SelectSQL = QStringLiteral("select A_AA, ROOM_DB_AA, WHICH_IO from AUTO_REL where A_AA = ?");
  const QList<TRoom*> devices = Devices_List.RawList();
  for (TRoom* controller : devices) {
    if (!controller || controller->XPORT_TYPE != XPORT_AUTOMATION) continue;
    rows->Params = {FbValue::int32(controller->AA)};
    if (!rows->Open()) continue;
    for (rows->First(); !rows->Eof(); rows->Next()) {
      {
        OutputsGuard outputs(Outputs_Lock());
        New_IO_Links(controller);
      }
      const int which_io = rows->FieldValue(QStringLiteral("WHICH_IO")).toInt();
      TRoom* room = Get_Room_By_AA(rows->FieldValue(QStringLiteral("ROOM_DB_AA")).toInt());
      if (room && which_io >= 1 && which_io <= IO_Count) Add_IO_Link(controller, which_io, room);
    }
    rows->Close();
  }
  rows.reset();
  if (transaction->isActive()) transaction->commit();  // not started when nothing was read
}

bool Tdm1::Save_Auto_Rel(TRoom* controller) {
  if (!controller || controller->AA <= 0 || !DB_INIT) return false;
  // The rows to write, taken from the output lists while they cannot change. A room
  // listed twice on one output, or not saved yet, has no row of its own.
  std::vector<std::tuple<int32_t, int>> links;
  {
    OutputsGuard outputs(Outputs_Lock());
    QSet<QPair<int32_t, int>> seen;
    if (controller->IO_LINKS)
      for (int n = 1; n <= IO_Count; ++n)
        for (const TRoom* room : (*controller->IO_LINKS)[n - 1])
          if (room && room->AA > 0 && !seen.contains({room->AA, n})) {
            seen.insert({room->AA, n});
            links.emplace_back(room->AA, n);
          }
  }
  std::lock_guard<std::recursive_mutex> lock(Main_Lock);
  Prepare_Exec_In_Trans();
  bool ok = Exec_In_Trans(QStringLiteral("delete from AUTO_REL where A_AA = ?"), {FbValue::int32(controller->AA)}, true);
  for (const auto& [room_aa, n] : links) {
    if (!ok) break;
    ok = Exec_In_Trans(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (?, ?, ?)"),
                       {FbValue::int32(controller->AA), FbValue::int32(room_aa), FbValue::int16(static_cast<int16_t>(n))},
                       true);
  }
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

void Tdm1::Delete_Auto_Rel_Row(int32_t controller_aa, int32_t room_aa, int which_io) {
  QFind(QStringLiteral("delete from AUTO_REL where A_AA = ? and ROOM_DB_AA = ? and WHICH_IO = ?"),
        {FbValue::int32(controller_aa), FbValue::int32(room_aa), FbValue::int32(which_io)});
}

void Tdm1::Delete_Auto_Rel_Rows(int32_t controller_aa) {
  QFind(QStringLiteral("delete from AUTO_REL where A_AA = ?"), {FbValue::int32(controller_aa)});
}

// The names of outputs and the captions of the automation grid's columns; an empty text
// is kept as null, as the loaders read it back.
void Tdm1::Save_IO_Name_Row(int32_t room_aa, int32_t io_idx, const QString& name) {
  QFind(QStringLiteral("update or insert into IO_NAMES (ROOM_DB_AA, IO_IDX, NAME) values (?, ?, ?) "
                       "matching (ROOM_DB_AA, IO_IDX)"),
        {room_aa, io_idx, Text_Or_Null(name)});
}

void Tdm1::Delete_IO_Name_Row(int32_t room_aa, int32_t io_idx) {
  QFind(QStringLiteral("delete from IO_NAMES where (ROOM_DB_AA = ?) and (IO_IDX = ?)"), {room_aa, io_idx});
}

void Tdm1::Insert_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1, const QString& line2) {
  QFind(QStringLiteral("insert into AUTO_COL_NAMES (ROOM_DB_AA, COL_IDX, LINE1, LINE2) values (?, ?, ?, ?)"),
        {controller_aa, column, Text_Or_Null(line1), Text_Or_Null(line2)});
}

void Tdm1::Update_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1, const QString& line2) {
  QFind(QStringLiteral("update AUTO_COL_NAMES set LINE1 = ?, LINE2 = ? where (ROOM_DB_AA = ?) and (COL_IDX = ?)"),
        {Text_Or_Null(line1), Text_Or_Null(line2), controller_aa, column});
}

void Tdm1::Delete_Auto_Col_Names_Row(int32_t controller_aa, int column) {
  QFind(QStringLiteral("delete from AUTO_COL_NAMES where (ROOM_DB_AA = ?) and (COL_IDX = ?)"), {controller_aa, column});
}

}  // namespace zento
