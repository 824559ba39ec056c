#pragma once
// What the editor of one other FIAS interface (form_fc_client1.h) decides without
// widgets: the values of a new interface, the checks of OK in their order, and whether
// anything changed.

#include <QString>

#include "database/ifc_dm1.h"

namespace zento {

// A new interface: number -1, no name and address, port 0, switched off, 1 record per
// second, no exec template, door requests refused while a card is in the room.
fc_cl_data_rec FC_New_Client_Record();

constexpr int FC_Name_Max_Length = 50;
constexpr int FC_Exec_Max_Length = 80;
constexpr int FC_Min_Port = 1025;
constexpr int FC_Max_Port = 65535;
constexpr int FC_Min_Rec_Per_Sec = 1;
constexpr int FC_Max_Rec_Per_Sec = 10;
// Letters A-Z and a-z, digits and blanks, at most 50.
inline const QString FC_Name_Pattern = QStringLiteral("[A-Za-z0-9 ]{0,50}");

// The box OK puts the focus in: the first check that fails, in this order: the name is
// not empty, the address is an IPv4 address other than 0.0.0.0, the port lies in
// 1025..65535, the records per second in 1..10, and an exec template is empty or starts
// with the absolute path of an existing executable file.
enum class TFC_Client_Field { None, Name, IP, Port, Rec_Per_Sec, Exec };
// What the editor's boxes hold (the port and rate as typed, before they are narrowed).
struct TFC_Client_Values {
  QString Name;
  QString IP;
  int Port = 0;
  int Rec_Per_Sec = 1;
  QString Exec;
  bool Active = false;
  bool Dont_Redo = true;
};
TFC_Client_Values FC_Client_Values_Of(const fc_cl_data_rec& rec);
TFC_Client_Field FC_Client_Check(const TFC_Client_Values& values);
// The values into the record (number kept); call only once the check passed.
void FC_Client_Store(const TFC_Client_Values& values, fc_cl_data_rec& rec);
// The template's program: its first word is an absolute path of an executable file.
bool FC_Exec_Program_Ok(const QString& re_exec);
// What the editor says when it refuses the template.
inline const QString FC_Exec_Refused_Text = QStringLiteral(
    "The command must begin with the full path of an executable program\r(it runs with its arguments, without a shell)");

// Every value equals the one the editor opened with.
bool FC_Client_Unchanged(const fc_cl_data_rec& before, const fc_cl_data_rec& after);

}  // namespace zento
