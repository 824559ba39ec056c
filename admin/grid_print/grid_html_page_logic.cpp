/*
 * Builds the text that goes before and after a grid's HTML table, from the grid's look and the
 * title and page sections of its print data set. Grid_Html_Page_Start puts the head first and the
 * header block second; Grid_Html_Page_End puts the footer block before the closing tags. Both
 * blocks go through the same helpers, which decide whether a section is shown and turn it into a
 * table cell. Nothing is kept between calls, and the texts stay Unicode until Grid_Html_Line_Bytes
 * encodes them.
 */
#include "admin/grid_print/grid_html_page_logic.h"

#include <cstdlib>

#include "components/fr_custom_print_data_set_logic.h"
#include "components/grid_export_logic.h"
#include "platform/cp1253.h"

namespace zento {

namespace grid_html_page_logic {

const QString Crlf = QStringLiteral("\r\n");

// One "[" drops the whole text, not just the variable: "Page [PAGE#]" leaves nothing, not "Page ".
bool Shown(const QString& text) { return !text.isEmpty() && !text.contains(QLatin1Char('[')); }

// align is a piece of CSS that is empty or ends in ";", because the font's CSS follows it
// directly. A section that is not shown still gives an empty cell, so that the others keep their
// left, centre and right places.
QString Cell(const TfrAdvSectionParams& section, const QString& align) {
  if (!Shown(section.Text)) return QStringLiteral("<td></td>");
  return QStringLiteral("<td style=\"") + align + Font_To_Css(&section.Font.Font, section.Font.Color) +
         QStringLiteral("\">") + Html_Escape(section.Text) + QStringLiteral("</td>");
}

// Closes the table as well as the row; the caller has to write the opening table tag just before
// it.
QString Row(const TfrAdvSectionParams& left, const TfrAdvSectionParams& centre, const TfrAdvSectionParams& right) {
  return QStringLiteral("<tr>") + Cell(left, QString()) + Cell(centre, QStringLiteral("text-align:center;")) +
         Cell(right, QStringLiteral("text-align:right;")) + QStringLiteral("</tr></table>");
}

bool Any_Shown(const TfrAdvSectionParams& a, const TfrAdvSectionParams& b, const TfrAdvSectionParams& c) {
  return Shown(a.Text) || Shown(b.Text) || Shown(c.Text);
}

}  // namespace grid_html_page_logic

namespace ghp = grid_html_page_logic;

QString Grid_Html_Head(const TGrid_Html_Look& look, const QString& column_rules, const QString& title) {
  const QString line_colour = Color_To_Html(look.Line_Color);
  QStringList head;
  // The pixel size goes in without its sign, so -13 and 13 both give 13px. The properties that
  // start with "*" are read by old Internet Explorer versions and passed over by other browsers.
  head << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"")
       << QStringLiteral("\"http://www.w3.org/TR/html4/loose.dtd\">")
       << QStringLiteral("<html lang=\"el\"><head>")
       << QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"el\">")
       << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1253\">")
       << QStringLiteral("<style type=\"text/css\">")
       << QStringLiteral("#sofT {font-family: %1; font-weight: normal; font-size: %2px; color: %3; "
                         "background-color: %4; empty-cells: show; border: 1px solid black; border-spacing: 0px; "
                         "border-collapse: separate; *border-collapse: collapse;}")
              .arg(look.Font_Name)
              .arg(std::abs(look.Font_Pixels))
              .arg(Color_To_Html(look.Font_Color), Color_To_Html(look.Empty_Color))
       << QStringLiteral("#sofT th {padding: 3px 3px 3px 3px; border-bottom: 1px solid %1; border-right: 1px solid %1; "
                         "border-top: 1px solid %2; border-left: 1px solid %2;}")
              .arg(Color_To_Html(8421504), Color_To_Html(14737632))
       << QStringLiteral("#sofT td {padding: 2px 3px 2px 3px; border-top: %1px solid %2; border-right: %1px solid %2; "
                         "*position: relative;}")
              .arg(look.Line_Width)
              .arg(line_colour)
       << QStringLiteral("</style>");
  if (!column_rules.isEmpty())
    head << QStringLiteral("<style type=\"text/css\">") << column_rules << QStringLiteral("</style>");
  head << QStringLiteral("<title>") + Html_Escape(title) + QStringLiteral("</title>")
       << QStringLiteral("</head><body>");
  // The result is one string with line breaks inside it and none at its end; the last one comes
  // from Grid_Html_Line_Bytes.
  return head.join(ghp::Crlf);
}

QString Grid_Html_Header_Block(const TfrCustomPrintDataSet& print) {
  QString block;
  if (!print.Title.Text.isEmpty()) {
    block += QStringLiteral("<div style=\"text-align:center;") + Font_To_Css(&print.Title.Font.Font, print.Title.Font.Color) +
             QStringLiteral("\">") + Html_Escape(print.Title.Text) + QStringLiteral("</div><br>");
    if (print.Title.Frame != 0) block += QStringLiteral("<hr><br>");
  }
  if (ghp::Any_Shown(print.PageHeaderLeft, print.PageHeaderCenter, print.PageHeaderRight)) {
    block += QStringLiteral("<table class=\"page_header\" BORDER=0 width=\"100%\">") +
             ghp::Row(print.PageHeaderLeft, print.PageHeaderCenter, print.PageHeaderRight);
    // The Frame of the left section alone decides about the rule under the whole header block; the
    // centre and right frames are not looked at.
    if (print.PageHeaderLeft.Frame != 0) block += QStringLiteral("<hr><br>");
  }
  return block;
}

QString Grid_Html_Footer_Block(const TfrCustomPrintDataSet& print) {
  if (!ghp::Any_Shown(print.PageFooterLeft, print.PageFooterCenter, print.PageFooterRight)) return QString();
  QString block;
  // The footer's rule stands above its table, the header's below, so both lie between the block
  // and the grid.
  if (print.PageFooterLeft.Frame != 0) block += QStringLiteral("<hr><br>");
  return block + QStringLiteral("<table BORDER=0 class=\"page_footer\" width=\"100%\">") +
         ghp::Row(print.PageFooterLeft, print.PageFooterCenter, print.PageFooterRight);
}

QStringList Grid_Html_Page_Start(const TGrid_Html_Look& look, const TfrCustomPrintDataSet& print,
                                 const QString& title, const QString& column_rules) {
  QStringList lines{Grid_Html_Head(look, column_rules, title)};
  // An empty block is not added, since it would come out as a blank line in the file.
  if (const QString header = Grid_Html_Header_Block(print); !header.isEmpty()) lines << header;
  return lines;
}

QStringList Grid_Html_Page_End(const TfrCustomPrintDataSet& print) {
  QStringList lines;
  if (const QString footer = Grid_Html_Footer_Block(print); !footer.isEmpty()) lines << footer;
  lines << QStringLiteral("</body></html>");
  return lines;
}

QByteArray Grid_Html_Line_Bytes(const QString& line) { return Cp1253_Encode(line) + "\r\n"; }

}  // namespace zento
