/*
 * Moves a grid's page settings between the print component and a small XML file, and works out
 * which printer a grid gets back. Writing goes from the component, or from fixed defaults, through
 * TPage_Values into Write; reading sends each element through Apply straight into the component.
 * The Groups table drives both directions, so element names and section fields stay paired.
 * Load_Print_Settings_From picks the grid's file or the default one and hands it to
 * Read_Print_Settings, which may stop part way with the earlier values already set.
 */
#include "admin/grid_print/print_settings_file_logic.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <cmath>

#include "components/color_logic.h"
#include "components/font_style_logic.h"
#include "components/fr_custom_print_data_set_logic.h"
#include "components/fr_section_params_logic.h"

namespace zento {

namespace print_settings_file_logic {

// The frame line a group's Frame element stands for; 0: the group has no Frame element.
struct TGroup {
  // The start of the group's element names: "HL" gives HLColor, HLFontName, HLFontSize and so on.
  const char* prefix;
  // A pointer to member, so that one table serves both the reading of a const component and the
  // writing into a changeable one.
  TfrAdvSectionParams TfrCustomPrintDataSet::* section;
  TfrFrameLines frame;
};

// The order is also the index into TPage_Values::groups, and Default_Values addresses groups 0, 1,
// 4 and 6 by number, so a new or moved row needs those indexes adjusted. No prefix is the
// beginning of another, so an element name matches at most one row.
constexpr std::array<TGroup, 7> Groups = {{
    {"Title", &TfrCustomPrintDataSet::Title, frBottom},
    {"HL", &TfrCustomPrintDataSet::PageHeaderLeft, frBottom},
    {"HC", &TfrCustomPrintDataSet::PageHeaderCenter, 0},
    {"HR", &TfrCustomPrintDataSet::PageHeaderRight, 0},
    {"FL", &TfrCustomPrintDataSet::PageFooterLeft, frTop},
    {"FC", &TfrCustomPrintDataSet::PageFooterCenter, 0},
    {"FR", &TfrCustomPrintDataSet::PageFooterRight, 0},
}};

// The two words are the ones Read_Bool recognises.
QString Bool_Text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Six significant digits with a decimal point whatever the user's locale, as Read_Double expects:
// 12.3456789 becomes "12.3457" and 10 stays "10".
QString Number_Text(double value) { return QString::number(value, 'g', 6); }

// Written as a signed 32-bit number because Apply reads colours with Read_Int: 0x80000000 goes out
// as -2147483648, whereas 2147483648 would overflow toInt and stop the reading.
QString Color_Text(TColor color) { return QString::number(static_cast<qint32>(color)); }

// One section as the file holds it.
struct TGroup_Values {
  TColor color = clNone;
  QString font_name = QStringLiteral("Verdana");
  double font_size = 9;
  TColor font_color = 0;
  QString style;
  bool frame = false;
  QString text;
};

// The initial values here and in TGroup_Values are the bulk of the default file; changing one
// changes every default file written afterwards. Values_Of overwrites all of them.
struct TPage_Values {
  bool center = true;
  bool portrait = true;
  bool auto_orientation = true;
  double margins[4] = {0, 0, 0, 0};  // left, right, top, bottom
  bool use_margins = true;
  int page_size = 9;
  int page_width = 0;
  int page_height = 0;
  bool header_on_first = true;
  bool header_only_first = false;
  bool footer_on_first = true;
  bool footer_on_last = true;
  std::array<TGroup_Values, 7> groups;
};

// Adds what differs between groups to the common initial values; the indexes follow Groups: 0
// Title, 1 HL, 4 FL, 6 FR. The bracketed words are stored as plain text, nothing here replaces
// them.
TPage_Values Default_Values() {
  TPage_Values values;
  values.groups[0].font_size = 12;
  values.groups[0].style = QStringLiteral("b");
  values.groups[1].frame = true;
  values.groups[4].frame = true;
  values.groups[4].text = QStringLiteral("[DATE]");
  values.groups[6].text = QStringLiteral("- [PAGE#] -");
  return values;
}

// Copies the component so that Write needs to know only one source of values, whether they are
// defaults or live settings.
TPage_Values Values_Of(const TfrCustomPrintDataSet& print) {
  TPage_Values values;
  values.center = print.TryToCenter;
  values.portrait = print.Orientation == poPortrait;
  values.auto_orientation = print.AutoOrientation.Enabled;
  values.margins[0] = print.PageMargins.Left;
  values.margins[1] = print.PageMargins.Right;
  values.margins[2] = print.PageMargins.Top;
  values.margins[3] = print.PageMargins.Bottom;
  values.use_margins = print.PageMargins.UseMargins;
  values.page_size = print.PageSize;
  values.page_width = print.PageWidth;
  values.page_height = print.PageHeight;
  values.header_on_first = print.HeaderOnFirstPage;
  values.header_only_first = print.HeaderOnlyOnFirstPage;
  values.footer_on_first = print.FooterOnFirstPage;
  values.footer_on_last = print.FooterOnLastPage;
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    const TfrAdvSectionParams& section = print.*(Groups[i].section);
    TGroup_Values& group = values.groups[i];
    group.color = section.Color;
    group.font_name = section.Font.Font.family();
    // Qt gives -1 here for a font sized in pixels. It is written as -1, and Apply then leaves the
    // font's size alone.
    group.font_size = section.Font.Font.pointSizeF();
    group.font_color = section.Font.Color;
    group.style = Font_Style_Str(section.Font.Font);
    // Only whether there is a frame is kept, not which lines it has; reading puts back the one
    // line Groups names for the section.
    group.frame = section.Frame != 0;
    group.text = section.Text;
  }
  return values;
}

// An empty name is what Print_Settings_File_Name returns for a refused key, so such a key ends
// here as false.
bool Write(const QString& file_name, const QString& key, const TPage_Values& values) {
  if (file_name.isEmpty()) return false;
  // The text goes to a temporary file that replaces the target only on commit, so any failure
  // before that leaves the previous file as it was.
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(-1);  // one tab a level
  xml.writeStartDocument(QStringLiteral("1.0"));
  xml.writeComment(QStringLiteral("PLEASE DONT EDIT THIS FILE"));
  xml.writeStartElement(QStringLiteral("RPT_SETTINGS"));
  xml.writeAttribute(QStringLiteral("FormKey"), key);
  const auto element = [&xml](const QString& name, const QString& text) { xml.writeTextElement(name, text); };
  element(QStringLiteral("Center"), Bool_Text(values.center));
  // The element holds a boolean, true for portrait; Apply turns it back into the enumeration.
  element(QStringLiteral("Orientation"), Bool_Text(values.portrait));
  element(QStringLiteral("AutoOrientation"), Bool_Text(values.auto_orientation));
  element(QStringLiteral("FRMarginLeft"), Number_Text(values.margins[0]));
  element(QStringLiteral("FRMarginRight"), Number_Text(values.margins[1]));
  element(QStringLiteral("FRMarginTop"), Number_Text(values.margins[2]));
  element(QStringLiteral("FRMarginBottom"), Number_Text(values.margins[3]));
  element(QStringLiteral("FRUseMargins"), Bool_Text(values.use_margins));
  element(QStringLiteral("FRPageSize"), QString::number(values.page_size));
  element(QStringLiteral("FRPageWidth"), QString::number(values.page_width));
  element(QStringLiteral("FRPageHeight"), QString::number(values.page_height));
  element(QStringLiteral("HeaderOnFirst"), Bool_Text(values.header_on_first));
  element(QStringLiteral("HeaderOnlyFirst"), Bool_Text(values.header_only_first));
  element(QStringLiteral("FooterOnFirst"), Bool_Text(values.footer_on_first));
  element(QStringLiteral("FooterOnLast"), Bool_Text(values.footer_on_last));
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    const QString prefix = QString::fromLatin1(Groups[i].prefix);
    const TGroup_Values& group = values.groups[i];
    element(prefix + QStringLiteral("Color"), Color_Text(group.color));
    element(prefix + QStringLiteral("FontName"), group.font_name);
    // Rounded to whole points because Read_Int refuses a fraction: 10.5 is written as 11.
    element(prefix + QStringLiteral("FontSize"), QString::number(static_cast<int>(std::lround(group.font_size))));
    element(prefix + QStringLiteral("FontColor"), Color_Text(group.font_color));
    element(prefix + QStringLiteral("Style"), group.style);
    // HC, HR, FC and FR get no Frame element; Read_Print_Settings copies their frames from HL and
    // FL.
    if (Groups[i].frame != 0) element(prefix + QStringLiteral("Frame"), Bool_Text(group.frame));
    element(prefix + QStringLiteral("Text"), group.text);
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  // With a write error the commit is skipped, and the temporary file is dropped when the QSaveFile
  // goes out of scope.
  return !xml.hasError() && file.commit();
}

// Takes the two words in any case, or a number where anything but 0 is true: " TRUE " and "-1"
// give true, "0" false. "yes" and an empty text give no value.
std::optional<bool> Read_Bool(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double number = trimmed.toDouble(&ok);
  if (!ok) return std::nullopt;
  return number != 0;
}

// Blanks around the number are allowed; "12.5", an empty text or a number beyond the int range
// gives no value.
std::optional<int> Read_Int(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> Read_Double(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Sets the field an element names; false when its value does not read. Unknown names
// are skipped (true).
bool Apply(TfrCustomPrintDataSet& print, const QString& name, const QString& text) {
  // The three setters share one rule: a text that does not read leaves the field untouched and
  // returns false, which ends the reading in Read_Print_Settings.
  const auto set_bool = [&text](bool& field) {
    const std::optional<bool> value = Read_Bool(text);
    if (value) field = *value;
    return value.has_value();
  };
  const auto set_int = [&text](int& field) {
    const std::optional<int> value = Read_Int(text);
    if (value) field = *value;
    return value.has_value();
  };
  const auto set_double = [&text](double& field) {
    const std::optional<double> value = Read_Double(text);
    if (value) field = *value;
    return value.has_value();
  };
  if (name == QLatin1String("Center")) return set_bool(print.TryToCenter);
  if (name == QLatin1String("Orientation")) {
    const std::optional<bool> value = Read_Bool(text);
    if (value) print.Orientation = *value ? poPortrait : poLandscape;
    return value.has_value();
  }
  if (name == QLatin1String("AutoOrientation")) return set_bool(print.AutoOrientation.Enabled);
  if (name == QLatin1String("FRMarginLeft")) return set_double(print.PageMargins.Left);
  if (name == QLatin1String("FRMarginRight")) return set_double(print.PageMargins.Right);
  if (name == QLatin1String("FRMarginTop")) return set_double(print.PageMargins.Top);
  if (name == QLatin1String("FRMarginBottom")) return set_double(print.PageMargins.Bottom);
  if (name == QLatin1String("FRUseMargins")) return set_bool(print.PageMargins.UseMargins);
  if (name == QLatin1String("FRPageSize")) return set_int(print.PageSize);
  if (name == QLatin1String("FRPageWidth")) return set_int(print.PageWidth);
  if (name == QLatin1String("FRPageHeight")) return set_int(print.PageHeight);
  if (name == QLatin1String("HeaderOnFirst")) return set_bool(print.HeaderOnFirstPage);
  if (name == QLatin1String("HeaderOnlyFirst")) return set_bool(print.HeaderOnlyOnFirstPage);
  if (name == QLatin1String("FooterOnFirst")) return set_bool(print.FooterOnFirstPage);
  if (name == QLatin1String("FooterOnLast")) return set_bool(print.FooterOnLastPage);
  // Page names were compared whole above, so what arrives here is a group element or unknown.
  // "HLFontSize" splits into the group HL and the field "FontSize".
  for (const TGroup& group : Groups) {
    const QString prefix = QString::fromLatin1(group.prefix);
    if (!name.startsWith(prefix)) continue;
    const QString field = name.mid(prefix.size());
    TfrAdvSectionParams& section = print.*(group.section);
    // Both colours share the integer reading; the conditional below picks the target.
    if (field == QLatin1String("Color") || field == QLatin1String("FontColor")) {
      const std::optional<int> value = Read_Int(text);
      if (!value) return false;
      (field == QLatin1String("Color") ? section.Color : section.Font.Color) = static_cast<TColor>(*value);
      return true;
    }
    if (field == QLatin1String("FontName")) {
      // The family name is taken exactly as read, without trimming, and so is the section text
      // below.
      section.Font.Font.setFamily(text);
      return true;
    }
    if (field == QLatin1String("FontSize")) {
      const std::optional<int> value = Read_Int(text);
      if (!value) return false;
      // QFont needs a point size above 0. A zero or negative number still counts as read, but the
      // font keeps its present size.
      if (*value > 0) section.Font.Font.setPointSize(*value);
      return true;
    }
    if (field == QLatin1String("Style")) {
      Apply_Font_Styles(section.Font.Font, Str_To_FontStyles(text));
      return true;
    }
    if (field == QLatin1String("Text")) {
      section.Text = text;
      return true;
    }
    // For a group without a frame line, such as HC, the condition fails and the element is skipped
    // like an unknown one.
    if (field == QLatin1String("Frame") && group.frame != 0) {
      const std::optional<bool> value = Read_Bool(text);
      // True sets the group's own line, for example frBottom for HL; false clears the frame
      // altogether.
      if (value) section.Frame = *value ? group.frame : 0;
      return value.has_value();
    }
  }
  return true;
}

}  // namespace print_settings_file_logic

namespace psf = print_settings_file_logic;

// "TMain" and "Grid1" with tag 3 give "TMainGrid1_3"; with tag 0 they give "TMainGrid1".
QString Grid_Print_Key_Of(const QString& form_class, const QString& grid_name, int tag) {
  QString key = form_class + grid_name;
  if (tag != 0) key += QLatin1Char('_') + QString::number(tag);
  return key;
}

// The key is joined to a folder, so it may hold nothing that leads to another one. Two dots in a
// row are refused anywhere, so "a..b" fails while "a.b" passes.
bool Is_Safe_File_Key(const QString& key) {
  return !key.isEmpty() && !key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char('\\')) &&
         !key.contains(QLatin1String(".."));
}

QString Print_Settings_File_Name(const QString& folder, const QString& key) {
  if (!Is_Safe_File_Key(key) || folder.isEmpty()) return QString();
  return folder + QLatin1Char('/') + key + QStringLiteral(".xml");
}

bool Write_Default_Print_Settings(const QString& file_name) {
  return psf::Write(file_name, QString::fromLatin1(Default_Print_Settings_Key), psf::Default_Values());
}

bool Write_Print_Settings(const QString& file_name, const QString& key, const TfrCustomPrintDataSet& print) {
  return psf::Write(file_name, key, psf::Values_Of(print));
}

TPrint_Settings_Read Read_Print_Settings(const QString& file_name, TfrCustomPrintDataSet& print, bool monochrome,
                                         QString* bad_element) {
  QFile file(file_name);
  // The size is checked before opening. A missing file has size 0 and is caught by the failing
  // open.
  if (QFileInfo(file_name).size() > Max_Grid_File_Size || !file.open(QIODevice::ReadOnly))
    return TPrint_Settings_Read::No_Document;
  QXmlStreamReader xml(&file);
  if (!xml.readNextStartElement()) return TPrint_Settings_Read::No_Document;
  // Set only once a root element was found, so that every No_Document result leaves the component
  // unchanged.
  print.Monochrome = monochrome;
  // Walks the root's direct children and ends at the root's end tag or at the first XML error.
  while (xml.readNextStartElement()) {
    const QString name = xml.name().toString();
    // A child holding further elements reads as its text up to them; a read error ends
    // the reading with what was set so far.
    const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
    if (!psf::Apply(print, name, text)) {
      // This return skips the frame copying below, so after a bad value the centre and right
      // sections keep the frames they had.
      if (bad_element) *bad_element = name;
      return TPrint_Settings_Read::Bad_Value;
    }
  }
  // Has to follow the loop, because the HL and FL frames are final only when all elements are
  // read.
  print.PageHeaderCenter.Frame = print.PageHeaderLeft.Frame;
  print.PageHeaderRight.Frame = print.PageHeaderLeft.Frame;
  print.PageFooterCenter.Frame = print.PageFooterLeft.Frame;
  print.PageFooterRight.Frame = print.PageFooterLeft.Frame;
  return TPrint_Settings_Read::Read;
}

TPrint_Settings_Read Load_Print_Settings_From(const QString& folder, const QString& key,
                                              TfrCustomPrintDataSet& print, bool monochrome,
                                              const std::function<void(const QString&)>& message,
                                              QString* bad_element) {
  QString file_name = Print_Settings_File_Name(folder, key);
  // A refused key or empty folder ends quietly; the message is only for a missing file.
  if (file_name.isEmpty()) return TPrint_Settings_Read::No_Document;
  if (!QFileInfo::exists(file_name)) {
    file_name = Print_Settings_File_Name(folder, QString::fromLatin1(Default_Print_Settings_Key));
    // The result is not needed: the check that follows finds out whether the file is there now,
    // and reports if not.
    if (!QFileInfo::exists(file_name)) Write_Default_Print_Settings(file_name);
  }
  if (!QFileInfo::exists(file_name)) {
    if (message) message(QString::fromUtf8(Print_Settings_Load_Error_Text));
    return TPrint_Settings_Read::No_Document;
  }
  return Read_Print_Settings(file_name, print, monochrome, bad_element);
}

// None means that nothing should be switched: no printer was stored, the stored one is already
// chosen, or its position lies outside the list.
std::optional<QString> Printer_To_Choose(const TPrinter_Choice& stored, const QStringList& printers,
                                         int present_index, const QString& present_name) {
  if (stored.Index == -1 || stored.Name.isEmpty()) return std::nullopt;
  if (stored.Index == present_index && stored.Name == present_name) return std::nullopt;
  if (stored.Index < 0 || stored.Index >= printers.size()) return std::nullopt;
  // The name outranks the position, since the list may have changed order. With printers A and B,
  // a stored B at 0 gives B; a stored C at 0 is not found by name and gives A.
  const int by_name = printers.indexOf(stored.Name);
  return printers.at(by_name >= 0 ? by_name : stored.Index);
}

// The default printer is stored as an empty name and -1, which Printer_To_Choose answers with
// none.
TPrinter_Choice Printer_Choice_To_Store(bool default_entry, const QString& present_name, int present_index) {
  if (default_entry) return {};
  return {present_name, present_index};
}

}  // namespace zento
