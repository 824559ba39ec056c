// The page settings files of the grids and the remembered printer, over files in a
// temporary folder: the default file and what it gives, the values read back in document
// order, frames that follow the left sections, bad values, unsafe keys, the load message
// when no file can be made, and the printer choice rules.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/grid_print/print_settings_file_logic.h"
#include "components/font_style_logic.h"
#include "components/fr_print_grid_logic.h"

namespace zento {
namespace {

// The settings component is shared by all loads of one test, and a value that a file does not name
// keeps what it had. Tests use this by setting a value first and checking whether the load
// replaced it.
class PrintSettingsFileTest : public ::testing::Test {
 protected:
  // Puts the children into the file as they are, so they must be well-formed XML. The file closes
  // when the function returns, so a load that follows sees all of it, and a second call with the
  // same key replaces the content.
  QString Write_File(const QString& key, const QString& children) {
    const QString name = Print_Settings_File_Name(dir.path(), key);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Both places are filled by one arg call, so a "%1" within the children would stay as it is.
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<RPT_SETTINGS FormKey=\"%1\">%2</RPT_SETTINGS>")
                   .arg(key, children)
                   .toUtf8());
    return name;
  }
  // Messages are collected instead of shown, so a test can count them.
  TPrint_Settings_Read Load(const QString& key) {
    return Load_Print_Settings_From(dir.path(), key, print, false, [this](const QString& text) { messages << text; });
  }

  QTemporaryDir dir;
  TfrPrintGrid print;
  QStringList messages;
};

// A missing file for the key is no error: the default settings are written under their own name
// and read from there. No file is made for the key itself.
TEST_F(PrintSettingsFileTest, AGridWithoutAFileGetsTheDefaultFileWrittenAndItsValues) {
  // Values the component would otherwise keep.
  print.Orientation = poLandscape;
  print.PageSize = 5;
  print.PageHeaderRight.Frame = frAllLines;
  ASSERT_EQ(Load(QStringLiteral("TForm_LogGrid1")), TPrint_Settings_Read::Read);
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Default_$12345.xml"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("TForm_LogGrid1.xml"))));
  EXPECT_EQ(print.PageSize, 9);
  EXPECT_EQ(print.Orientation, poPortrait);
  EXPECT_EQ(print.Title.Font.Font.family(), "Verdana");
  EXPECT_EQ(print.Title.Font.Font.pointSize(), 12);
  EXPECT_EQ(Font_Style_Str(print.Title.Font.Font), "b");
  EXPECT_EQ(print.Title.Color, clNone);
  EXPECT_EQ(print.Title.Frame, 0);
  EXPECT_EQ(print.PageFooterLeft.Text, "[DATE]");
  EXPECT_EQ(print.PageFooterRight.Text, "- [PAGE#] -");
  EXPECT_EQ(print.PageHeaderCenter.Font.Font.pointSize(), 9);
  // A line under the header and over the footer, on all three sections.
  for (const TfrAdvSectionParams* header : {&print.PageHeaderLeft, &print.PageHeaderCenter, &print.PageHeaderRight})
    EXPECT_EQ(header->Frame, frBottom);
  for (const TfrAdvSectionParams* footer : {&print.PageFooterLeft, &print.PageFooterCenter, &print.PageFooterRight})
    EXPECT_EQ(footer->Frame, frTop);
  EXPECT_TRUE(messages.isEmpty());

  QFile written(dir.filePath(QStringLiteral("Default_$12345.xml")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(written.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("<!--PLEASE DONT EDIT THIS FILE-->"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<RPT_SETTINGS FormKey=\"Default_$12345\">")));
  // The number is clNone in decimal, the colour that the load gave back above.
  EXPECT_TRUE(text.contains(QStringLiteral("\t<TitleColor>536870911</TitleColor>")));
  // The centre frame is not stored, because it follows the left one when read.
  EXPECT_FALSE(text.contains(QStringLiteral("HCFrame")));
  // The page values come first, in their order, then the groups.
  EXPECT_LT(text.indexOf(QStringLiteral("<Center>")), text.indexOf(QStringLiteral("<FooterOnLast>")));
  EXPECT_LT(text.indexOf(QStringLiteral("<FooterOnLast>")), text.indexOf(QStringLiteral("<TitleColor>")));
  EXPECT_LT(text.indexOf(QStringLiteral("<FRStyle>")), text.indexOf(QStringLiteral("<FRText>")));
}

TEST_F(PrintSettingsFileTest, ValuesReadInDocumentOrderWithBooleansAsTextsOrNumbers) {
  struct Case {
    const char* children;
    TPrinterOrientation orientation;
    TfrFrameLines header_frames;
  };
  // The cases run over the same component, so their order counts. The fourth turns the header
  // frame on and the last one must turn it off again through HLFrame 0, while its HCFrame true has
  // no effect.
  const Case cases[] = {
      {"<Orientation>false</Orientation>", poLandscape, 0},
      {"<Orientation>0</Orientation>", poLandscape, 0},
      {"<Orientation>TRUE</Orientation>", poPortrait, 0},
      // An element for the centre frame is skipped: the centre follows the left one.
      {"<HLFrame>true</HLFrame><HCFrame>false</HCFrame>", poPortrait, frBottom},
      {"<HCFrame>true</HCFrame><HLFrame>0</HLFrame>", poPortrait, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    // Set back for each case: the two without an Orientation element expect it to stay portrait,
    // and a true value means portrait too.
    print.Orientation = poPortrait;
    Write_File(QStringLiteral("G"), QString::fromLatin1(c.children));
    ASSERT_EQ(Load(QStringLiteral("G")), TPrint_Settings_Read::Read);
    EXPECT_EQ(print.Orientation, c.orientation);
    EXPECT_EQ(print.PageHeaderLeft.Frame, c.header_frames);
    EXPECT_EQ(print.PageHeaderCenter.Frame, c.header_frames);
    EXPECT_EQ(print.PageHeaderRight.Frame, c.header_frames);
  }
}

// Reading goes element by element and stops at the first value it cannot convert. What came before
// stays set, and what follows is not reached; nothing is rolled back.
TEST_F(PrintSettingsFileTest, ABadValueStopsTheReadingWithTheValuesBeforeItSet) {
  // A size set beforehand shows that the bad element leaves the old value alone rather than a
  // zero.
  print.Title.Font.Font.setPointSize(20);
  Write_File(QStringLiteral("G"),
             QStringLiteral("<TitleColor>-16777201</TitleColor><TitleFontSize>x</TitleFontSize><TitleText>late</TitleText>"));
  QString bad;
  // The last argument receives the name of the element that failed, not its text.
  EXPECT_EQ(Load_Print_Settings_From(dir.path(), QStringLiteral("G"), print, false, {}, &bad),
            TPrint_Settings_Read::Bad_Value);
  EXPECT_EQ(bad, "TitleFontSize");
  // As 32 bits without a sign, -16777201 is 4294967296 - 16777201 = 4278190095, which is
  // 0xFF00000F.
  EXPECT_EQ(print.Title.Color, 0xFF00000Fu);  // a signed system colour
  EXPECT_EQ(print.Title.Font.Font.pointSize(), 20);
  EXPECT_TRUE(print.Title.Text.isEmpty());
}

// Writes one component and reads it into another, so every value checked below has passed through
// the file.
TEST_F(PrintSettingsFileTest, SavedSettingsReadBackAndTheDefaultFileIsNeverWritten) {
  TfrPrintGrid saved;
  saved.Orientation = poLandscape;
  saved.TryToCenter = false;
  // The tiny bottom margin shows that a number needing an exponent survives being written as text.
  saved.PageMargins = {12.5, 7, 3.25, 1e-7, false};
  saved.PageSize = 256;
  saved.PageWidth = 210;
  saved.PageHeight = 99;
  saved.HeaderOnlyOnFirstPage = true;
  saved.FooterOnLastPage = false;
  // The "&" and the angle brackets would break the document if they were written without escaping.
  saved.Title.Text = QStringLiteral("Κρατήσεις & <λίστα>");
  saved.Title.Font.Font = QFont(QStringLiteral("DejaVu Sans"), 14);
  Apply_Font_Styles(saved.Title.Font.Font, fsItalic | fsUnderline);
  saved.Title.Color = clNone;
  // Only the left footer frame is set here, yet the right one reads back as frTop too.
  saved.PageFooterLeft.Frame = frTop;
  saved.PageFooterCenter.Text = QStringLiteral("[PAGE#]");
  saved.PageHeaderLeft.Frame = 0;
  ASSERT_TRUE(Write_Print_Settings(Print_Settings_File_Name(dir.path(), QStringLiteral("K")), QStringLiteral("K"), saved));
  ASSERT_EQ(Load(QStringLiteral("K")), TPrint_Settings_Read::Read);
  // The default file comes into being only when the key has no file, and here it has one.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Default_$12345.xml"))));
  EXPECT_EQ(print.Orientation, poLandscape);
  EXPECT_FALSE(print.TryToCenter);
  EXPECT_DOUBLE_EQ(print.PageMargins.Left, 12.5);
  EXPECT_DOUBLE_EQ(print.PageMargins.Top, 7);
  EXPECT_DOUBLE_EQ(print.PageMargins.Right, 3.25);
  EXPECT_DOUBLE_EQ(print.PageMargins.Bottom, 1e-7);
  EXPECT_FALSE(print.PageMargins.UseMargins);
  EXPECT_EQ(print.PageSize, 256);
  EXPECT_EQ(print.PageWidth, 210);
  EXPECT_EQ(print.PageHeight, 99);
  EXPECT_FALSE(print.FooterOnLastPage);
  EXPECT_EQ(print.Title.Text, saved.Title.Text);
  EXPECT_EQ(print.Title.Font.Font.family(), "DejaVu Sans");
  EXPECT_EQ(Font_Style_Str(print.Title.Font.Font), "iu");
  EXPECT_EQ(print.PageFooterCenter.Text, "[PAGE#]");
  EXPECT_EQ(print.PageFooterRight.Frame, frTop);
  EXPECT_EQ(print.PageHeaderRight.Frame, 0);
}

// A key is the form's name, the grid's name and, for a tag other than 0, "_" with the tag, so two
// grids of the same name on a form can have separate files.
TEST_F(PrintSettingsFileTest, KeysByTagAndUnsafeKeysThatNameNoFile) {
  EXPECT_EQ(Grid_Print_Key_Of(QStringLiteral("TForm_Log"), QStringLiteral("Grid1"), 0), "TForm_LogGrid1");
  EXPECT_EQ(Grid_Print_Key_Of(QStringLiteral("TForm_Log"), QStringLiteral("Grid1"), 2), "TForm_LogGrid1_2");
  EXPECT_EQ(Grid_Print_Key_Of(QString(), QStringLiteral("Grid1"), 0), "Grid1");
  // Separators of both kinds, ".." and an empty key give an empty file name, and the load then
  // stops with No_Document.
  for (const char* key : {"../x", "a/b", "a\\b", "..", ""}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Print_Settings_File_Name(dir.path(), QString::fromLatin1(key)).isEmpty());
    EXPECT_EQ(Load(QString::fromLatin1(key)), TPrint_Settings_Read::No_Document);
  }
  // Such a key does not lead to the default file being written either.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The default file cannot be written where no folder can be made, so each load ends with
// No_Document and adds one message. The count therefore equals the number of the load.
TEST_F(PrintSettingsFileTest, AFolderThatCannotBeMadeShowsTheMessageOncePerLoad) {
  const QString folder = QStringLiteral("/proc/no_such_folder/rpt");
  for (int load = 1; load <= 2; ++load) {
    EXPECT_EQ(Load_Print_Settings_From(folder, QStringLiteral("G"), print, false,
                                       [this](const QString& text) { messages << text; }),
              TPrint_Settings_Read::No_Document);
    EXPECT_EQ(messages.size(), load);
  }
  EXPECT_EQ(messages.front(), QString::fromUtf8(Print_Settings_Load_Error_Text));
}

TEST_F(PrintSettingsFileTest, AFileThatIsNoDocumentOrTooLargeChangesNothing) {
  const QString name = Print_Settings_File_Name(dir.path(), QStringLiteral("G"));
  // The first content is not XML; the second is one byte over the size limit.
  for (const QByteArray& content : {QByteArray("$BXM\x01\x02"), QByteArray(Max_Grid_File_Size + 1, ' ')}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closed before the load, as the bytes may still be in the buffer until then.
    file.close();
    // Set again for each content, so that a change by either would show.
    print.PageSize = 5;
    EXPECT_EQ(Load(QStringLiteral("G")), TPrint_Settings_Read::No_Document);
    EXPECT_EQ(print.PageSize, 5);
  }
}

// A stored choice counts only when it has both a name and an index. The name is looked up first,
// wherever it now stands in the list; the index serves only when the name is gone. No value means
// that the present printer stays.
TEST(PrinterChoiceTest, TheStoredPrinterByNameThenByIndex) {
  const QStringList printers = {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
  struct Case {
    TPrinter_Choice stored;
    int present_index;
    const char* present;
    std::optional<QString> chosen;
  };
  // "Gone" with index 2 gives P3, the last of three printers, but index 3 lies past the end and
  // gives nothing. P2 at 1 gives nothing when it is already the present printer.
  const Case cases[] = {
      {{QString(), -1}, 0, "P1", std::nullopt},
      {{QStringLiteral("P2"), -1}, 0, "P1", std::nullopt},
      {{QString(), 1}, 0, "P1", std::nullopt},
      {{QStringLiteral("P2"), 1}, 0, "P1", QStringLiteral("P2")},
      {{QStringLiteral("P2"), 1}, 1, "P2", std::nullopt},
      // Moved in the list: found by name.
      {{QStringLiteral("P3"), 0}, 0, "P1", QStringLiteral("P3")},
      {{QStringLiteral("Gone"), 2}, 0, "P1", QStringLiteral("P3")},
      {{QStringLiteral("Gone"), 3}, 0, "P1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.Name.toStdString() + " " + std::to_string(c.stored.Index));
    EXPECT_EQ(Printer_To_Choose(c.stored, printers, c.present_index, QString::fromLatin1(c.present)), c.chosen);
  }
  // The default printer is stored as an empty name with -1, the pair that the first case above
  // reads as no choice.
  const TPrinter_Choice as_default = Printer_Choice_To_Store(true, QStringLiteral("P1"), 0);
  EXPECT_TRUE(as_default.Name.isEmpty());
  EXPECT_EQ(as_default.Index, -1);
  const TPrinter_Choice named = Printer_Choice_To_Store(false, QStringLiteral("P2"), 1);
  EXPECT_EQ(named.Name, "P2");
  EXPECT_EQ(named.Index, 1);
}

}  // namespace
}  // namespace zento
