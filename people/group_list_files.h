#pragma once
// The customer list of one arriving group as the groups window saves it ("csv file",
// "txt file") and prints it: one row per customer in the tree's order. The files are
// 8-bit text in Windows-1253 with CR LF line ends. No live model here.

#include <QByteArray>
#include <QString>

#include <vector>

#include "platform/date_time.h"

namespace zento {

struct TGroup_List_Row {
  QString NAME;
  QString RoomName;
  QString IS_SHARE;  // "*" or " "
};

enum class TGroup_List_Format { Csv, Txt };

// "GROUP " + the group's arrival day as "dd_mm_yyyy" (the save dialog adds the extension).
QString Group_List_File_Base(TDateTime arrival);
// The file's bytes. csv: the group name and two ";", then room;share;name a line, a field
// holding ";", a double quote or a line break in double quotes with its quotes doubled;
// txt: the name, a line of as many "-" as it has characters, then room TAB share TAB name.
QByteArray Group_List_Bytes(TGroup_List_Format format, const QString& group_name,
                            const std::vector<TGroup_List_Row>& rows);
// Writes the file anew; false when it could not be written (nothing is shown).
bool Save_Group_List_File(const QString& path, TGroup_List_Format format, const QString& group_name,
                          const std::vector<TGroup_List_Row>& rows);

}  // namespace zento
