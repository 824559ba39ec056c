/*
 * Turns a history filter into the select of a dataset and computes two display columns for its
 * rows. Set_Filter closes the set and stores the new statement, but opening it is left to the
 * caller. Each opening puts the column titles on again in the language last given, and closing
 * drops the remembered count. The handlers capture the object itself, so the destructor has to
 * take them off before its own members go.
 */
#include "workstation/models/log_history_set.h"

#include "database/data_set_field.h"
#include "database/log_history.h"
#include "workstation/log_panel_logic.h"

namespace zento::ws {

namespace {

// The columns R_Grid1 shows, in order, with their titles.
struct TShown_Column {
  const char* Field;
  const char* Title;  // a text of Log_Panel_Text
  int Width;
};
// The order here becomes the order in the grid, since Set_Titles numbers the fields as it walks
// this table.
constexpr TShown_Column Shown_Columns[] = {
    {"D", "Day", 10}, {"T", "Time", 8}, {"GEG_STR", "Event", 24}, {"ROOM_NAME", "Room_Or_Device", 20},
    {"DATA", "Remarks", 40},
};

}  // namespace

TLog_History_Set::TLog_History_Set(FbAttachment& attachment, FbTransaction& transaction, QObject* parent)
    : TQueryDataSet(attachment, transaction, QStringLiteral("dm1.Q1"), parent) {
  AddField(QStringLiteral("GEG_STR"), TFieldType::ftString, 50, TFieldKind::fkCalculated);
  AddField(QStringLiteral("ROOM_NAME"), TFieldType::ftString, 60, TFieldKind::fkCalculated);
  OnCalcFields = [this](TDataSet& data_set) { Calc_Fields(data_set); };
  AfterOpen = [this](TDataSet&) { Set_Titles(language_); };
  AfterClose = [this](TDataSet&) { count_ = -1; };
}

TLog_History_Set::~TLog_History_Set() {
  // Closed while this part still exists: the base's close would call back into it.
  AfterClose = nullptr;
  OnCalcFields = nullptr;
  Close();
}

// Closing comes first, so that AfterClose forgets the old filter's count before filter_ changes.
// An empty statement gives false.
bool TLog_History_Set::Set_Filter(const TLog_Filter& filter, int data_column) {
  Close();
  filter_ = filter;
  const TLog_Statement rows = Log_History_Rows(filter, data_column);
  SelectSQL = rows.Sql;
  Params = rows.Params;
  return !rows.Sql.isEmpty();
}

void TLog_History_Set::Set_Titles(int language) {
  language_ = language;
  // All fields are hidden first, so one outside the table stays hidden. The index grows only for a
  // field that was found: without T, GEG_STR would move up from index 2 to 1 and leave no gap.
  for (int i = 0; i < FieldCount(); ++i) Fields(i)->Visible = false;
  int index = 0;
  for (const TShown_Column& column : Shown_Columns) {
    TField* field = FindField(QString::fromLatin1(column.Field));
    if (!field) continue;
    field->Visible = true;
    field->DisplayLabel = Log_Panel_Text(column.Title, language_);
    field->SetDisplayWidth(column.Width);
    field->SetIndex(index++);
  }
}

// A closed set counts 0. A negative answer from Count is not remembered: the rows loaded so far
// are reported and the next call asks again.
int TLog_History_Set::RecordCount() {
  if (!Active()) return 0;
  if (!Count) return TQueryDataSet::RecordCount();
  if (count_ < 0) {
    const int64_t count = Count(filter_);
    if (count < 0) return Loaded_Record_Count();
    count_ = static_cast<int>(count);
  }
  return count_;
}

// Gives 0 alike for a closed or empty set, a first row that can't be fetched and a select without
// an AA field.
int32_t TLog_History_Set::First_AA() {
  if (!Active() || IsEmpty() || !Fetch_To(0)) return 0;
  const TRowReader reader(*this, 0);
  const TField* aa = FindField(QStringLiteral("AA"));
  return aa ? aa->AsInteger() : 0;
}

void TLog_History_Set::Calc_Fields(TDataSet& data_set) {
  const auto integer = [&data_set](const char* name) {
    const TField* field = data_set.FindField(QString::fromLatin1(name));
    return field ? field->AsInteger() : 0;
  };
  const auto text = [&data_set](const char* name) {
    const TField* field = data_set.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
  };
  if (TField* geg = data_set.FindField(QStringLiteral("GEG_STR"))) geg->SetAsString(Log_Event_Text(integer("GEGONOS")));
  if (TField* room = data_set.FindField(QStringLiteral("ROOM_NAME")))
    room->SetAsString(Log_Room_Text(integer("ROOM_AA"), integer("XPORT_TYPE"), text("CUSTOMER_NAME"),
                                    integer("DB_ROOM_NAME"), text("RLETTER")));
}

}  // namespace zento::ws
