/*
 * Turns the text typed in the two name windows into what is stored, over plain values and with no
 * widget or database. First_Empty_IO_Row gives the row number that IO_Name_Empty_Text puts in its
 * message, and once it gives 0 the rows are ready for Apply_IO_Names, which does not check for
 * empty channel names itself.
 */
#include "admin/windows/form_io_names_logic.h"

#include "core/events/language.h"
#include "core/rooms/room_grid_columns.h"

namespace zento {

int IO_Channel_Of_Row(int row) { return IO_Index_Of_Column(row); }

int First_Empty_IO_Row(const std::array<QString, IO_Name_Rows>& rows) {
  for (int row = 1; row <= IO_Name_Rows; ++row)
    if (rows[row - 1].isEmpty()) return row;
  return 0;
}

void Apply_IO_Names(TIO_Names_Values& values, const std::array<QString, IO_Name_Rows>& rows,
                    const std::array<bool, 4>& save_to_log, bool auto_off,
                    const std::array<QString, Access_Name_Rows>& access_names) {
  for (int row = 1; row <= IO_Name_Rows; ++row) {
    const int channel = IO_Channel_Of_Row(row);
    // An empty row would blank its channel's name here. A channel outside 1..9 is skipped, so
    // index 0 is not written.
    if (channel >= 1 && channel <= 9) values.Channel_Names[channel] = rows[row - 1].left(IO_Name_Width);
  }
  for (int channel = 1; channel <= 3; ++channel) values.Save_To_Log[channel] = save_to_log[channel];
  values.IO2_Auto_Off = auto_off;
  // Edits 0..4 go to kinds 5..9. An empty edit leaves the kind's present name as it is, unlike an
  // empty channel row.
  for (int i = 0; i < Access_Name_Rows; ++i)
    if (!access_names[i].isEmpty()) values.Device_Kind_Names[5 + i] = access_names[i].left(IO_Name_Width);
}

// The trim comes before the cut, so leading spaces use up none of the 20 characters.
QString PLC_Name_Stored(const QString& typed) { return typed.trimmed().left(PLC_Name_Width); }

TIO_Names_Texts IO_Names_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  const bool greek = language == LANG_GREEK;
  TIO_Names_Texts t;
  t.Inputs_Heading = greek ? QStringLiteral("Είσοδοι") : QStringLiteral("Room IO Names");
  t.Outputs_Heading = greek ? QStringLiteral("Έξοδοι") : QStringLiteral("Access Names");
  t.Save_To_Log = greek ? QStringLiteral("Καταγραφή") : QStringLiteral("Save to log");
  t.Auto_Off = greek ? QStringLiteral("OFF μετά τη λήξη της ενοικίασης (μόνο σε διακόπτη)")
                     : QStringLiteral("OFF when vacant (for switch automation)");
  t.Save = table[107];
  t.Close = QStringLiteral("[Esc] ") + table[108];
  t.Error_Caption = table[4];
  return t;
}

TIO_Names_Texts PLC_Names_Texts(int language) {
  // Starts from the IO texts, so the buttons and the error caption still follow the language.
  TIO_Names_Texts t = IO_Names_Texts(language);
  t.Inputs_Heading = QStringLiteral("Είσοδοι");
  t.Outputs_Heading = QStringLiteral("Έξοδοι");
  return t;
}

QString IO_Name_Empty_Text(int language, int row) {
  const QString text = language == LANG_GREEK ? QStringLiteral("Δε μπορείτε να αφήσετε την \"Ονομασία πεδίου IO%d\" κενή")
                                              : QStringLiteral("You can't leave the \"Caption of IO%d field\" empty");
  return QString(text).replace(QStringLiteral("%d"), QString::number(row));
}

}  // namespace zento
