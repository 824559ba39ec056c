/*
 * Holds the rules of the interface editor as plain functions over values and records, with no
 * widgets involved. The form reads its boxes into TFC_Client_Values, passes them to
 * FC_Client_Check, and only when that returns None lets FC_Client_Store write them into a copy of
 * the record, which FC_Client_Unchanged then compares with the baseline.
 */
#include "pms/windows/form_fc_client1_logic.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>

namespace zento {

fc_cl_data_rec FC_New_Client_Record() {
  fc_cl_data_rec rec;
  rec.AA = -1;
  rec.PORT = 0;
  rec.IS_ACTIVE = false;
  rec.DR_REC_PER_SEC = 1;
  rec.DONT_ReDO = true;
  return rec;
}

// Double quotes keep a path with blanks together: "/opt/my app/run" -x gives the words /opt/my
// app/run and -x, and only the first is tested. A directory fails isFile even when its execute bit
// is set.
bool FC_Exec_Program_Ok(const QString& re_exec) {
  // The link runs the template split the same way (Tfc_srv_Client_obj::Exec_Command).
  const QStringList words = QProcess::splitCommand(re_exec);
  if (words.isEmpty()) return false;
  const QFileInfo program(words.first());
  return program.isAbsolute() && program.isFile() && program.isExecutable();
}

TFC_Client_Values FC_Client_Values_Of(const fc_cl_data_rec& rec) {
  // The values are matched by position, so this order must follow the member order of
  // TFC_Client_Values.
  return {rec.NAME, rec.IP, rec.PORT, rec.DR_REC_PER_SEC, rec.RE_EXEC, rec.IS_ACTIVE, rec.DONT_ReDO};
}

TFC_Client_Field FC_Client_Check(const TFC_Client_Values& values) {
  if (values.Name.trimmed().isEmpty()) return TFC_Client_Field::Name;
  const QHostAddress address(values.IP);
  if (address.protocol() != QAbstractSocket::IPv4Protocol || address.toIPv4Address() == 0) return TFC_Client_Field::IP;
  if (values.Port < FC_Min_Port || values.Port > FC_Max_Port) return TFC_Client_Field::Port;
  if (values.Rec_Per_Sec < FC_Min_Rec_Per_Sec || values.Rec_Per_Sec > FC_Max_Rec_Per_Sec)
    return TFC_Client_Field::Rec_Per_Sec;
  // The command is optional: an empty or blank one passes without looking at the disk.
  if (!values.Exec.trimmed().isEmpty() && !FC_Exec_Program_Ok(values.Exec)) return TFC_Client_Field::Exec;
  return TFC_Client_Field::None;
}

void FC_Client_Store(const TFC_Client_Values& values, fc_cl_data_rec& rec) {
  rec.NAME = values.Name;
  rec.IP = values.IP;
  // The cast does not check: 70000 would become 4464, which is why the range check has to come
  // first.
  rec.PORT = static_cast<uint16_t>(values.Port);
  rec.DR_REC_PER_SEC = values.Rec_Per_Sec;
  rec.RE_EXEC = values.Exec;
  rec.IS_ACTIVE = values.Active;
  rec.DONT_ReDO = values.Dont_Redo;
}

// AA is left out of the comparison, as the editor cannot change it.
bool FC_Client_Unchanged(const fc_cl_data_rec& before, const fc_cl_data_rec& after) {
  return before.NAME == after.NAME && before.IP == after.IP && before.PORT == after.PORT &&
         before.IS_ACTIVE == after.IS_ACTIVE && before.DR_REC_PER_SEC == after.DR_REC_PER_SEC &&
         before.RE_EXEC == after.RE_EXEC && before.DONT_ReDO == after.DONT_ReDO;
}

}  // namespace zento
