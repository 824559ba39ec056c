/*
 * Reads a report template from JSON into a TReport and runs such a report with values supplied by
 * the caller. One Reader goes down from the root through page, bands and objects and keeps the
 * first reason for a refusal with its place; a refusal clears the report, so no half-read template
 * is left. TTemplate_Report owns a report and its row source, ties the two together after each
 * Load or Read, and answers names first from the caller and then by evaluating expressions. Load
 * or Read therefore has to come before Prepare.
 */
#include "components/report/report_template_logic.h"

#include "components/report/report_expression_logic.h"
#include "components/report/report_functions_logic.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <QStringList>

#include <bit>
#include <cmath>
#include <optional>

#include "components/report/report_layout_logic.h"
#include "components/report/report_paper_logic.h"

namespace zento {

namespace {

// Compared for equality, so a template with a lower number is refused just like one with a higher
// number.
constexpr int Format_Version = 1;
// Places and sizes in report units: a metre of paper is far beyond any page.
constexpr int Max_Units = 20000;
// An accepted template has at most six bands, one of each kind; this bound turns a long list away
// before its bands are read.
constexpr int Max_Bands = 64;
// Counted over all bands together, not for each one.
constexpr int Max_Objects = 2000;

// The reason of a refusal, with where in the file it lies ("bands[1].objects[0]").
class Reader {
 public:
  // The reason doubles as the failure flag, so Fail must be given a text that is not empty.
  bool Failed() const { return !why_.isEmpty(); }
  const QString& Why() const { return why_; }
  void Fail(const QString& where, const QString& what) {
    // The first reason wins. Reading often goes on for a few keys after a failure, and what fails
    // then may only follow from the first: a custom width of 5 is out of range and read as 0,
    // which would next be reported as a missing width.
    if (why_.isEmpty()) why_ = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
  }

  // Refuses keys the format does not know, so that a misspelt one is not ignored.
  bool Only_Keys(const QJsonObject& object, const QString& where, const QStringList& known) {
    for (auto it = object.begin(); it != object.end(); ++it)
      if (!known.contains(it.key())) {
        Fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        return false;
      }
    return true;
  }

  // Without a fallback the key is required. An empty result means that a reason has been recorded,
  // so callers can stop without reporting one themselves. A JSON null counts as present and is
  // refused.
  std::optional<int> Int(const QJsonObject& object, const QString& where, const QString& key, int low, int high,
                         std::optional<int> fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
      if (!fallback) Fail(where, QStringLiteral("\"%1\" is missing").arg(key));
      return fallback;
    }
    const double number = value.toDouble(std::nan(""));
    // 12 and 12.0 pass, 12.5 and "12" do not. The range is checked before the cast below, since
    // casting a double that does not fit into an int is undefined.
    if (!value.isDouble() || number != std::floor(number) || number < low || number > high) {
      Fail(where, QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(key).arg(low).arg(high));
      return std::nullopt;
    }
    return static_cast<int>(number);
  }

  double Number(const QJsonObject& object, const QString& where, const QString& key, double low, double high,
                double fallback) {
    const QJsonValue value = object.value(key);
    // The fallback is not held against the range. Read_Page relies on this: its sizes start at 10,
    // and a fallback of 0 stands for a size not given.
    if (value.isUndefined()) return fallback;
    if (!value.isDouble() || value.toDouble() < low || value.toDouble() > high) {
      Fail(where, QStringLiteral("\"%1\" must be a number from %2 to %3").arg(key).arg(low).arg(high));
      return fallback;
    }
    return value.toDouble();
  }

  bool Bool(const QJsonObject& object, const QString& where, const QString& key, bool fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) return fallback;
    if (!value.isBool()) {
      Fail(where, QStringLiteral("\"%1\" must be true or false").arg(key));
      return fallback;
    }
    return value.toBool();
  }

  QString Text(const QJsonObject& object, const QString& where, const QString& key, const QString& fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) return fallback;
    if (!value.isString()) {
      Fail(where, QStringLiteral("\"%1\" must be a text").arg(key));
      return fallback;
    }
    return value.toString();
  }

  // One of the given words; its position in the list.
  int Choice(const QJsonObject& object, const QString& where, const QString& key, const QStringList& words,
             int fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) return fallback;
    // The position is used by callers as an index or an enum value, so the order of the words is
    // part of their meaning. On a refusal the fallback is returned, which keeps an index within
    // its table.
    const int at = value.isString() ? static_cast<int>(words.indexOf(value.toString())) : -1;
    if (at < 0) {
      Fail(where, QStringLiteral("\"%1\" must be one of %2").arg(key, words.join(QStringLiteral(", "))));
      return fallback;
    }
    return at;
  }

  // "#RRGGBB"; `fallback` when absent.
  TColor Color(const QJsonObject& object, const QString& where, const QString& key, TColor fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) return fallback;
    const QString text = value.toString();
    const QColor color(text);
    // QColor also takes colour names and short forms, so the length and the # are checked as well:
    // "red" and "#0F0" are valid colours to it but are refused here, while "#12345G" fails as
    // invalid.
    if (!value.isString() || text.size() != 7 || !text.startsWith(QLatin1Char('#')) || !color.isValid()) {
      Fail(where, QStringLiteral("\"%1\" must be a colour as #RRGGBB").arg(key));
      return fallback;
    }
    return Rgb_Color(color.red(), color.green(), color.blue());
  }

  QJsonObject Object(const QJsonValue& value, const QString& where) {
    // A value of another type gives an empty object, which looks like one with no keys; callers
    // check Failed() before they read from it.
    if (!value.isObject()) Fail(where, QStringLiteral("must be an object { }"));
    return value.toObject();
  }

  QJsonArray Array(const QJsonObject& object, const QString& where, const QString& key, bool required) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
      if (required) Fail(where, QStringLiteral("\"%1\" is missing").arg(key));
      return {};
    }
    // A wrong type records the reason and still returns an empty list, so an empty result alone
    // does not tell absent from refused.
    if (!value.isArray()) Fail(where, QStringLiteral("\"%1\" must be a list [ ]").arg(key));
    return value.toArray();
  }

 private:
  QString why_;
};

// Runs parallel to Band_Kinds: a word's position here picks the kind there, as "master_data" at
// position 3 picks Master_Data. A new kind must go into both at the same place.
const QStringList Band_Kind_Words = {QStringLiteral("report_title"),  QStringLiteral("page_header"),
                                     QStringLiteral("master_header"), QStringLiteral("master_data"),
                                     QStringLiteral("master_footer"), QStringLiteral("page_footer")};
const TReportBandKind Band_Kinds[] = {TReportBandKind::Report_Title,  TReportBandKind::Page_Header,
                                      TReportBandKind::Master_Header, TReportBandKind::Master_Data,
                                      TReportBandKind::Master_Footer, TReportBandKind::Page_Footer};
// Positions are cast straight to TReportVisibility, so the words must keep the order of that enum.
const QStringList Visibility_Words = {QStringLiteral("always"), QStringLiteral("never"),
                                      QStringLiteral("first_page_only")};

void Read_Page(Reader& in, const QJsonObject& object, TReportPage& page) {
  const QString where = QStringLiteral("page");
  if (!in.Only_Keys(object, where,
                    {"paper", "width_mm", "height_mm", "orientation", "margins", "use_margins"}))
    return;
  // The range is only a first sieve. A code such as 10 lies within it but is in no table row, and
  // is refused by Is_Known_Paper below.
  const std::optional<int> paper = in.Int(object, where, QStringLiteral("paper"), 1, Custom_Paper_Code, 9);
  if (!paper) return;
  if (!Is_Known_Paper(*paper)) {
    in.Fail(where, QStringLiteral("paper %1 is not a known paper code").arg(*paper));
    return;
  }
  page.Paper = *paper;
  page.Width_Mm = in.Number(object, where, QStringLiteral("width_mm"), 10, 5000, 0);
  page.Height_Mm = in.Number(object, where, QStringLiteral("height_mm"), 10, 5000, 0);
  // The two sizes matter for the custom paper only; with another code they may be absent and stay
  // 0.
  if (page.Paper == Custom_Paper_Code && (page.Width_Mm <= 0 || page.Height_Mm <= 0))
    in.Fail(where, QStringLiteral("paper %1 needs \"width_mm\" and \"height_mm\"").arg(Custom_Paper_Code));
  page.Orientation = in.Choice(object, where, QStringLiteral("orientation"),
                               {QStringLiteral("portrait"), QStringLiteral("landscape")}, 0) == 1
                         ? QPageLayout::Landscape
                         : QPageLayout::Portrait;
  const QJsonArray margins = in.Array(object, where, QStringLiteral("margins"), false);
  // An empty list counts like an absent one and leaves the margins a new TReportPage starts with.
  if (!margins.isEmpty()) {
    if (margins.size() != 4) {
      in.Fail(where, QStringLiteral("\"margins\" must be four numbers: left, top, right, bottom"));
      return;
    }
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
      // An entry that is not a number is refused. The page gets its margins only after all four
      // have passed, so it never holds a mix of old and new ones.
      const double value = margins.at(i).toDouble(-1);
      if (!margins.at(i).isDouble() || value < 0 || value > Max_Units || value != std::floor(value)) {
        in.Fail(where, QStringLiteral("\"margins\" must be four whole numbers from 0 to %1").arg(Max_Units));
        return;
      }
      values[i] = static_cast<int>(value);
    }
    page.Margin_Left = values[0];
    page.Margin_Top = values[1];
    page.Margin_Right = values[2];
    page.Margin_Bottom = values[3];
  }
  page.Use_Margins = in.Bool(object, where, QStringLiteral("use_margins"), true);
}

// The place of an object on its band; its top is counted from the band's top.
bool Read_Place(Reader& in, const QJsonObject& object, const QString& where, TReportView& view) {
  // Left and top are required. Width and height fall back to 0 here, because a line leaves one of
  // them out; Read_Text and Read_Line each decide which zeros they accept.
  const std::optional<int> left = in.Int(object, where, QStringLiteral("left"), 0, Max_Units, std::nullopt);
  const std::optional<int> top = in.Int(object, where, QStringLiteral("top"), 0, Max_Units, std::nullopt);
  const std::optional<int> width = in.Int(object, where, QStringLiteral("width"), 0, Max_Units, 0);
  const std::optional<int> height = in.Int(object, where, QStringLiteral("height"), 0, Max_Units, 0);
  if (!left || !top || !width || !height) return false;
  view.Left = *left;
  view.Top = *top;
  view.Width = *width;
  view.Height = *height;
  view.Name = in.Text(object, where, QStringLiteral("name"), QString());
  view.Visibility = static_cast<TReportVisibility>(
      in.Choice(object, where, QStringLiteral("visibility"), Visibility_Words, 0));
  // Also false when the name or the visibility was refused, or anything before them, so the caller
  // adds no object then.
  return !in.Failed();
}

void Read_Font(Reader& in, const QJsonValue& value, const QString& where, TReportFont& font) {
  // Without a font the object keeps the one it was made with. A font that is given replaces it as
  // a whole: {"bold": true} means Arial, 10 points, bold and black, whatever was set before.
  if (value.isUndefined()) return;
  const QJsonObject object = in.Object(value, where);
  if (in.Failed() || !in.Only_Keys(object, where, {"name", "size", "bold", "italic", "underline", "color"})) return;
  const QString family = in.Text(object, where, QStringLiteral("name"), QStringLiteral("Arial"));
  font.Font = QFont(family.isEmpty() ? QStringLiteral("Arial") : family);
  font.Font.setPointSizeF(in.Number(object, where, QStringLiteral("size"), 1, 200, 10));
  font.Font.setBold(in.Bool(object, where, QStringLiteral("bold"), false));
  font.Font.setItalic(in.Bool(object, where, QStringLiteral("italic"), false));
  font.Font.setUnderline(in.Bool(object, where, QStringLiteral("underline"), false));
  font.Color = in.Color(object, where, QStringLiteral("color"), clBlack);
}

int Read_Frame(Reader& in, const QJsonObject& object, const QString& where) {
  const QJsonValue value = object.value(QStringLiteral("frame"));
  if (value.isUndefined()) return 0;
  // A list gives an empty string here, so it goes on to the check of its sides.
  if (value.toString() == QLatin1String("all")) return rfAll;
  const QStringList sides = {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
                             QStringLiteral("bottom")};
  const int bits[] = {rfLeft, rfTop, rfRight, rfBottom};
  int frame = 0;
  const QJsonArray list = value.toArray();
  for (const QJsonValue& side : list) {
    const int at = static_cast<int>(sides.indexOf(side.toString()));
    if (at < 0) break;
    frame |= bits[at];
  }
  // Each accepted side must have set a bit of its own, so the count of bits has to equal the
  // length of the list. ["left", "left"] sets one bit for two entries and is refused; ["left",
  // "up"] stops after one bit and is refused too, as is an empty list.
  if (!value.isArray() || frame == 0 || std::popcount(static_cast<unsigned>(frame)) != list.size()) {
    in.Fail(where, QStringLiteral("\"frame\" must be \"all\" or a list of left, top, right, bottom"));
    return 0;
  }
  return frame;
}

void Read_Text(Reader& in, const QJsonObject& object, const QString& where, TReportBand& band) {
  if (!in.Only_Keys(object, where,
                    {"type", "name", "left", "top", "width", "height", "text", "font", "align", "valign", "wrap",
                     "stretched", "frame", "frame_width", "frame_color", "fill", "gap_x", "gap_y", "visibility",
                     "expand"}))
    return;
  // The place is read into a loose object first, so that Add_Text is called only with values that
  // have passed and a refused place adds nothing to the band.
  TReportText probe;
  if (!Read_Place(in, object, where, probe)) return;
  if (probe.Width == 0 || probe.Height == 0) {
    in.Fail(where, QStringLiteral("a text needs a \"width\" and a \"height\" above 0"));
    return;
  }
  // From here on a bad key leaves the object in the band half set; that does no harm because the
  // recorded failure makes Read_Report_Template clear the whole report.
  TReportText& text = band.Add_Text(probe.Name, probe.Left, probe.Top, probe.Width, probe.Height);
  text.Visibility = probe.Visibility;
  text.Text = in.Text(object, where, QStringLiteral("text"), QString());
  text.Expand_Variables = in.Bool(object, where, QStringLiteral("expand"), true);
  Read_Font(in, object.value(QStringLiteral("font")), where + QStringLiteral(".font"), text.Font);
  const int horizontal = in.Choice(object, where, QStringLiteral("align"),
                                   {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("center")}, 0);
  const int vertical = in.Choice(object, where, QStringLiteral("valign"),
                                 {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")}, 0);
  // The horizontal position is used directly as the alignment value, so the order left, right,
  // center above must match those constants. The vertical one is translated by name and its order
  // is free.
  text.Alignment = horizontal | (vertical == 1 ? raMiddle : vertical == 2 ? raBottom : raTop);
  text.WordWrap = in.Bool(object, where, QStringLiteral("wrap"), false);
  text.Stretched = in.Bool(object, where, QStringLiteral("stretched"), false);
  text.Frame = Read_Frame(in, object, where);
  text.FrameWidth = in.Number(object, where, QStringLiteral("frame_width"), 0, 20, 1);
  text.FrameColor = in.Color(object, where, QStringLiteral("frame_color"), clBlack);
  text.FillColor = in.Color(object, where, QStringLiteral("fill"), clNone);
  // The 0 after a refused value only lets the function finish; the reason is already recorded.
  text.GapX = in.Int(object, where, QStringLiteral("gap_x"), 0, 200, 0).value_or(0);
  text.GapY = in.Int(object, where, QStringLiteral("gap_y"), 0, 200, 0).value_or(0);
}

// A line is an empty text with one frame side: along its top when it runs across, along
// its left when it runs down.
void Read_Line(Reader& in, const QJsonObject& object, const QString& where, TReportBand& band) {
  if (!in.Only_Keys(object, where, {"type", "name", "left", "top", "width", "height", "line_width", "color",
                                    "visibility"}))
    return;
  TReportText probe;
  if (!Read_Place(in, object, where, probe)) return;
  // Refuses both sizes above 0 and both at 0: 500 x 0 is a line across, 0 x 300 a line down, while
  // 500 x 300 and 0 x 0 are neither.
  if ((probe.Width > 0) == (probe.Height > 0)) {
    in.Fail(where, QStringLiteral("a line needs either a \"width\" (across) or a \"height\" (down), not both"));
    return;
  }
  TReportText& line = band.Add_Text(probe.Name, probe.Left, probe.Top, probe.Width, probe.Height);
  line.Visibility = probe.Visibility;
  line.Expand_Variables = false;
  line.Frame = probe.Width > 0 ? rfTop : rfLeft;
  // Starts at 0.1 where a text's frame starts at 0: Draw_Frame skips a frame of width 0, and a
  // line has nothing else to show.
  line.FrameWidth = in.Number(object, where, QStringLiteral("line_width"), 0.1, 20, 1);
  line.FrameColor = in.Color(object, where, QStringLiteral("color"), clBlack);
}

void Read_Band(Reader& in, const QJsonObject& object, const QString& where, TReport& report, int& objects) {
  if (!in.Only_Keys(object, where,
                    {"kind", "name", "height", "stretched", "may_break", "repeat_on_every_page", "on_first_page",
                     "on_last_page", "visibility", "objects"}))
    return;
  // Asked for separately, because Choice would take an absent kind for its fallback and make the
  // band a report title.
  if (!object.contains(QStringLiteral("kind"))) {
    in.Fail(where, QStringLiteral("\"kind\" is missing"));
    return;
  }
  const int kind = in.Choice(object, where, QStringLiteral("kind"), Band_Kind_Words, 0);
  const std::optional<int> height = in.Int(object, where, QStringLiteral("height"), 0, Max_Units, std::nullopt);
  if (in.Failed() || !height) return;
  // Bands are looked up by kind, here and in Bind, so a kind may occur only once.
  if (report.Band_Of(Band_Kinds[kind])) {
    in.Fail(where, QStringLiteral("a second %1 band").arg(Band_Kind_Words[kind]));
    return;
  }
  TReportBand& band = report.Add_Band(Band_Kinds[kind], in.Text(object, where, QStringLiteral("name"), QString()), 0,
                                      *height);
  band.Stretched = in.Bool(object, where, QStringLiteral("stretched"), false);
  band.May_Break = in.Bool(object, where, QStringLiteral("may_break"), false);
  band.Repeat_On_Every_Page = in.Bool(object, where, QStringLiteral("repeat_on_every_page"), false);
  band.On_First_Page = in.Bool(object, where, QStringLiteral("on_first_page"), true);
  band.On_Last_Page = in.Bool(object, where, QStringLiteral("on_last_page"), true);
  band.Visibility = static_cast<TReportVisibility>(
      in.Choice(object, where, QStringLiteral("visibility"), Visibility_Words, 0));
  const QJsonArray list = in.Array(object, where, QStringLiteral("objects"), false);
  for (int i = 0; i < list.size() && !in.Failed(); ++i) {
    const QString at = where + QStringLiteral(".objects[%1]").arg(i);
    // The counter belongs to the caller and runs on from band to band: the 2000th object is still
    // read, the next one is refused.
    if (++objects > Max_Objects) {
      in.Fail(at, QStringLiteral("more than %1 objects").arg(Max_Objects));
      return;
    }
    const QJsonObject item = in.Object(list.at(i), at);
    if (in.Failed()) return;
    // A missing type, or one that is not a text, becomes an empty string and ends in the refusal
    // below.
    const QString type = item.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("text")) Read_Text(in, item, at, band);
    else if (type == QLatin1String("line")) Read_Line(in, item, at, band);
    else in.Fail(at, QStringLiteral("\"type\" must be text or line"));
  }
}

// The line of a byte offset, for the parser's reason.
int Line_Of(const QByteArray& bytes, int offset) {
  return 1 + static_cast<int>(bytes.left(offset).count('\n'));
}

}  // namespace

bool Read_Report_Template(const QByteArray& bytes, TReport& report, QString* why) {
  // Emptied before anything is checked, so a report used a second time keeps neither bands nor
  // page settings of the template before.
  report.Clear();
  report.Page = TReportPage();
  auto refuse = [&](const QString& reason) {
    report.Clear();
    if (why) *why = reason;
    return false;
  };
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError)
    return refuse(QStringLiteral("not a report template (line %1: %2)")
                      .arg(Line_Of(bytes, error.offset))
                      .arg(error.errorString()));
  if (!document.isObject()) return refuse(QStringLiteral("not a report template (no { } around it)"));
  const QJsonObject root = document.object();
  const QJsonValue version = root.value(QStringLiteral("zento_report"));
  if (version.isUndefined()) return refuse(QStringLiteral("not a report template (\"zento_report\" is missing)"));
  // A version that is not a whole number turns into -1 and is refused here as well; the reason
  // shows the value as the file has it.
  if (version.toInt(-1) != Format_Version)
    return refuse(QStringLiteral("template version %1 is not known (this program reads %2)")
                      .arg(version.toVariant().toString())
                      .arg(Format_Version));
  Reader in;
  // The root has no place of its own, so the empty text makes Fail give the reason without a
  // prefix.
  if (!in.Only_Keys(root, QString(), {"zento_report", "title", "page", "bands"})) return refuse(in.Why());
  if (root.contains(QStringLiteral("page"))) {
    const QJsonObject page = in.Object(root.value(QStringLiteral("page")), QStringLiteral("page"));
    if (!in.Failed()) Read_Page(in, page, report.Page);
  }
  // The three checks on the list are chained by Failed(), so a missing list is reported as missing
  // and not as one without bands.
  const QJsonArray bands = in.Array(root, QString(), QStringLiteral("bands"), true);
  if (!in.Failed() && bands.isEmpty()) in.Fail(QString(), QStringLiteral("the template has no band"));
  if (!in.Failed() && bands.size() > Max_Bands) in.Fail(QString(), QStringLiteral("more than %1 bands").arg(Max_Bands));
  int objects = 0;
  // Stops at the first band that fails; the rest could no longer change the reason.
  for (int i = 0; i < bands.size() && !in.Failed(); ++i) {
    const QString where = QStringLiteral("bands[%1]").arg(i);
    const QJsonObject band = in.Object(bands.at(i), where);
    if (!in.Failed()) Read_Band(in, band, where, report, objects);
  }
  if (in.Failed()) return refuse(in.Why());
  // The layer places objects from the paper's left edge; the file's from the left margin.
  const int left = report.Page.Use_Margins ? report.Page.Margin_Left : 0;
  // Done once, after the whole template has been accepted: with a left margin of 40 an object at
  // 10 moves to 50, and with use_margins off it stays at 10.
  for (const auto& band : report.Bands())
    for (const auto& object : band->Objects) object->Left += left;
  return true;
}

bool Load_Report_Template(const QString& path, TReport& report, QString* why) {
  // Cleared before the file is looked at, so that the report is empty after each of the refusals
  // below too.
  report.Clear();
  const QFileInfo info(path);
  if (!info.exists()) {
    if (why) *why = QStringLiteral("the file does not exist");
    return false;
  }
  if (!info.isFile()) {
    if (why) *why = QStringLiteral("not a file");
    return false;
  }
  if (info.size() > Report_Template_Max_Bytes) {
    if (why) *why = QStringLiteral("the file is larger than %1 bytes").arg(Report_Template_Max_Bytes);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (why) *why = file.errorString();
    return false;
  }
  // The read has its own bound, since the size was taken before the file was opened: however much
  // it has grown, no more than the limit and one byte come into memory.
  return Read_Report_Template(file.read(Report_Template_Max_Bytes + 1), report, why);
}

TTemplate_Report::TTemplate_Report() : rows_(QStringLiteral("Rows")) {
  // The handler keeps a pointer to this object, so it works only while the object stays where it
  // is. The OnGetValue asked inside is the one of TTemplate_Report, set by the caller, and not the
  // report's own handler of the same name.
  report_.OnGetValue = [this](const QString& name, QString& value) {
    // The caller comes first, so it can answer a whole expression itself. Otherwise "[Price] * 2"
    // goes on to Evaluate, while a bare Price does not.
    if (OnGetValue && OnGetValue(name, rows_.RecNo(), value)) return true;
    // Calls and bracketed fields only: a plain unknown name prints as it stands.
    return (name.contains(QLatin1Char('(')) || name.contains(QLatin1Char('['))) && Evaluate(name, value);
  };
}

bool TTemplate_Report::Evaluate(const QString& text, QString& value) {
  // A field of the record, a name the caller knows, or a function.
  TReport_Expression expression;
  const auto known = [this](const QString& name) -> std::optional<QVariant> {
    QString answer;
    if (OnGetValue && OnGetValue(name, rows_.RecNo(), answer)) {
      bool number = false;
      const double as_number = answer.toDouble(&number);
      // An answer that reads wholly as a number joins the expression as one, so that it can be
      // calculated with. The conversion follows the C locale: "12.50" becomes 12.5, "12,50" stays
      // a text.
      return number ? QVariant(as_number) : QVariant(answer);
    }
    return std::nullopt;
  };
  // The first argument is dropped: the caller is asked by the field's name alone, just as for a
  // variable.
  expression.Field = [known](const QString&, const QString& field) { return known(field); };
  expression.Variable = known;
  // The expression refers to itself here, which holds because it is local and used only within
  // this call. The function receives its arguments as texts, together with the expression.
  expression.Call = [&expression](const QString& name, const QStringList& arguments) {
    return Call_Report_Function(name, arguments, expression);
  };
  try {
    // The value is assigned only after the evaluation has succeeded, so a caller that gets false
    // finds its value unchanged. Exceptions of other types pass through.
    value = TReport_Expression::To_Text(expression.Evaluate(text));
    return true;
  } catch (const TReport_Expression_Error&) {
    // Not an expression of this layer: the text prints as it stands.
    return false;
  }
}

void TTemplate_Report::Bind() {
  // The band gets a plain pointer to rows_, which must outlive its use by the report. A template
  // without a data band is left unbound.
  if (TReportBand* data = report_.Band_Of(TReportBandKind::Master_Data)) data->Data_Source = &rows_;
}

bool TTemplate_Report::Load(const QString& path, QString* why) {
  const bool loaded = Load_Report_Template(path, report_, why);
  // Needed after each load, because reading replaces the bands and with them the earlier tie to
  // the rows. After a failed load the report has been cleared and there is no band to tie.
  Bind();
  return loaded;
}

bool TTemplate_Report::Read(const QByteArray& bytes, QString* why) {
  // Takes a template already in memory; the size limit of Load_Report_Template is not applied on
  // this way.
  const bool loaded = Read_Report_Template(bytes, report_, why);
  Bind();
  return loaded;
}

bool TTemplate_Report::Prepare() { return report_.Prepare(); }

}  // namespace zento
