/*
 * Builds the staff table and the wake-up table, each in a station and a workstation style. Both
 * first collect the records to be listed, then size the table from that count, write the headings
 * and fill one row per record in the caller's order. The program argument affects widths, colours
 * and alignment, and in the staff table also the length of the name; which records are listed does
 * not depend on it.
 */
#include "admin/printout_rules/printout_people_rules.h"

#include <QStringList>

#include <algorithm>

#include "admin/printout_rules/printout_lists_rules.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

// Alignment has to be given; the other settings default to the plain look, so calls name just what
// differs, up to the last argument they need.
TPrintout_Format Format_Of(TPrintout_Align align, TPrintout_Back back = TPrintout_Back::None, int font_size = 0,
                           bool word_wrap = false, bool vertical_center = false) {
  TPrintout_Format format;
  format.align = align;
  format.back = back;
  format.font_size = font_size;
  format.word_wrap = word_wrap;
  format.vertical_center = vertical_center;
  return format;
}

// Nine widths in column order, matching the nine staff headings. Language 2 gets a wider column 7,
// 64 in both programs. On the station any language other than 0 and 2 takes the Greek widths.
std::vector<int> Staff_Widths(int language, TPrintout_Program program) {
  if (program == TPrintout_Program::Workstation) return {56, 188, 20, 30, 41, 43, 80, language == 2 ? 64 : 50, 50};
  const int greek = language != 0 && language != 2;
  return {greek ? 50 : 40, 185, 20, 28, 41, 43, 72, greek ? 49 : (language == 2 ? 64 : 40), 40};
}

// The title formats of the staff columns: the workstation's coloured ones, or the
// station's alignments with the small type from "NET key" on.
TPrintout_Format Staff_Title_Format(int col, TPrintout_Program program) {
  using A = TPrintout_Align;
  if (program == TPrintout_Program::Workstation) {
    if (col == 0) return Format_Of(A::Right, TPrintout_Back::Lime, 0, false, true);
    if (col == 1) return Format_Of(A::Left, TPrintout_Back::Lime, 0, false, true);
    // Covers columns 2 to 5, but the caller skips column 2, so in practice this is 3 to 5; columns
    // 6 to 8 fall through to the right-aligned format.
    if (col <= 5) return Format_Of(A::Center, TPrintout_Back::Fixed, 8, true);
    return Format_Of(A::Right, TPrintout_Back::Fixed, 8, true);
  }
  if (col == 0) return Format_Of(A::Right);
  if (col == 1) return Format_Of(A::Left);
  return Format_Of(A::Center, TPrintout_Back::None, 8);
}

}  // namespace

QString Staff_Printout_Title(int filter, int language) {
  switch (filter) {
    case 1: return Printout_Text(language, "Cleaners", "Καθαρίστριες", "Cleaners");
    case 2: return Printout_Text(language, "Maintainers", "Συντηρητές", "Maintainers");
    case 3: return Printout_Text(language, "Staff", "Υπάλληλοι", "Personal");
    default: return Printout_Text(language, "ALL PERSONNEL", "ΟΛΟ ΤΟ ΠΡΟΣΩΠΙΚΟ", "ALLE MITARBEITER");
  }
}

TPrintout_Table Build_Staff_List(const std::vector<TPrintout_Staff>& staff, int filter, int language,
                                 TPrintout_Program program) {
  // Indexes rather than pointers, because each row also records its position in the caller's list
  // as source_row.
  std::vector<int> listed;
  for (size_t i = 0; i < staff.size(); ++i) {
    const int kind = staff[i].kind;
    // Kind 0 is never listed, even with filter 0, which takes all other kinds. For kinds 1, 0, 2,
    // filter 0 lists indexes 0 and 2, and filter 2 lists index 2 alone.
    if (kind != 0 && (filter == 0 || kind == filter)) listed.push_back(static_cast<int>(i));
  }
  TPrintout_Table table;
  // The heading plus at least one row, so an empty list still has a blank line below its headings.
  table.Resize(1 + std::max<int>(1, static_cast<int>(listed.size())), 9);
  table.fixed_rows = 1;
  table.default_col_width = 50;
  table.default_row_height = 26;
  table.titles_centered = true;
  table.col_widths = Staff_Widths(language, program);
  table.print_title = Staff_Printout_Title(filter, language);

  const QStringList titles{Printout_Text(language, "Code", "Κωδικός", "Code"),
                           Printout_Text(language, "Surname Name", "Ονοματεπώνυμο", "Vor- und Nachname"),
                           QString(),
                           QStringLiteral("NET key"),
                           Printout_Text(language, "from", "από", "von"),
                           Printout_Text(language, "to", "μέχρι", "bis"),
                           Printout_Text(language, "valid till", "έγκυρο μέχρι", "gueltig bis"),
                           Printout_Text(language, "Lives In", "Διαμονή", "Unterkunft"),
                           Printout_Text(language, "and door", "και πόρτα", "Und Tuer")};
  for (int c = 0; c < 9; ++c) {
    table.At(0, c).text = titles[c];
    // Column 2 carries the kind picture and has an empty heading, so it is left without a format.
    if (c != 2) table.At(0, c).Set_Format(Staff_Title_Format(c, program));
  }

  int row = 1;
  for (int index : listed) {
    const TPrintout_Staff& member = staff[static_cast<size_t>(index)];
    TPrintout_Cell& code = table.At(row, 0);
    // Pads with zeros to three digits and does not cut longer codes: 7 gives "007", 1234 gives
    // "1234".
    code.text = QString::asprintf("%.3d", member.aa);
    code.source_row = index;
    // The workstation repeats the heading look of column 0, lime and right-aligned, on each code
    // cell; the station leaves these cells unformatted.
    if (program == TPrintout_Program::Workstation) code.Set_Format(Staff_Title_Format(0, program));
    QString full_name = member.surname + QLatin1Char(' ') + member.name;
    // The limit counts the joined text including the space, so a surname of 40 characters leaves
    // room for 20 of the name. A shorter text is left unchanged.
    if (program == TPrintout_Program::Workstation) full_name.truncate(61);
    table.At(row, 1).text = full_name;
    // Kinds 1 and 2 have a picture; for other kinds the cell stays empty.
    if (member.kind == 1 || member.kind == 2) {
      table.At(row, 2).text = QStringLiteral(" ");
      table.At(row, 2).picture = member.kind == 1 ? Printout_Picture_Cleaner : Printout_Picture_Maintainer;
    }
    // Access hours and the expiry date are shown together with the key picture. Without a net key
    // columns 3 to 6 stay empty, even if the record holds times.
    if (member.has_net_key) {
      table.At(row, 3).text = QStringLiteral(" ");
      table.At(row, 3).picture = Printout_Picture_Net_Key;
      table.At(row, 4).text = Format_Date_Time(QStringLiteral("HH:NN"), member.access_apo);
      table.At(row, 5).text = Format_Date_Time(QStringLiteral("HH:NN"), member.access_mexri);
      table.At(row, 6).text = Format_Date_Time(QStringLiteral("dd/mm/yyyy"), member.valid_till);
    }
    table.At(row, 7).text = member.room_text;
    table.At(row, 8).text = member.room2_text;
    ++row;
  }
  return table;
}

TPrintout_Table Build_Wake_Up_List(const std::vector<TPrintout_Wake_Up>& calls, int language,
                                   TPrintout_Program program) {
  std::vector<const TPrintout_Wake_Up*> listed;
  for (const auto& call : calls) {
    // A call with no room text is left out before the table is sized, so it leaves no gap. The
    // pointers refer to the caller's vector, which must stay unchanged while the rows are filled.
    if (!call.room_text.isEmpty()) listed.push_back(&call);
  }
  TPrintout_Table table;
  table.Resize(1 + std::max<int>(1, static_cast<int>(listed.size())), 6);
  table.fixed_rows = 1;
  table.auto_size_columns = true;
  table.titles_centered = program == TPrintout_Program::Workstation;
  table.print_title = Printout_Radio_Caption(Printout_Wakeup, language);

  using A = TPrintout_Align;
  // Keeps each heading beside its alignment; the order must match the column numbers written in
  // the row loop below.
  const struct {
    QString text;
    A align;
  } titles[6] = {{Printout_Text(language, "Daily", "Καθημερινά", "Taeglich"), A::Center},
                 {Printout_Text(language, "Room", "Δωμάτιο", "Zimmer"), A::Left},
                 {Printout_Text(language, "customer", "πελάτης", "Gast"), A::Left},
                 {Printout_Text(language, "Date", "Ημέρα", "Datum"), A::Right},
                 {Printout_Text(language, "Time", "Ωρα", "Uhr"), A::Right},
                 {Printout_Text(language, "Message", "Μήνυμα", "Nachricht"), A::Left}};
  const TPrintout_Back back = program == TPrintout_Program::Workstation ? TPrintout_Back::Fixed : TPrintout_Back::None;
  for (int c = 0; c < 6; ++c) {
    table.At(0, c).text = titles[c].text;
    // Left alignment without a background needs no format. The station therefore formats columns
    // 0, 3 and 4, while the workstation, with its fixed background, formats all six.
    if (titles[c].align != A::Left || back != TPrintout_Back::None) table.At(0, c).Set_Format(Format_Of(titles[c].align, back));
  }
  int row = 1;
  for (const TPrintout_Wake_Up* call : listed) {
    table.At(row, 0).text = call->daily ? Printout_Text(language, "YES", "NAI", "JA") : QString();
    table.At(row, 1).text = call->room_text;
    table.At(row, 2).text = call->customer;
    // The date and the time columns both come from the same value, so they cannot disagree. A
    // daily call shows its date as well.
    table.At(row, 3).text = Format_Date_Time(QStringLiteral("ddd dd/mm/yyyy"), call->when);
    table.At(row, 4).text = Format_Date_Time(QStringLiteral("HH:NN"), call->when);
    table.At(row, 5).text = call->message;
    ++row;
  }
  return table;
}

}  // namespace zento
