#pragma once
// The texts a data grid's exports are made of: the HTML table of a grid with one style
// rule per exported column, the escaping of texts for HTML, colour and font texts for
// style sheets, the export text of a field, and the spreadsheet number formats of the
// date and time display formats (the Greek letters a Greek spreadsheet program reads).
//
// Every exported value and caption goes through Html_Escape, so that no text of a record
// (a guest's name) can change the HTML around it.

#include <QFont>
#include <QString>

#include <functional>

#include "components/color_logic.h"

namespace zento {

class TDBGridPrintSource;
class TField;

// "&" "&AMP;", "'" "&apos;", '"' "&quot;", "<" "&LT;", ">" "&GT;" (each character
// replaced once), then every CR LF "<br>".
QString Html_Escape(const QString& text);
// "#" and the red, green and blue bytes as two lower-case hexadecimal digits each;
// system colours resolved.
QString Color_To_Html(TColor color);
// "font: [bold ][italic ]<pixels>px <name>;color:<colour>;"; empty without a font.
QString Font_To_Css(const QFont* font, TColor color);
// "bold" or "normal" ("normal" without a font).
QString Font_Weight_Css(const QFont* font);

// The text of a field in an export: a memo's whole text; a number, date or time in its
// display format or get-text handler, else its plain value; a boolean without display
// texts "ΝΑΙ" for true and nothing for false; any other field its display text.
QString Field_Export_Text(const TField* field);
// A number field's value without its display format: a float or BCD field's as
// Float_To_Str writes it, an integer's digits; empty for null.
QString Field_Plain_Number(const TField& field);

// A date-time display format, and a time display format, as a spreadsheet number
// format: "dd/mm/yyyy hh:nn" gives "ηη/μμ/εεεε ωω:λλ", a time's "hh:mm:ss.zzz"
// "ωω:λλ:δδ,000".
QString DateFormat_To_Xls(const QString& format);
QString TimeFormat_To_Xls(const QString& format);

// Takes the lines of an HTML text one at a time, so that a long grid's page can go to its
// file as it is made instead of being held whole.
using THtml_Line_Sink = std::function<void(const QString& line)>;

// The HTML table of the grid's visible printable columns and its records (only those
// whose boolean SELECTED field is true when any is): the lines go to `sink`, the style
// rules of the columns (td.c0, td.c1, ...) are added to `style`, all of them before the
// first line goes out (the page's head, which holds them, comes before the table). With
// a table id the table carries it and the summary; without, a border and the grid's
// colour. False, and nothing written, without grid, sink, open dataset or exported
// column. The dataset's current record is kept, also when the sink throws.
bool Grid_To_Html_Table(TDBGridPrintSource* grid, const THtml_Line_Sink& sink, QString& style,
                        const QString& summary, const QString& table_id);

}  // namespace zento
