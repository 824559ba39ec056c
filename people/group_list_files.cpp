/*
 * Turns the rows of one group into the bytes of a csv or txt file and writes them to disk.
 * Group_List_Bytes builds the whole text in memory and encodes it in one go; Save_Group_List_File
 * only stores the result, so the content can be had without touching a file.
 */
#include "people/group_list_files.h"

#include <QSaveFile>

#include "platform/cp1253.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

QString Csv_Field(const QString& text) {
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  // The inner quotes are doubled before the outer pair is added; the other way round the outer
  // pair would be doubled too. A;B becomes "A;B", and a plain name is returned as it is.
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString Group_List_File_Base(TDateTime arrival) {
  return QStringLiteral("GROUP ") + Format_Date_Time(QStringLiteral("dd_mm_yyyy"), arrival);
}

QByteArray Group_List_Bytes(TGroup_List_Format format, const QString& group_name,
                            const std::vector<TGroup_List_Row>& rows) {
  const bool csv = format == TGroup_List_Format::Csv;
  const QString separator = csv ? QStringLiteral(";") : QStringLiteral("\t");
  const auto field = [&](const QString& text) { return csv ? Csv_Field(text) : text; };
  const QString line_end = QStringLiteral("\r\n");
  QString text;
  if (csv) {
    // The two empty fields give the title line three columns, like the rows below it.
    text += field(group_name) + separator + separator + line_end;
  } else {
    text += group_name + line_end + QString(group_name.size(), QLatin1Char('-')) + line_end;
  }
  for (const TGroup_List_Row& row : rows)
    text += field(row.RoomName) + separator + field(row.IS_SHARE) + separator + field(row.NAME) + line_end;
  return Cp1253_Encode(text);
}

bool Save_Group_List_File(const QString& path, TGroup_List_Format format, const QString& group_name,
                          const std::vector<TGroup_List_Row>& rows) {
  // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
  // leaves an earlier list as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = Group_List_Bytes(format, group_name, rows);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace zento
