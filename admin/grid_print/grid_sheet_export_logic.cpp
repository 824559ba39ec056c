/*
 * Writes a grid's visible columns and records either as a workbook through libxlsxwriter or as
 * tab-separated text in Windows-1253. Both ways take their columns from Visible_Columns and their
 * records from TRecord_Walk, so they export the same records and put the cursor back afterwards.
 * The workbook gets its captions in row 0, then the records downwards, and its column widths last,
 * when the longest texts are known. Numbers, dates and times go into the sheet as values, with
 * number formats derived from the fields' display formats.
 */
#include "admin/grid_print/grid_sheet_export_logic.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "components/color_logic.h"
#include "components/db_grid_print_source_logic.h"
#include "components/font_style_logic.h"
#include "components/grid_export_logic.h"
#include "components/my_column_logic.h"
#include "components/my_db_edit_logic.h"
#include "database/data_set.h"
#include "database/data_set_field.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"

namespace zento {

namespace grid_sheet_export_logic {

bool Is_Date(TFieldType type) { return type == TFieldType::ftDate || type == TFieldType::ftDateTime; }

// 1 January 1900 as a date value.
constexpr TDateTime First_Sheet_Date = 2.0;

// A value's line breaks as the spreadsheet's: one LF each.
QString Sheet_Lines(QString text) {
  // The pair has to go first; otherwise its CR and its LF would end up as two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// The exported columns: visible ones in grid order (with or without a field).
std::vector<TMyColumn*> Visible_Columns(const TDBGridPrintSource& grid) {
  std::vector<TMyColumn*> columns;
  const TMyDBGridColumns& all = grid.Print_Columns();
  for (int i = 0; i < all.Count(); ++i)
    if (all.Items(i)->Visible()) columns.push_back(all.Items(i));
  return columns;
}

// Walks the exported records with the controls off, back on the record at the end.
class TRecord_Walk {
 public:
  // The bookmark is taken before the search for marked records moves the cursor, and the
  // destructor returns to it.
  explicit TRecord_Walk(TDataSet& data_set) : data_set_(data_set), bookmark_(data_set.GetBookmark()) {
    data_set_.DisableControls();
    selected_ = data_set_.FindField(QStringLiteral("SELECTED"));
    // A field named SELECTED counts only if it is boolean; one of another type is ignored and all
    // records are exported.
    if (selected_ && selected_->DataType() != TFieldType::ftBoolean) selected_ = nullptr;
    bool any = false;
    if (selected_)
      for (data_set_.First(); !data_set_.Eof() && !any; data_set_.Next()) any = selected_->AsBoolean();
    // With no record marked the filter is dropped. Of five records with two marked, two are
    // exported; with none marked, all five are.
    if (!any) selected_ = nullptr;
    // The search has left the cursor somewhere behind the first marked record or at the end, so
    // the walk starts afresh.
    data_set_.First();
  }
  ~TRecord_Walk() {
    // A bookmark that is no longer valid is passed over. The controls are switched on after the
    // move, so that they do not follow the cursor on its way back.
    if (data_set_.BookmarkValid(bookmark_)) data_set_.GotoBookmark(bookmark_);
    data_set_.EnableControls();
  }
  TRecord_Walk(const TRecord_Walk&) = delete;
  TRecord_Walk& operator=(const TRecord_Walk&) = delete;

  // Moves to the next exported record (the first at the first call); false at the end.
  bool Next() {
    // The constructor already stands on the first record, so the first call must not move on, or
    // that record would be lost.
    if (started_) data_set_.Next();
    started_ = true;
    while (!data_set_.Eof() && selected_ && !selected_->AsBoolean()) data_set_.Next();
    return !data_set_.Eof();
  }
  // Counts the records of the data set and not just the marked ones, so the record number given to
  // the progress hook can end below this count.
  int Count() { return data_set_.RecordCount(); }

 private:
  TDataSet& data_set_;
  TBookmark bookmark_;
  TField* selected_ = nullptr;
  bool started_ = false;
};

// Puts the colour in the order libxlsxwriter expects, red in the highest byte: red 255, green 128,
// blue 0 give 0xFF8000.
uint32_t Rgb_Of(TColor color) {
  const TColor rgb = Color_To_Rgb(color);
  return static_cast<uint32_t>(Red_Of(rgb) << 16 | Green_Of(rgb) << 8 | Blue_Of(rgb));
}

uint8_t Align_Of(TAlignment alignment) {
  return alignment == taRightJustify ? LXW_ALIGN_RIGHT : alignment == taCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT;
}

void Set_Font(lxw_format* format, const QFont& font, TColor color) {
  format_set_font_name(format, font.family().toUtf8().constData());
  // A font set in pixels has no point size and is converted at 96 dots per inch, here without
  // rounding: 13 pixels give 9.75 points.
  format_set_font_size(format, font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0);
  format_set_font_color(format, Rgb_Of(color));
  if (font.bold()) format_set_bold(format);
  if (font.italic()) format_set_italic(format);
  if (font.underline()) format_set_underline(format, LXW_UNDERLINE_SINGLE);
}

void Set_Borders(lxw_format* format) { format_set_border(format, LXW_BORDER_THIN); }

// The library has no field for milliseconds, so they go into the seconds as a fraction: 5 s and
// 250 ms give 5.25.
lxw_datetime Sheet_Date_Time(TDateTime value) {
  const QDateTime at = To_QDateTime(value);
  return {at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute(),
          at.time().second() + at.time().msec() / 1000.0};
}

// The width of a text in characters: its longest line.
int Text_Width(const QString& text) {
  // Only LF parts the lines: "ab" LF "abcd" gives 4.
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, static_cast<int>(line.size()));
  return widest;
}

// Chooses the text of a value for the text export. Numbers go out plain, without their display
// format. A true boolean gives the Greek word for yes, while false and null both give nothing. A
// date follows its display format only when it lies before 1900, and a time only when its format
// can be turned into a spreadsheet format.
QString Text_Value(const TField& field) {
  const TFieldType type = field.DataType();
  if (type == TFieldType::ftMemo) return field.AsString();
  if (Is_Numeric_Field(type)) return Field_Plain_Number(field);
  if (type == TFieldType::ftTime)
    return !field.DisplayFormat.isEmpty() && !TimeFormat_To_Xls(field.DisplayFormat).isEmpty() ? field.DisplayText()
                                                                                                 : field.AsString();
  if (type == TFieldType::ftBoolean) return !field.IsNull() && field.AsBoolean() ? QStringLiteral("ΝΑΙ") : QString();
  if (Is_Date(type))
    return !field.IsNull() && field.AsDateTime() < First_Sheet_Date ? field.DisplayText() : field.AsString();
  return field.DisplayText();
}

// Every TAB and line break of a value becomes one blank, so that a record stays a line.
QString One_Line(QString text) {
  // The pair is replaced first, so that it gives one blank and not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const QChar ch : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')}) text.replace(ch, QLatin1Char(' '));
  return text;
}

}  // namespace grid_sheet_export_logic

namespace gse = grid_sheet_export_logic;

QString Xlsx_Header_Footer(const QString& left, const QString& center, const QString& right) {
  // In a header or footer "&" starts a code such as "&L" for the left part; doubled, it prints as
  // the character itself.
  const auto escaped = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
  QString text;
  if (!left.isEmpty()) text += QStringLiteral("&L") + escaped(left);
  if (!center.isEmpty()) text += QStringLiteral("&C") + escaped(center);
  if (!right.isEmpty()) text += QStringLiteral("&R") + escaped(right);
  // Excel takes at most 255 characters, codes included. The cut falls at the end, so the right
  // part loses text first.
  return text.left(255);
}

QString Xlsx_Center_Header(const QString& title, const QString& center_header) {
  if (center_header.isEmpty()) return title;
  return title.isEmpty() ? center_header : title + QLatin1Char('\n') + center_header;
}

QString Xlsx_Sheet_Name(const QString& grid_name, const QString& sheet_name) {
  QString name = sheet_name.isEmpty() ? grid_name : sheet_name;
  // Excel refuses these characters in a sheet name and more than 31 characters: "A/B" becomes
  // "A_B".
  for (const QChar bad : QStringLiteral("[]:*?/\\")) name.replace(bad, QLatin1Char('_'));
  name = name.left(31);
  return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

// Row and column count from 1. Column 26 gives "Z"; column 28 gives (28 - 1) / 26 - 1 = 0, "A",
// and 27 % 26 = 1, "B", so "AB". The two letters reach as far as column 702, "ZZ".
QString Xls_Cell_Name(int row, int column) {
  QString name;
  if (column > 26) name += QChar(QLatin1Char('A').unicode() + (column - 1) / 26 - 1);
  name += QChar(QLatin1Char('A').unicode() + (column - 1) % 26);
  return name + QString::number(row);
}

QString Display_Format_To_Xlsx(const QString& format) {
  QString text = format;
  // An empty second section means that negative numbers look like positive ones with a minus,
  // whereas a spreadsheet would show nothing for them. The section is therefore written out:
  // "0.00;;-" becomes "0.00;-0.00;-".
  const int empty_negative = text.indexOf(QStringLiteral(";;"));
  if (empty_negative >= 0) {
    const QString positive = text.left(empty_negative);
    text.replace(empty_negative, 2, QStringLiteral(";-") + positive + QLatin1Char(';'));
  }
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      // A quoted part goes over as it stands, in double quotes.
      const int end = text.indexOf(ch, i + 1);
      const int stop = end < 0 ? text.size() : end;
      out += QLatin1Char('"') + text.mid(i + 1, stop - i - 1) + QLatin1Char('"');
      // Stands on the closing quote, which the loop's own step then passes. Without a closing
      // quote the rest of the text counts as quoted.
      i = stop;
    } else if (text.mid(i, 2).compare(QLatin1String("nn"), Qt::CaseInsensitive) == 0) {
      out += QStringLiteral("mm");
      ++i;
    } else if (ch.toLower() == QLatin1Char('n')) {
      out += QLatin1Char('m');
    } else if (ch.toLower() == QLatin1Char('z')) {
      // Milliseconds are zeros in a spreadsheet format, and minutes are "m" where the display
      // format has "n": "hh:nn:ss.zzz" becomes "hh:mm:ss.000".
      out += QLatin1Char('0');
    } else if (text.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      out += QStringLiteral("AM/PM");
      // Four more characters here and one by the loop pass the five of "am/pm".
      i += 4;
    } else {
      out += ch;
    }
  }
  return out;
}

// Sets the parts of a time that its format does not show to zero, so that the cell's value equals
// what the grid displays: 13:45:30 with "hh:nn" gives 13:45:00. The hour is kept whether the
// format shows it or not.
double Shown_Time(const QString& format, double time_of_day) {
  bool minutes = false, seconds = false, millis = false;
  bool after_hour = false;  // only non-letters since the last "h"
  for (int i = 0; i < format.size(); ++i) {
    const QChar ch = format[i].toLower();
    // Letters in a quoted part are text and must not count as parts of the time.
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      const int end = format.indexOf(format[i], i + 1);
      i = end < 0 ? format.size() : end;
      continue;
    }
    if (!ch.isLetter()) continue;
    // An "m" means minutes only when it follows an "h" with no other letter between, as in
    // "hh:mm"; otherwise it stands for the month and leaves minutes unset.
    if (ch == QLatin1Char('n') || (ch == QLatin1Char('m') && after_hour)) minutes = true;
    if (ch == QLatin1Char('s')) seconds = true;
    if (ch == QLatin1Char('z')) millis = true;
    after_hour = ch == QLatin1Char('h');
  }
  int hour = 0, minute = 0, second = 0, msec = 0;
  if (!Decode_Time(time_of_day, hour, minute, second, msec)) return time_of_day;
  return Encode_Time(hour, minutes ? minute : 0, seconds ? second : 0, millis ? msec : 0);
}

bool Grid_To_Xlsx(TDBGridPrintSource* grid, const TSheet_Page_Texts& texts, const QString& sheet_name,
                  const QString& file_name, const TExport_Progress& progress, QString* why) {
  using namespace grid_sheet_export_logic;
  TDataSet* data_set = grid ? grid->Print_Data_Set() : nullptr;
  if (!data_set || !data_set->Active()) {
    if (why) *why = QStringLiteral("The grid has no open data.");
    return false;
  }
  lxw_workbook_options options{};
  // In this mode the library writes a row out as soon as a later one begins, which keeps memory
  // small for long grids. A cell can then no longer be added to an earlier row, so the captions
  // come first and the records strictly downwards.
  options.constant_memory = LXW_TRUE;  // the rows go out in order
  const QByteArray path = file_name.toLocal8Bit();
  lxw_workbook* book = workbook_new_opt(path.constData(), &options);
  if (!book) {
    if (why) *why = QStringLiteral("%1 could not be made.").arg(file_name);
    return false;
  }
  const QByteArray sheet_utf8 = sheet_name.toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_utf8.constData());
  // The library answers null for a name it refuses; with no name given it picks a default one, so
  // the export still goes through.
  if (!sheet) sheet = workbook_add_worksheet(book, nullptr);

  const QByteArray header = Xlsx_Header_Footer(texts.Left_Header, Xlsx_Center_Header(texts.Title, texts.Center_Header),
                                               texts.Right_Header)
                                .toUtf8();
  const QByteArray footer = Xlsx_Header_Footer(texts.Left_Footer, texts.Center_Footer, texts.Right_Footer).toUtf8();
  if (!header.isEmpty()) worksheet_set_header(sheet, header.constData());
  if (!footer.isEmpty()) worksheet_set_footer(sheet, footer.constData());
  // One page wide and up to 1000 pages high, so that a long grid is scaled to its width and not
  // squeezed onto one page.
  worksheet_fit_to_pages(sheet, 1, 1000);
  worksheet_center_horizontally(sheet);
  worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);
  // Row 0 holds the captions and is repeated on each printed page.
  worksheet_repeat_rows(sheet, 0, 0);

  const std::vector<TMyColumn*> columns = Visible_Columns(*grid);
  // Each column starts at 8 characters and grows with its caption and values.
  std::vector<int> widths(columns.size(), 8);
  // The formats are made once for each column and shared by its cells; both lists have the same
  // indexes as columns.
  std::vector<lxw_format*> cell_formats;
  std::vector<lxw_format*> date_formats;  // dates, times and formatted numbers
  for (std::size_t c = 0; c < columns.size(); ++c) {
    TMyColumn& column = *columns[c];
    lxw_format* title = workbook_add_format(book);
    format_set_bg_color(title, Rgb_Of(column.Title().Color() == clNone ? clWhite : column.Title().Color()));
    format_set_pattern(title, LXW_PATTERN_SOLID);
    Set_Font(title, column.Title().Font(), column.Title().FontColor());
    format_set_align(title, Align_Of(column.Title().Alignment()));
    // Horizontal and vertical alignment are separate settings in the library, so the second call
    // does not undo the first.
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(title);
    Set_Borders(title);
    const QString caption = column.Title().Caption();
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), caption.toUtf8().constData(), title);
    widths[c] = std::max(widths[c], Text_Width(caption));

    lxw_format* cells = workbook_add_format(book);
    Set_Font(cells, column.Font(), column.FontColor());
    format_set_align(cells, Align_Of(column.Alignment()));
    format_set_align(cells, LXW_ALIGN_VERTICAL_TOP);
    Set_Borders(cells);
    const TField* field = column.Field();
    // Stays null when no number format applies, as for texts or for numbers without a display
    // format; the plain cell format is then used in its place.
    lxw_format* valued = nullptr;
    if (field) {
      const TFieldType type = field->DataType();
      if (type == TFieldType::ftMemo) format_set_text_wrap(cells);
      QString number_format;
      if (Is_Numeric_Field(type) && !field->DisplayFormat.isEmpty()) number_format = Display_Format_To_Xlsx(field->DisplayFormat);
      if (type == TFieldType::ftTime)
        number_format = field->DisplayFormat.isEmpty() ? QStringLiteral("hh:mm:ss") : Display_Format_To_Xlsx(field->DisplayFormat);
      if (Is_Date(type))
        number_format = !field->DisplayFormat.isEmpty() ? Display_Format_To_Xlsx(field->DisplayFormat)
                        : type == TFieldType::ftDate    ? QStringLiteral("dd/mm/yyyy")
                                                        : QStringLiteral("dd/mm/yyyy hh:mm:ss");
      // The default formats chosen above matter: a date or time is a plain number in the sheet,
      // and without a format noon would show as 0.5.
      if (!number_format.isEmpty()) {
        valued = workbook_add_format(book);
        Set_Font(valued, column.Font(), column.FontColor());
        format_set_align(valued, Align_Of(column.Alignment()));
        format_set_align(valued, LXW_ALIGN_VERTICAL_TOP);
        Set_Borders(valued);
        format_set_num_format(valued, number_format.toUtf8().constData());
      }
    }
    cell_formats.push_back(cells);
    date_formats.push_back(valued ? valued : cells);
  }

  lxw_row_t row = 0;
  {
    // The block ends the walk before the workbook is closed, so the cursor is back and the
    // controls are on again before the file is put together.
    TRecord_Walk walk(*data_set);
    const int count = walk.Count();
    int record = 0;
    while (walk.Next()) {
      // Raised before the first record is written, because row 0 is taken by the captions.
      ++row;
      ++record;
      if (progress) progress(record, count);
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        const TField* field = columns[c]->Field();
        if (!field || field->IsNull()) {
          // An empty value, or a column without a field, still gets a formatted cell, so that the
          // borders form a full grid.
          worksheet_write_blank(sheet, row, col, cell_formats[c]);
          continue;
        }
        const TFieldType type = field->DataType();
        QString shown;
        if (Is_Numeric_Field(type)) {
          double value = field->AsFloat();
          // The grid shows the value with "%" as it is; the spreadsheet's "%" multiplies
          // by 100.
          if (field->DisplayFormat.contains(QLatin1Char('%'))) value /= 100.0;
          worksheet_write_number(sheet, row, col, value, date_formats[c]);
          // Needed only for the column width; the cell itself holds the number.
          shown = field->DisplayText();
        } else if (type == TFieldType::ftBoolean) {
          if (field->AsBoolean()) {
            shown = QStringLiteral("ΝΑΙ");
            worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), cell_formats[c]);
          } else {
            worksheet_write_blank(sheet, row, col, cell_formats[c]);
          }
        } else if (Is_Date(type) || type == TFieldType::ftTime) {
          const TDateTime value = field->AsDateTime();
          shown = field->DisplayText();
          // The sheet's calendar begins on 1 January 1900, so an earlier date can only go in as
          // text. Times are let through, since their day part is not used.
          if (type != TFieldType::ftTime && value < First_Sheet_Date) {
            worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), cell_formats[c]);
          } else if (type == TFieldType::ftTime) {
            // A formatted time is the time its text shows, as the grid shows it.
            const double time_of_day = value - static_cast<long long>(value);
            // Only the part after the decimal point is written: 2.75 gives 0.75, which is 18:00.
            worksheet_write_number(sheet, row, col,
                                   field->DisplayFormat.isEmpty() ? time_of_day
                                                                  : Shown_Time(field->DisplayFormat, time_of_day),
                                   date_formats[c]);
          } else {
            lxw_datetime at = Sheet_Date_Time(value);
            worksheet_write_datetime(sheet, row, col, &at, date_formats[c]);
          }
        } else {
          // Only a memo is taken with its full text; other types go in as the grid displays them.
          shown = Sheet_Lines(type == TFieldType::ftMemo ? field->AsString() : field->DisplayText());
          worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), cell_formats[c]);
        }
        widths[c] = std::max(widths[c], Text_Width(shown));
      }
    }
  }
  // Version 1.1.4 has no automatic widths: the longest text, within bounds.
  for (std::size_t c = 0; c < columns.size(); ++c)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::min(widths[c] + 2, Xlsx_Max_Column_Width), nullptr);
  // Most of the file is written only now, so errors such as a full disk show up here. The call
  // also frees the workbook, with or without an error, so book and its formats must not be used
  // afterwards.
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    if (why) *why = QStringLiteral("%1: %2").arg(file_name, QString::fromUtf8(lxw_strerror(closed)));
    return false;
  }
  return true;
}

// Writes one line for each record and no caption line. A false answer can come after some lines
// have gone out; they stay in the device, and the walk still puts the cursor back.
bool Grid_To_Text(TDBGridPrintSource* grid, QIODevice& out, const TExport_Progress& progress) {
  using namespace grid_sheet_export_logic;
  TDataSet* data_set = grid ? grid->Print_Data_Set() : nullptr;
  if (!data_set || !data_set->Active()) return false;
  const std::vector<TMyColumn*> columns = Visible_Columns(*grid);
  TRecord_Walk walk(*data_set);
  const int count = walk.Count();
  int record = 0;
  while (walk.Next()) {
    if (progress) progress(++record, count);
    QString line;
    for (TMyColumn* column : columns) {
      const TField* field = column->Field();
      // A column without a field gives not even a TAB here, while the workbook keeps an empty
      // column for it.
      if (!field) continue;
      // The TAB follows each value, the last one included, so two columns holding 12 and 7 give
      // "12", TAB, "7", TAB and the line end.
      line += One_Line(Text_Value(*field)) + QLatin1Char('\t');
    }
    line += QStringLiteral("\r\n");
    if (out.write(Cp1253_Encode(line)) < 0) return false;
  }
  return true;
}

}  // namespace zento
