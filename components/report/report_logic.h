#pragma once
// The report layer: a report is built in code from one page set-up, bands and the
// objects on them (texts, pictures, rich texts), then laid out into pages
// (report_layout_logic.h), painted and written to PDF (report_render_logic.h), or
// printed and previewed (report_printer.h). REPORT_MODEL.md in this folder describes the
// model for the report functions built on it.
//
//   TReport report;
//   TReportBand& title = report.Add_Band(TReportBandKind::Report_Title, "TitleBand", 20, 40);
//   TReportText& text = title.Add_Text("TitleMemo", 0, 20, 500, 40);
//   text.Text = "Rooms of [DATE]";
//   if (report.Prepare()) Export_Report_Pdf(report.Prepared(), "rooms.pdf", nullptr);

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "components/color_logic.h"
#include "components/grid_report_logic.h"

class QTextDocument;

namespace zento {

class TDataSet;
struct TPreparedReport;

// Report units: 3.6 to the millimetre (18/5), the screen pixels the printouts were drawn
// in. A font of n points is round(n x 96 / 72) units high.
inline constexpr double Report_Units_Per_Mm = 18.0 / 5.0;
int Mm_To_Units(double mm);
double Units_To_Mm(double units);

// Frame lines of an object, as bits.
enum TReportFrame : int { rfRight = 1, rfBottom = 2, rfLeft = 4, rfTop = 8, rfAll = 15 };

// Alignment of a text: a horizontal part (as TAlignment counts) plus a vertical part.
inline constexpr int raLeft = 0;
inline constexpr int raRight = 1;
inline constexpr int raCenter = 2;
inline constexpr int raTop = 0;
inline constexpr int raMiddle = 8;
inline constexpr int raBottom = 16;
constexpr int Horizontal_Align(int alignment) { return alignment & 7; }
constexpr int Vertical_Align(int alignment) { return alignment & 24; }

// When a band or an object prints: always, never, or only on the document's page 1.
enum class TReportVisibility { Always, Never, First_Page_Only };

struct TReportFont {
  QFont Font{QStringLiteral("Arial"), 10};
  TColor Color = clBlack;
};

// The font as laid out in report units (its pixel height at 96 dots per inch, without
// hinting, so that measuring and painting at any resolution agree).
QFont Report_Unit_Font(const QFont& font);

class TReportBand;

// An object on a band; its place is in report units, its top counted like the band's.
class TReportView {
 public:
  enum class TKind { Text, Picture, Rich_Text };
  virtual ~TReportView() = default;
  virtual TKind Kind() const = 0;
  virtual std::unique_ptr<TReportView> Clone() const = 0;

  QString Name;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // Grows with its text, and with its band to the band's bottom.
  bool Stretched = false;
  bool Visible = true;
  TReportVisibility Visibility = TReportVisibility::Always;
  TColor FillColor = clNone;
  int Frame = 0;
  double FrameWidth = 1;
  TColor FrameColor = clBlack;
};

class TReportText : public TReportView {
 public:
  TKind Kind() const override { return TKind::Text; }
  std::unique_ptr<TReportView> Clone() const override { return std::make_unique<TReportText>(*this); }

  // Lines apart by line breaks. "[DATE]", "[PAGE#]" and the report's own variables are
  // replaced as it prints, unless Expand_Variables is off (a value from a record).
  QString Text;
  bool Expand_Variables = true;
  TReportFont Font;
  int Alignment = raLeft | raTop;
  bool WordWrap = false;
  // Space between the frame and the text, left and right, top and bottom.
  int GapX = 0;
  int GapY = 0;
};

class TReportPicture : public TReportView {
 public:
  TKind Kind() const override { return TKind::Picture; }
  std::unique_ptr<TReportView> Clone() const override { return std::make_unique<TReportPicture>(*this); }

  // Drawn over the fill; its transparent pixels let the fill show.
  QImage Picture;
};

// A rich text spanning its band; it may break across pages at its lines.
class TReportRichText : public TReportView {
 public:
  TKind Kind() const override { return TKind::Rich_Text; }
  std::unique_ptr<TReportView> Clone() const override { return std::make_unique<TReportRichText>(*this); }

  std::shared_ptr<QTextDocument> Document;
};

// The records a data band prints one by one (a row source or a column source).
class TReportDataSource {
 public:
  virtual ~TReportDataSource() = default;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // The current record's number from 0.
  virtual int RecNo() const = 0;
};

// A source of a given number of records that hold nothing but their number.
class TReportUserDataSource : public TReportDataSource {
 public:
  explicit TReportUserDataSource(QString name = QString()) : Name(std::move(name)) {}
  void First() override { rec_no_ = 0; }
  void Next() override { ++rec_no_; }
  bool Eof() const override { return rec_no_ >= RangeEndCount; }
  int RecNo() const override { return rec_no_; }

  QString Name;
  int RangeEndCount = 0;

 private:
  int rec_no_ = 0;
};

// The records of a dataset, walked on the dataset itself.
class TReportDBDataSource : public TReportDataSource {
 public:
  explicit TReportDBDataSource(QString name = QString()) : Name(std::move(name)) {}
  void First() override;
  void Next() override;
  bool Eof() const override;
  int RecNo() const override { return rec_no_; }

  QString Name;
  TDataSet* DataSet = nullptr;

 private:
  int rec_no_ = 0;
};

enum class TReportBandKind {
  Report_Title,   // once, at the top of the report's first page
  Page_Header,    // at the top of each page
  Master_Header,  // above the records; with Repeat_On_Every_Page on every page
  Master_Data,    // once for each record of its row source
  Cross_Data,     // a vertical band: its objects repeat for each record of its column source
  Master_Footer,  // after the last record
  Page_Footer,    // at the bottom of each page
};

class TReportBand {
 public:
  TReportBand(TReportBandKind kind, QString name) : Kind(kind), Name(std::move(name)) {}
  TReportBand(const TReportBand&) = delete;
  TReportBand& operator=(const TReportBand&) = delete;

  TReportText& Add_Text(const QString& name, int left, int top, int width, int height);
  TReportPicture& Add_Picture(const QString& name, int left, int top, int width, int height);
  TReportRichText& Add_Rich_Text(const QString& name, int left, int top, int width, int height);
  TReportView* Find_Object(const QString& name) const;

  const TReportBandKind Kind;
  const QString Name;
  // A cross band's horizontal span; the other bands span the page.
  int Left = 0;
  int Width = 0;
  int Top = 0;
  int Height = 0;
  bool Stretched = false;
  bool Repeat_On_Every_Page = false;
  // A band taller than the rest of the page goes on over the next pages.
  bool May_Break = false;
  TReportVisibility Visibility = TReportVisibility::Always;
  // Page header and footer: on the report's first page, on its last page.
  bool On_First_Page = true;
  bool On_Last_Page = true;
  // Master and cross data: the records.
  TReportDataSource* Data_Source = nullptr;
  std::vector<std::unique_ptr<TReportView>> Objects;
};

// The paper and margins of a report's pages.
struct TReportPage {
  // A paper code of report_paper_logic.h; Custom_Paper_Code takes Width_Mm x Height_Mm.
  int Paper = 9;
  double Width_Mm = 0;
  double Height_Mm = 0;
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  // In report units; without Use_Margins the printer's printable area is the limit.
  int Margin_Left = 0;
  int Margin_Top = 0;
  int Margin_Right = 0;
  int Margin_Bottom = 0;
  bool Use_Margins = true;
  // The report goes on on the page where the report before it ended.
  bool Print_To_Previous_Page = false;
};

// Where an object is about to print: its band, its column (the column source's record
// number from 1; 0 outside a cross band) and the document's page number.
struct TReportFillContext {
  const TReportBand* Band = nullptr;
  int Column_No = 0;
  int Page_No = 0;
};

class TReport : public TGridReport {
 public:
  using TBeginDocEvent = std::function<void()>;
  using TBeforePrintEvent = std::function<void(TReportView& view, const TReportFillContext& context)>;
  using TColumnWidthEvent = std::function<void(int column_no, int& width)>;
  using TGetValueEvent = std::function<bool(const QString& name, QString& value)>;

  TReport();
  ~TReport() override;
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;

  TReportBand& Add_Band(TReportBandKind kind, const QString& name, int top, int height);
  // The first band of a kind, or of a name; none when there is none.
  TReportBand* Band_Of(TReportBandKind kind) const;
  TReportBand* Find_Band(const QString& name) const;
  TReportView* Find_Object(const QString& name) const;
  const std::vector<std::unique_ptr<TReportBand>>& Bands() const { return bands_; }
  // No band, no object, no prepared page; the page set-up stays.
  void Clear();

  // Lays the report out into Prepared(); false when it has no band to print.
  bool Prepare();
  const TPreparedReport& Prepared() const { return *prepared_; }
  void Clear_Prepared();

  TReportPage Page;
  // When the layout starts (after the column widths are asked).
  TBeginDocEvent OnBeginDoc;
  // Each object just before it prints, on a copy of the object that the handler may
  // change (text, font, fill, width, visibility).
  TBeforePrintEvent OnBeforePrint;
  // The width of each column of a cross band, from its band width.
  TColumnWidthEvent OnColumnWidth;
  // The report's own variables ("[TITLE]"): true with the value when it knows the name.
  TGetValueEvent OnGetValue;

 private:
  std::vector<std::unique_ptr<TReportBand>> bands_;
  std::unique_ptr<TPreparedReport> prepared_;
};

}  // namespace zento
