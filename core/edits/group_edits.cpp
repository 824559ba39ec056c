#include "core/edits/group_edits.h"

#include <cmath>

#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/settings.h"

namespace zento {

namespace {

// Whole days, as the date fields hold them, and the time of day.
double Arrival_Day(double date) { return std::floor(date); }
double Arrival_Time(double time) { return time - std::floor(time); }

bool Group_Data_Valid(const TArrival_Group_Edit& g) {
  if (g.ONOMA.isEmpty() || g.HMERA_IN == 0 || g.HMERA_OUT == 0) return false;
  if (Arrival_Day(g.HMERA_IN) > Arrival_Day(g.HMERA_OUT)) return false;
  return Arrival_Day(g.HMERA_IN) != Arrival_Day(g.HMERA_OUT) || Arrival_Time(g.ORA_IN) <= Arrival_Time(g.ORA_OUT);
}

int Arrival_Right(TArrival_Action action) {
  switch (action) {
    case TArrival_Action::Add: return RIGHT_GROUP_ADD;
    case TArrival_Action::Change: return RIGHT_GROUP_CHANGE;
    case TArrival_Action::Delete: return RIGHT_GROUP_DELETE;
  }
  return RIGHT_GROUP_CHANGE;
}

TArrival_Edit_Result Arrival_Result(TArrival_Status status, int32_t aa) {
  TArrival_Edit_Result result;
  result.Status = status;
  result.AA = aa;
  switch (status) {
    case TArrival_Status::Added:
    case TArrival_Status::Changed:
    case TArrival_Status::Deleted: result.Outcome = TEdit_Outcome::Applied; break;
    case TArrival_Status::None: result.Outcome = TEdit_Outcome::Not_Found; break;
    case TArrival_Status::Bad_Data:
    case TArrival_Status::Failed: result.Outcome = TEdit_Outcome::Rejected; break;
  }
  return result;
}

TArrival_Edit_Result Arrival_Refused(TArrival_Action action) {
  TArrival_Edit_Result result;
  result.Outcome = TEdit_Outcome::Refused;
  result.Why = QStringLiteral("the operator lacks right ") + QString::number(Arrival_Right(action));
  return result;
}

}  // namespace

TArrival_Edit_Result Apply_Group_Edit(const TArrival_Group_Edit& edit, const TEdit_Caller& caller) {
  if (!caller.May(Arrival_Right(edit.Action))) return Arrival_Refused(edit.Action);
  TDataModuleService* data = Data_Module();
  if (data == nullptr) return {};
  // The stored group decides whether the PMS owns it, whatever the edit says.
  bool stored_auto_pms = false;
  const bool stored = edit.AA > 0 && data->Read_Group_Auto_PMS(edit.AA, stored_auto_pms);
  const bool auto_pms = edit.IS_AUTO_PMS || stored_auto_pms;
  switch (edit.Action) {
    case TArrival_Action::Add: {
      if (!Group_Data_Valid(edit)) return Arrival_Result(TArrival_Status::Bad_Data, edit.AA);
      const int32_t aa = data->Insert_Arrival_Group(edit.ONOMA, Arrival_Day(edit.HMERA_IN), Arrival_Time(edit.ORA_IN),
                                                    Arrival_Day(edit.HMERA_OUT), Arrival_Time(edit.ORA_OUT));
      return aa > 0 ? Arrival_Result(TArrival_Status::Added, aa) : Arrival_Result(TArrival_Status::Failed, edit.AA);
    }
    case TArrival_Action::Change:
      if (!Group_Data_Valid(edit) || edit.AA <= 0 || auto_pms) return Arrival_Result(TArrival_Status::Bad_Data, edit.AA);
      if (!data->Update_Arrival_Group(edit.AA, edit.ONOMA, Arrival_Day(edit.HMERA_IN), Arrival_Time(edit.ORA_IN),
                                      Arrival_Day(edit.HMERA_OUT), Arrival_Time(edit.ORA_OUT)))
        return Arrival_Result(TArrival_Status::Failed, edit.AA);
      return Arrival_Result(TArrival_Status::Changed, edit.AA);
    case TArrival_Action::Delete: {
      if (edit.AA <= 0 || !stored) return {};
      if (auto_pms && Settings.PROT_SYNC && Settings.PROT_LOCK) {
        TArrival_Edit_Result kept;
        kept.Why = QStringLiteral("a group of the PMS is not deleted while the PMS keeps the groups");
        return kept;
      }
      const TDateTime old_group_day = auto_pms && edit.HMERA_IN != 0 ? Arrival_Day(edit.HMERA_IN) : 0;
      if (!data->Delete_Arrival_Group(edit.AA, old_group_day)) return {};
      return Arrival_Result(TArrival_Status::Deleted, edit.AA);
    }
  }
  return {};
}

TArrival_Edit_Result Apply_Cust_Edit(const TArrival_Cust_Edit& edit, const TEdit_Caller& caller) {
  if (!caller.May(Arrival_Right(edit.Action))) return Arrival_Refused(edit.Action);
  TDataModuleService* data = Data_Module();
  if (data == nullptr) return {};
  const bool data_valid =
      !edit.ONOMA.isEmpty() && edit.GROUP_AA > 0 && edit.PMS_AA == 0 && edit.HMERA_IN != 0 && edit.HMERA_OUT != 0;
  const int32_t atoma = edit.ATOMA < 1 ? 1 : edit.ATOMA;
  const int32_t room_aa = edit.ROOM_AA < 0 ? 0 : edit.ROOM_AA;
  switch (edit.Action) {
    case TArrival_Action::Add: {
      bool auto_pms = false;
      if (!data_valid || !data->Read_Group_Auto_PMS(edit.GROUP_AA, auto_pms) || auto_pms)
        return Arrival_Result(TArrival_Status::Bad_Data, edit.AA);
      const int32_t aa = data->Insert_Arrival_Cust(edit.GROUP_AA, edit.ONOMA, atoma, Arrival_Day(edit.HMERA_IN),
                                                   Arrival_Day(edit.HMERA_OUT), room_aa, caller.Computer_Name);
      return aa > 0 ? Arrival_Result(TArrival_Status::Added, aa) : Arrival_Result(TArrival_Status::Failed, edit.AA);
    }
    case TArrival_Action::Change:
      if (!data_valid || edit.AA <= 0 || Arrival_Day(edit.HMERA_IN) > Arrival_Day(edit.HMERA_OUT))
        return Arrival_Result(TArrival_Status::Bad_Data, edit.AA);
      if (!data->Update_Arrival_Cust(edit.AA, edit.GROUP_AA, edit.ONOMA, atoma, Arrival_Day(edit.HMERA_IN),
                                     Arrival_Day(edit.HMERA_OUT), room_aa))
        return Arrival_Result(TArrival_Status::Failed, edit.AA);
      return Arrival_Result(TArrival_Status::Changed, edit.AA);
    case TArrival_Action::Delete:
      if (edit.AA <= 0 || edit.GROUP_AA <= 0) return {};
      Arrival_List().Delete_Arrival_Cust(edit.AA, edit.GROUP_AA, true);
      return Arrival_Result(TArrival_Status::Deleted, edit.AA);
  }
  return {};
}

}  // namespace zento
