#pragma once
// The small markup of the HTML labels, the HTML list and the log lines: <b>, <i>, <u>,
// <br>, <font color="..."> with a colour name of the log lines ("clRed", "clBlue"...) or
// "#rrggbb", and the entities &lt; &gt; &amp;. A colour lasts to the end of its line when
// no </font> closes it, as the log lines are written. Every other tag or entity is shown
// as the text it is, so that an outside text (a guest's name from the PMS) can bring no
// image, link or table into a label. Line breaks are <br> and the line-end characters.

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace zento {

struct TMarkupStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<QColor> colour;  // none: the control's own text colour
  bool operator==(const TMarkupStyle&) const = default;
};

struct TMarkupRun {
  QString text;
  TMarkupStyle style;
  bool operator==(const TMarkupRun&) const = default;
};

using TMarkupLine = std::vector<TMarkupRun>;

// The lines of a markup text, each a list of runs of one style (empty lines have none).
std::vector<TMarkupLine> Parse_Markup(QStringView markup);

// The text a reader sees, without the tags, lines joined by "\n".
QString Markup_Plain_Text(QStringView markup);

// The colour of a colour name of the log lines or of "#rrggbb"; none for anything else.
std::optional<QColor> Markup_Colour(QStringView name);

}  // namespace zento
