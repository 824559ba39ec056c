/*
 * Moves the page settings of a print component into plain dialog values and back. On opening,
 * Page_Options_Of copies flags, texts and fonts, turns measures into text and matches the paper
 * code against the current printer's list. On confirming, Apply_Page_Options parses the typed
 * measures before its first write, then stores everything in the same component. Custom_Paper_Code
 * ties the two directions together: it is the fallback entry of the paper list, and only with it
 * are the width and height texts filled and read.
 */
#include "components/fr_tblopt_form_logic.h"

#include "components/fr_custom_print_data_set_logic.h"
#include "components/report/report_paper_logic.h"
#include "components/report/report_printers_logic.h"
#include "platform/format_settings.h"

#include <algorithm>
#include <cmath>

namespace zento {

namespace fr_tblopt_form_logic {

// The component's texts break lines with CR LF and the boxes with LF alone; reading and writing
// must convert in opposite directions, or line breaks would change on a round trip.
const QString Crlf = QStringLiteral("\r\n");

}  // namespace fr_tblopt_form_logic

std::vector<int> Page_Options_Papers(const QString& printer) {
  std::vector<int> papers = Report_Printers().Printer_Papers(printer);
  // Taken out wherever the printer lists it and added again at the end, so the custom code occurs
  // exactly once and last. A printer without papers still gives a list of one entry.
  papers.erase(std::remove(papers.begin(), papers.end(), Custom_Paper_Code), papers.end());
  papers.push_back(Custom_Paper_Code);
  return papers;
}

// A code the list lacks, such as one stored while another printer was in use, falls back to the
// custom size, so the result is an entry of any list made by Page_Options_Papers.
int Page_Options_Paper_Choice(const std::vector<int>& papers, int code) {
  return std::find(papers.begin(), papers.end(), code) != papers.end() ? code : Custom_Paper_Code;
}

std::optional<double> Page_Options_Number(const QString& text) {
  QString number = text.trimmed();
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = number.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString Page_Options_Number_Text(double value) { return Float_To_Str(value, 4); }

QString Not_A_Number_Text(const QString& field_label) {
  return QStringLiteral("Μη έγκυρος αριθμός στο πεδίο \"%1\".").arg(field_label);
}

TPageOptionsValues Page_Options_Of(TfrCustomPrintDataSet& print, const TPrintTextsEditable& editable) {
  TPageOptionsValues values;
  values.StretchCheck = !print.PageMargins.UseMargins;
  values.BlackAndWhite = print.Monochrome;
  values.ReportTryToCenter = print.TryToCenter;
  values.HeaderOnFirst = print.HeaderOnFirstPage;
  values.HeaderOnlyFirst = print.HeaderOnlyOnFirstPage;
  values.FooterOnFirst = print.FooterOnFirstPage;
  values.FooterOnLast = print.FooterOnLastPage;
  // The left section stands for all three in the single header box, as it does for the footer;
  // Apply_Page_Options gives the three of them the same frame.
  values.HeaderFrame = print.PageHeaderLeft.Frame != 0;
  values.FooterFrame = print.PageFooterLeft.Frame != 0;
  values.TitleFrame = print.Title.Frame != 0;
  for (int i = 0; i < Print_Text_Count; ++i) {
    const TfrAdvSectionParams& section = print.Print_Text(i);
    TPageOptionsText& text = values.Texts[i];
    text.Editable = editable[i];
    // Replaces in a copy, because QString::replace changes the string it is called on and the
    // component must keep its own line breaks.
    text.Text = editable[i] ? QString(section.Text).replace(fr_tblopt_form_logic::Crlf, QStringLiteral("\n"))
                            : QString::fromUtf8(Reserved_Print_Text);
    text.Font = section.Font;
    text.Color = section.Color;
    text.Align = section.Align;
  }
  // The automatic flag wins over the stored orientation, which is looked at only when the flag is
  // off.
  if (print.AutoOrientation.Enabled) values.Orientation = TPageOrientationChoice::Automatic;
  else if (print.Orientation == poLandscape) values.Orientation = TPageOrientationChoice::Landscape;
  else values.Orientation = TPageOrientationChoice::Portrait;

  values.Printer = Report_Printer_Name();
  values.Papers = Page_Options_Papers(values.Printer);
  values.Paper = Page_Options_Paper_Choice(values.Papers, print.PageSize);
  if (values.Paper == Custom_Paper_Code) {
    // Stored in tenths of the unit shown: 2105 appears as 210.5, with the regional separator. For
    // a listed paper both size texts stay empty.
    values.PaperWidth = Page_Options_Number_Text(print.PageWidth / 10.0);
    values.PaperHeight = Page_Options_Number_Text(print.PageHeight / 10.0);
  }
  values.LeftMargin = Page_Options_Number_Text(print.PageMargins.Left);
  values.TopMargin = Page_Options_Number_Text(print.PageMargins.Top);
  values.RightMargin = Page_Options_Number_Text(print.PageMargins.Right);
  values.BottomMargin = Page_Options_Number_Text(print.PageMargins.Bottom);
  return values;
}

bool Apply_Page_Options(const TPageOptionsValues& values, TfrCustomPrintDataSet& print, QString* refused_field) {
  // Every number first, so that a refused one leaves the component as it was.
  struct Typed {
    // Refers to the caller's string without copying it, which holds because a Typed lives no
    // longer than this call.
    const QString& text;
    const char* label;
    double value = 0;
  };
  Typed margins[] = {{values.LeftMargin, "Αριστερά, mm"},
                     {values.TopMargin, "Πάνω, mm"},
                     {values.RightMargin, "Δεξιά, mm"},
                     {values.BottomMargin, "Κάτω, mm"}};
  Typed paper[] = {{values.PaperWidth, "Πλάτος (mm x 10)"}, {values.PaperHeight, "Υψος (mm x 10)"}};
  const bool custom = values.Paper == Custom_Paper_Code;
  // Parses one text into its Typed. On failure it hands back the label, if the caller asked for
  // one, and the loops below stop there, so the first refused field is the one reported: width,
  // height, then left, top, right and bottom.
  auto read = [&](Typed& typed) {
    const auto number = Page_Options_Number(typed.text);
    if (number) typed.value = *number;
    else if (refused_field) *refused_field = QString::fromUtf8(typed.label);
    return number.has_value();
  };
  // The size texts count only for the custom paper; otherwise they may hold anything, even
  // nothing, without refusing the confirmation.
  if (custom)
    for (Typed& typed : paper)
      if (!read(typed)) return false;
  for (Typed& typed : margins)
    if (!read(typed)) return false;

  print.PageMargins.UseMargins = !values.StretchCheck;
  print.Monochrome = values.BlackAndWhite;
  print.TryToCenter = values.ReportTryToCenter;
  print.Title.Frame = values.TitleFrame ? frBottom : 0;
  print.HeaderOnFirstPage = values.HeaderOnFirst;
  print.HeaderOnlyOnFirstPage = values.HeaderOnlyFirst;
  // Headers and the title take their line at the bottom, footers at the top, so the line lies
  // between them and the page body. Any other frame value a section had is replaced.
  for (TfrAdvSectionParams* header : {&print.PageHeaderLeft, &print.PageHeaderCenter, &print.PageHeaderRight})
    header->Frame = values.HeaderFrame ? frBottom : 0;
  print.FooterOnFirstPage = values.FooterOnFirst;
  print.FooterOnLastPage = values.FooterOnLast;
  for (TfrAdvSectionParams* footer : {&print.PageFooterLeft, &print.PageFooterCenter, &print.PageFooterRight})
    footer->Frame = values.FooterFrame ? frTop : 0;
  for (int i = 0; i < Print_Text_Count; ++i) {
    TfrAdvSectionParams& section = print.Print_Text(i);
    const TPageOptionsText& text = values.Texts[i];
    // Skipped for a reserved text: its box holds the placeholder, which would otherwise overwrite
    // the component's real text.
    if (text.Editable) section.Text = QString(text.Text).replace(QStringLiteral("\n"), fr_tblopt_form_logic::Crlf);
    section.Font = text.Font;
    section.Color = text.Color;
    // Alignment is written back for the title alone; the six header and footer sections keep
    // theirs, whatever the values say.
    if (i == ptTitle) section.Align = text.Align;
  }
  print.AutoOrientation.Enabled = values.Orientation == TPageOrientationChoice::Automatic;
  // Automatic also lands on poPortrait here, so a landscape setting stored before is not kept
  // beside the automatic flag.
  print.Orientation = values.Orientation == TPageOrientationChoice::Landscape ? poLandscape : poPortrait;
  print.PageSize = values.Paper;
  // Rounds where a plain cast would cut off: "210,57" gives 2105.7 and is stored as 2106. A listed
  // paper stores 0 for both sizes.
  print.PageWidth = custom ? static_cast<int>(std::lround(paper[0].value * 10)) : 0;
  print.PageHeight = custom ? static_cast<int>(std::lround(paper[1].value * 10)) : 0;
  print.PageMargins.Left = margins[0].value;
  print.PageMargins.Top = margins[1].value;
  print.PageMargins.Right = margins[2].value;
  print.PageMargins.Bottom = margins[3].value;
  return true;
}

}  // namespace zento
