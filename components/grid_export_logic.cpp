/*
 * Turns a grid's records into an HTML table handed out piece by piece, and date and time display
 * formats into spreadsheet ones. Grid_To_Html_Table drives the HTML: it picks the columns, adds a
 * style rule for each to the caller's text, then writes the header and the rows while moving the
 * dataset's own cursor. A data cell takes its text from Field_Export_Text, asks the grid for its
 * look, and carries an inline style only where that differs from its column. The format
 * translation is independent of this walk.
 */
#include "components/grid_export_logic.h"

#include "components/db_grid_print_source_logic.h"
#include "components/font_style_logic.h"
#include "components/my_column_logic.h"
#include "components/my_db_edit_logic.h"
#include "database/data_set.h"
#include "platform/format_settings.h"

#include <vector>

namespace zento {

namespace grid_export_logic {

const QString Crlf = QStringLiteral("\r\n");

// The words serve both the ALIGN attribute of the header cells and the text-align of the style
// rules, so they must stay valid in both.
QString Alignment_Word(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return QStringLiteral("right");
    case taCenter: return QStringLiteral("center");
    case taLeftJustify: break;
  }
  return QStringLiteral("left");
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// What the spreadsheet format of one format letter is; the letter itself when it has
// none.
using Letter_Map = QChar (*)(QChar);

// Here "m" is the month, so minutes have to be written "n". Letters match in either case, and
// other characters, separators among them, pass through.
QChar Date_Letter(QChar ch) {
  switch (ch.toLower().unicode()) {
    case 'd': return QChar(0x03B7);  // η
    case 'm': return QChar(0x03BC);  // μ
    case 'y': return QChar(0x03B5);  // ε
    case 'h': return QChar(0x03C9);  // ω
    case 'n': return QChar(0x03BB);  // λ
    case 's': return QChar(0x03B4);  // δ
    case 'z': return QChar('0');
    default: return ch;
  }
}

// In a time format "m" and "n" both mean minutes: "hh:mm" gives "ωω:λλ" here, where Date_Letter
// would give "ωω:μμ". The letters "d" and "y" pass through unchanged.
QChar Time_Letter(QChar ch) {
  switch (ch.toLower().unicode()) {
    case 'h': return QChar(0x03C9);
    case 'm':
    case 'n': return QChar(0x03BB);
    case 's': return QChar(0x03B4);
    case 'z': return QChar('0');
    default: return ch;
  }
}

QString To_Xls(QString format, Letter_Map map) {
  // The point before the milliseconds becomes a decimal comma before the letters are mapped,
  // because afterwards there is no "z" left to find it by. For "ss.zzz" this step gives "ss,0zz"
  // and the mapping then "δδ,000". Only the first ".z" is replaced.
  const int z = format.indexOf(QStringLiteral(".z"), 0, Qt::CaseInsensitive);
  if (z >= 0) format.replace(z, 2, QStringLiteral(",0"));
  QString out;
  out.reserve(format.size());
  for (int i = 0; i < format.size(); ++i) {
    const QChar ch = format[i];
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
      out += QLatin1Char('"');
      if (i + 1 < format.size()) out += format[++i];
    } else {
      out += map(ch);
    }
  }
  return out;
}

// The number is the column's place among the exported columns, not in the grid. The style rule and
// the class of each data cell both use it, which is what ties them together. The column pointer is
// borrowed from the grid.
struct Exported_Column {
  TMyColumn* column;
  QString number;
};

// Compares style flags, family, colour and pixel height instead of whole QFont objects, so a
// difference in some other attribute, such as letter spacing, does not cause an inline style.
bool Same_Font(const QFont& a, TColor a_color, const QFont& b, TColor b_color) {
  return Font_Styles_Of(a) == Font_Styles_Of(b) && a.family() == b.family() && a_color == b_color &&
         Font_Pixel_Height(a) == Font_Pixel_Height(b);
}

// The selector is "td.c" and the number, so the rule reaches data cells only; header cells carry
// their look in their own attributes.
QString Style_Rule(const Exported_Column& exported) {
  const TMyColumn& column = *exported.column;
  const QFont font = column.Font();
  return QStringLiteral("td.c") + exported.number + QStringLiteral(" { font-family     : ") + font.family() +
         QLatin1Char(';') + Crlf + QStringLiteral("  font-weight     : ") + Font_Weight_Css(&font) +
         QLatin1Char(';') + Crlf + QStringLiteral("  font-size       : ") +
         QString::number(Font_Pixel_Height(font)) + QStringLiteral("px;") + Crlf +
         QStringLiteral("  color           : ") + Color_To_Html(column.FontColor()) +
         QLatin1Char(';') + Crlf + QStringLiteral("  text-align      : ") + Alignment_Word(column.Alignment()) +
         QLatin1Char(';') + Crlf + QStringLiteral("  background-color: ") + Color_To_Html(column.Color()) +
         QStringLiteral("; }");
}

QString Header_Cell(const TMyColumn& column) {
  return QStringLiteral("  <TH BGCOLOR=") + Quoted(Color_To_Html(column.Title().Color())) +
         QStringLiteral(" ALIGN=") + Alignment_Word(column.Title().Alignment()) + QStringLiteral(" WIDTH=") +
         Quoted(QString::number(column.Width())) + QLatin1Char('>') + Html_Escape(column.Title().Caption()) +
         QStringLiteral("</TH>");
}

// One cell of a record: its style when the cell parameters make it look other than its
// column, and its escaped text.
QString Data_Cell(const Exported_Column& exported, TDBGridPrintSource& grid) {
  const TMyColumn& column = *exported.column;
  TField* field = column.Field();
  const QString text = Field_Export_Text(field);
  QString cell = QStringLiteral("  <TD class=\"c") + exported.number + QLatin1Char('"');
  // For an empty text the grid is not asked for cell parameters, so the cell keeps its column's
  // look.
  if (!text.isEmpty()) {
    const QFont column_font = column.Font();
    const TColor column_font_color = column.FontColor();
    // These start as the column's own look and are handed to the grid to change; what still equals
    // the column afterwards is already covered by its style rule and is not repeated.
    QFont font = column_font;
    TColor font_color = column_font_color;
    TColor background = column.Color();
    grid.Print_Cell_Params(field, font, font_color, background, false, false);
    QString style;
    if (background != column.Color())
      style += QStringLiteral("background-color:") + Color_To_Html(background) + QLatin1Char(';');
    if (!Same_Font(font, font_color, column_font, column_font_color)) style += Font_To_Css(&font, font_color);
    if (!style.isEmpty()) cell += QStringLiteral(" style=") + Quoted(style);
  }
  return cell + QLatin1Char('>') + Html_Escape(text) + QStringLiteral("</TD>") + Crlf;
}

// With a boolean SELECTED field and a record that has it set, only such records go out.
bool Only_Selected(TDataSet& data_set, TField*& selected) {
  selected = data_set.FindField(QStringLiteral("SELECTED"));
  // A SELECTED field of another type counts as none, and the pointer is cleared so that the caller
  // cannot take it for a usable boolean field.
  if (!selected || selected->DataType() != TFieldType::ftBoolean) {
    selected = nullptr;
    return false;
  }
  // Stops at the first marked record and leaves the cursor there, or at the end when none is
  // marked, so the caller has to call First again before its own walk.
  for (data_set.First(); !data_set.Eof(); data_set.Next())
    if (selected->AsBoolean()) return true;
  return false;
}

}  // namespace grid_export_logic

// One pass over the source characters, so the "&" of an entity just written is not escaped again:
// "<b>" becomes "&LT;b&GT;".
QString Html_Escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    switch (ch.unicode()) {
      case '&': out += QStringLiteral("&AMP;"); break;
      case '\'': out += QStringLiteral("&apos;"); break;
      case '"': out += QStringLiteral("&quot;"); break;
      case '<': out += QStringLiteral("&LT;"); break;
      case '>': out += QStringLiteral("&GT;"); break;
      default: out += ch;
    }
  }
  // Done after the escaping, which would otherwise turn the angle brackets of the tag into text. A
  // CR or LF standing alone is kept as it is.
  out.replace(grid_export_logic::Crlf, QStringLiteral("<br>"));
  return out;
}

// System colours are resolved first because their values do not hold red, green and blue bytes.
// The zero padding keeps six digits: 210, 230, 255 gives "#d2e6ff", and a byte of 5 gives "05".
QString Color_To_Html(TColor color) {
  const TColor rgb = Color_To_Rgb(color);
  return QStringLiteral("#%1%2%3")
      .arg(Red_Of(rgb), 2, 16, QLatin1Char('0'))
      .arg(Green_Of(rgb), 2, 16, QLatin1Char('0'))
      .arg(Blue_Of(rgb), 2, 16, QLatin1Char('0'));
}

// The CSS font shorthand wants weight and style before the size and the family last. It also
// resets what it leaves out, so a plain cell in a bold column turns normal without the word being
// written.
QString Font_To_Css(const QFont* font, TColor color) {
  if (!font) return QString();
  QString css = QStringLiteral("font: ");
  if (font->bold()) css += QStringLiteral("bold ");
  if (font->italic()) css += QStringLiteral("italic ");
  return css + QString::number(Font_Pixel_Height(*font)) + QStringLiteral("px ") + font->family() +
         QStringLiteral(";color:") + Color_To_Html(color) + QLatin1Char(';');
}

QString Font_Weight_Css(const QFont* font) {
  return font && font->bold() ? QStringLiteral("bold") : QStringLiteral("normal");
}

QString Field_Plain_Number(const TField& field) {
  const FbValue value = field.Value();
  // Null leaves before the conversions, so a missing value is not exported as a number.
  if (value.isNull()) return QString();
  if (field.DataType() == TFieldType::ftFloat || field.DataType() == TFieldType::ftBCD)
    return Float_To_Str(value.toDouble());
  return QString::number(value.toInt64());
}

// The order of the tests matters: a memo leaves first with its whole text, then numbers and
// booleans are handled, and what remains takes its display text. A null field, as for a column
// without one, gives an empty text.
QString Field_Export_Text(const TField* field) {
  using namespace grid_export_logic;
  if (!field) return QString();
  const TFieldType type = field->DataType();
  if (type == TFieldType::ftMemo) return field->AsString();
  // An edit format does not count here: a number with only that is exported as its plain value.
  const bool formatted = !field->DisplayFormat.isEmpty() || static_cast<bool>(field->OnGetText);
  if (Is_Numeric_Field(type)) return formatted ? field->DisplayText() : Field_Plain_Number(*field);
  if (type == TFieldType::ftBoolean) {
    if (!field->DisplayValues.isEmpty() || field->OnGetText) return field->DisplayText();
    // Null and false both give an empty text, so an export does not tell them apart.
    return !field->IsNull() && field->AsBoolean() ? QStringLiteral("ΝΑΙ") : QString();
  }
  // Dates and times without a format show their value as the regional short date and
  // the time, which is what their display text is then.
  return field->DisplayText();
}

QString DateFormat_To_Xls(const QString& format) {
  return grid_export_logic::To_Xls(format, grid_export_logic::Date_Letter);
}

QString TimeFormat_To_Xls(const QString& format) {
  return grid_export_logic::To_Xls(format, grid_export_logic::Time_Letter);
}

bool Grid_To_Html_Table(TDBGridPrintSource* grid, const THtml_Line_Sink& sink, QString& style,
                        const QString& summary, const QString& table_id) {
  using namespace grid_export_logic;
  // An empty std::function would throw when called, so the sink is tested before the dataset is
  // touched.
  if (!grid || !sink) return false;
  TDataSet* data_set = grid->Print_Data_Set();
  if (!data_set || !data_set->Active()) return false;

  // Back on the record and the controls enabled however the walk ends, a sink that
  // cannot write its file included.
  struct Restore {
    TDataSet* data_set;
    TBookmark bookmark;
    ~Restore() {
      data_set->GotoBookmark(bookmark);
      data_set->EnableControls();
    }
  };
  // The bookmark is taken before the walk moves the cursor. The guard below returns to it first
  // and enables the controls second, so they do not show the position where the walk ended. It
  // runs on every return from here on, the one without exported columns included.
  const TBookmark bookmark = data_set->GetBookmark();
  data_set->DisableControls();
  const Restore restore{data_set, bookmark};

  std::vector<Exported_Column> exported;
  int total_width = 0;
  const TMyDBGridColumns& columns = grid->Print_Columns();
  for (int i = 0; i < columns.Count(); ++i) {
    TMyColumn* column = columns.Items(i);
    if (!column->Visible() || !column->Printable) continue;
    // The size before the insertion is the number: with grid columns 0, 2 and 3 exported, they
    // become c0, c1 and c2.
    exported.push_back({column, QString::number(static_cast<int>(exported.size()))});
    total_width += column->Width();
  }
  if (exported.empty()) return false;
  for (const Exported_Column& column : exported) {
    // The rules are added to whatever the caller's text already holds, with a line break between
    // them.
    if (!style.isEmpty()) style += Crlf;
    style += Style_Rule(column);
  }

  const QString width = QStringLiteral(" WIDTH=") + Quoted(QString::number(total_width));
  if (!table_id.isEmpty())
    sink(QStringLiteral("<TABLE id=") + Quoted(table_id) + QStringLiteral(" cellpadding=") +
         Quoted(QStringLiteral("0")) + width + QStringLiteral(" summary=") + Quoted(summary) + QLatin1Char('>'));
  else
    sink(QStringLiteral("<TABLE BORDER=") + Quoted(QStringLiteral("1")) + QStringLiteral(" BGCOLOR=") +
         Quoted(Color_To_Html(grid->Print_Grid_Color())) + QStringLiteral(" cellpadding=") +
         Quoted(QStringLiteral("0")) + width + QLatin1Char('>'));
  if (!summary.isEmpty()) sink(QStringLiteral("<CAPTION>") + Html_Escape(summary) + QStringLiteral("</CAPTION>"));

  sink(QStringLiteral("<thead>"));
  sink(QStringLiteral("<TR>"));
  for (const Exported_Column& column : exported) sink(Header_Cell(*column.column));
  sink(QStringLiteral("</TR>"));
  sink(QStringLiteral("</thead>"));

  TField* selected = nullptr;
  // When this is true the field pointer is set, which the test inside the loop relies on.
  const bool only_selected = Only_Selected(*data_set, selected);
  sink(QStringLiteral("<tbody>"));
  QString row;
  for (data_set->First(); !data_set->Eof(); data_set->Next()) {
    if (only_selected && !selected->AsBoolean()) continue;
    row = QStringLiteral("<TR>") + Crlf;
    for (const Exported_Column& column : exported) row += Data_Cell(column, *grid);
    row += QStringLiteral("</TR>") + Crlf;
    // A whole row goes out in one call, with line breaks inside and one at its end, while the
    // other pieces come without a closing break. A sink that adds its own break leaves an empty
    // line after each row.
    sink(row);
  }
  sink(QStringLiteral("</tbody>"));
  sink(QStringLiteral("</TABLE>"));
  // An open dataset without records also ends here, with the header and an empty table body
  // written.
  return true;
}

}  // namespace zento
