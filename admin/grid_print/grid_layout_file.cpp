/*
 * Saves a grid's look and columns as an XML document and applies such a document to the grid
 * again. Saving, loading and deleting derive the same file name from the control's section name,
 * so a renamed form class or grid no longer finds its stored file. Loading sets the grid's own
 * colours and fonts first and then the columns, because several column values are compared with
 * the grid's. Wanted positions are only collected while the columns are changed; a last pass moves
 * the columns.
 */
#include "admin/grid_print/grid_layout_file.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "admin/grid_print/general_print_module.h"
#include "admin/grid_print/print_settings_file_logic.h"
#include "admin/grid_print/xml_element_logic.h"
#include "components/color_logic.h"
#include "components/font_style_logic.h"
#include "components/rx_db_grid.h"
#include "database/data_set_field.h"

namespace zento {

namespace grid_layout_file {

// Cuts the namespace off, so that "zento::TOrders" gives "TOrders" and no colon gets into the file
// name. Qt answers the nearest class that has Q_OBJECT; a form class without that macro goes by
// the name of its base.
QString Class_Name(const QObject* object) {
  QString name = QString::fromLatin1(object->metaObject()->className());
  const int colons = name.lastIndexOf(QLatin1String("::"));
  return colons >= 0 ? name.mid(colons + 2) : name;
}

// The cast makes a colour with the top bit set negative: 0x80000005 is written as -2147483643.
QString Color_Text(TColor color) { return QString::number(static_cast<qint32>(color)); }

// Qt answers -1 as the point size of a font that was set in pixels. Such a size is converted at 96
// dots per inch and rounded: 13 pixels are 9.75 and give 10 points.
int Point_Size(const QFont& font) {
  if (font.pointSizeF() > 0) return static_cast<int>(std::lround(font.pointSizeF()));
  return static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
}

TColor Grid_Font_Color(const TRxDBGrid& grid) { return From_QColor(grid.palette().color(QPalette::Text)); }

// A QFont holds no colour, so the grid's text colour lives in its palette. The palette is copied,
// changed in one role and set again, which keeps its other colours.
void Set_Grid_Font_Color(TRxDBGrid& grid, TColor color) {
  QPalette palette = grid.palette();
  palette.setColor(QPalette::Text, To_QColor(color));
  grid.setPalette(palette);
}

// Blanks around the number are accepted. An empty text, "12a" or a value beyond the int range
// throws, and since no function here catches it, the error reaches the caller of
// Load_Grid_Layout_File.
int Number(const TXml_Element& element) {
  bool ok = false;
  const int value = element.Text.trimmed().toInt(&ok);
  if (!ok)
    throw std::runtime_error(QStringLiteral("layout value %1 is not a number: %2")
                                 .arg(element.Name, element.Text)
                                 .toStdString());
  return value;
}

// An empty prefix gives FontName, FontSize and so on, the prefix "Title" gives TitleFontName. The
// two Apply functions compare these exact names with letter case, so a name changed here must be
// changed there too.
void Write_Font(QXmlStreamWriter& xml, const QString& prefix, const QFont& font, TColor color) {
  xml.writeTextElement(prefix + QStringLiteral("FontName"), font.family());
  xml.writeTextElement(prefix + QStringLiteral("FontSize"), QString::number(Point_Size(font)));
  xml.writeTextElement(prefix + QStringLiteral("FontColor"), Color_Text(color));
  xml.writeTextElement(prefix + QStringLiteral("FontStyle"), Font_Style_Str(font));
}

// Closes the grid's layout batch also after an error.
struct TLayout_Batch {
  TRxDBGrid& grid;
  explicit TLayout_Batch(TRxDBGrid& on) : grid(on) { grid.BeginLayout(); }
  ~TLayout_Batch() { grid.EndLayout(); }
  // A copy would call EndLayout a second time for a single BeginLayout.
  TLayout_Batch(const TLayout_Batch&) = delete;
  TLayout_Batch& operator=(const TLayout_Batch&) = delete;
};

// Applies the values in the order of the file and passes over unknown names. Each font value
// changes one property of a copy of the present font and sets the copy, so a value missing from
// the file leaves that property as it is.
void Apply_Grid_Attributes(TRxDBGrid& grid, const TXml_Element& attributes) {
  for (const auto& child : attributes.Children) {
    const QString& name = child->Name;
    if (name == QLatin1String("Color")) {
      grid.SetColor(static_cast<TColor>(Number(*child)));
    } else if (name == QLatin1String("FixedColor")) {
      grid.SetFixedColor(static_cast<TColor>(Number(*child)));
    } else if (name == QLatin1String("FontName")) {
      QFont font = grid.font();
      font.setFamily(child->Text);
      grid.setFont(font);
    } else if (name == QLatin1String("FontSize")) {
      QFont font = grid.font();
      // A size of zero or less is passed over, since Qt takes only positive point sizes; a text
      // that is no number still throws.
      if (const int size = Number(*child); size > 0) font.setPointSize(size);
      grid.setFont(font);
    } else if (name == QLatin1String("FontColor")) {
      Set_Grid_Font_Color(grid, static_cast<TColor>(Number(*child)));
    } else if (name == QLatin1String("FontStyle")) {
      QFont font = grid.font();
      Apply_Font_Styles(font, Str_To_FontStyles(child->Text));
      grid.setFont(font);
    } else if (name == QLatin1String("TitleFontName")) {
      QFont font = grid.TitleFont();
      font.setFamily(child->Text);
      grid.SetTitleFont(font);
    } else if (name == QLatin1String("TitleFontSize")) {
      QFont font = grid.TitleFont();
      if (const int size = Number(*child); size > 0) font.setPointSize(size);
      grid.SetTitleFont(font);
    } else if (name == QLatin1String("TitleFontColor")) {
      grid.SetTitleFontColor(static_cast<TColor>(Number(*child)));
    } else if (name == QLatin1String("TitleFontStyle")) {
      QFont font = grid.TitleFont();
      Apply_Font_Styles(font, Str_To_FontStyles(child->Text));
      grid.SetTitleFont(font);
    }
  }
}

// The COL of a field below COLUMNS (depth first), names compared without letter case.
const TXml_Element* Find_Col(const TXml_Element& element, const QString& field_name) {
  // The first match wins if a field name is stored twice. An element that does not match is
  // searched inside as well, so a COL is also found when it lies deeper than directly below
  // COLUMNS.
  for (const auto& child : element.Children) {
    if (child->Name.compare(QLatin1String("COL"), Qt::CaseInsensitive) == 0) {
      const std::optional<QString> name = child->Attribute(QStringLiteral("FieldName"));
      if (name && name->compare(field_name, Qt::CaseInsensitive) == 0) return child.get();
    }
    if (const TXml_Element* found = Find_Col(*child, field_name)) return found;
  }
  return nullptr;
}

// Guards the casts to TAlignment: a stored number outside 0 to 2 must not become an alignment
// value.
bool Valid_Alignment(int value) { return value >= 0 && value <= 2; }

// Applies one COL to its column; answers the wanted position (the present one without
// an Index).
int Apply_Col(TRxDBGrid& grid, TMyColumn& column, const TXml_Element& col, int position) {
  const TField* field = column.Field();
  // Where a value is compared with the grid's and is the same, the column is left untouched. The
  // comparison needs the grid's attributes from the same file to be in force already.
  for (const auto& child : col.Children) {
    const QString& name = child->Name;
    if (name == QLatin1String("Index")) {
      // The position is only handed back. Moving the column here would change the indexes of
      // columns that are still to be handled.
      position = Number(*child);
    } else if (name == QLatin1String("Color")) {
      const TColor color = static_cast<TColor>(Number(*child));
      if (color != grid.Color()) column.SetColor(color);
    } else if (name == QLatin1String("Alignment")) {
      const int value = Number(*child);
      if (Valid_Alignment(value)) column.SetAlignment(static_cast<TAlignment>(value));
    } else if (name == QLatin1String("FontName")) {
      if (child->Text != grid.font().family()) {
        QFont font = column.Font();
        font.setFamily(child->Text);
        column.SetFont(font);
      }
    } else if (name == QLatin1String("FontSize")) {
      QFont font = column.Font();
      if (const int size = Number(*child); size > 0) font.setPointSize(size);
      column.SetFont(font);
    } else if (name == QLatin1String("FontColor")) {
      column.SetFontColor(static_cast<TColor>(Number(*child)));
    } else if (name == QLatin1String("FontStyle")) {
      const TFontStyles styles = Str_To_FontStyles(child->Text);
      if (styles != Font_Styles_Of(grid.font())) {
        QFont font = column.Font();
        Apply_Font_Styles(font, styles);
        column.SetFont(font);
      }
    } else if (name == QLatin1String("TitleColor")) {
      const TColor color = static_cast<TColor>(Number(*child));
      if (color != grid.FixedColor()) column.Title().SetColor(color);
    } else if (name == QLatin1String("TitleCaption")) {
      if (child->Text != column.Title().Caption()) column.Title().SetCaption(child->Text);
    } else if (name == QLatin1String("TitleAlignment")) {
      const int value = Number(*child);
      if (Valid_Alignment(value) && value != column.Title().Alignment())
        column.Title().SetAlignment(static_cast<TAlignment>(value));
    } else if (name == QLatin1String("TitleFontName")) {
      if (child->Text != grid.TitleFont().family()) {
        QFont font = column.Title().Font();
        font.setFamily(child->Text);
        column.Title().SetFont(font);
      }
    } else if (name == QLatin1String("TitleFontSize")) {
      const int size = Number(*child);
      // The comparison is in whole points: a grid title font of 13 pixels counts as 10, so a
      // stored 10 changes nothing.
      if (size != Point_Size(grid.TitleFont()) && size > 0) {
        QFont font = column.Title().Font();
        font.setPointSize(size);
        column.Title().SetFont(font);
      }
    } else if (name == QLatin1String("TitleFontColor")) {
      const TColor color = static_cast<TColor>(Number(*child));
      if (color != grid.TitleFontColor()) column.Title().SetFontColor(color);
    } else if (name == QLatin1String("TitleFontStyle")) {
      const TFontStyles styles = Str_To_FontStyles(child->Text);
      if (styles != Font_Styles_Of(grid.TitleFont())) {
        QFont font = column.Title().Font();
        Apply_Font_Styles(font, styles);
        column.Title().SetFont(font);
      }
    } else if (name == QLatin1String("Width")) {
      const int width = Number(*child);
      // A width of -1 hides the column and another width shows it, but only if the column has no
      // field or its field's Tag is 0. With another Tag the column keeps its present visibility
      // whatever the file says.
      if (!field || field->Tag == 0) column.SetVisible(width != -1);
      column.SetWidth(width);
    }
  }
  return position;
}

}  // namespace grid_layout_file

namespace glf = grid_layout_file;

QString Component_Section_Name(const QWidget* control) {
  const QWidget* form = control->window();
  // window() answers the control itself when the control is a window of its own, which is why the
  // two are compared. A grid "Grid1" on a form of class TOrders gives "TOrdersGrid1".
  if (form && form != control) return glf::Class_Name(form) + control->objectName();
  if (const QObject* parent = control->parent()) return parent->objectName() + control->objectName();
  return control->objectName();
}

QString Grid_Layout_File_Name(const TRxDBGrid* grid) {
  const QString section = Component_Section_Name(grid);
  // Without the folder the path would begin at the root of the drive, and the section name becomes
  // part of a path, so both are checked first. The empty answer tells save, load and delete to do
  // nothing.
  if (Layouts_Folder.isEmpty() || !Is_Safe_File_Key(section)) return QString();
  return Layouts_Folder + QLatin1Char('/') + section + QStringLiteral(".bxm");
}

void Save_Grid_Layout_File(TRxDBGrid* grid) {
  const QString file_name = Grid_Layout_File_Name(grid);
  if (file_name.isEmpty()) return;
  // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed save
  // leaves the earlier layout in place.
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly)) return;
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  // A negative indent means tabs in Qt: one tab for each level.
  xml.setAutoFormattingIndent(-1);
  xml.writeStartDocument(QStringLiteral("1.0"));
  xml.writeComment(QStringLiteral("PLEASE DONT EDIT THIS FILE"));
  xml.writeStartElement(Component_Section_Name(grid));
  xml.writeTextElement(QStringLiteral("GRID_NAME"), grid->objectName());
  xml.writeStartElement(QStringLiteral("GRID_ATTRIBUTES"));
  xml.writeTextElement(QStringLiteral("Color"), glf::Color_Text(grid->Color()));
  xml.writeTextElement(QStringLiteral("FixedColor"), glf::Color_Text(grid->FixedColor()));
  glf::Write_Font(xml, QString(), grid->font(), glf::Grid_Font_Color(*grid));
  glf::Write_Font(xml, QStringLiteral("Title"), grid->TitleFont(), grid->TitleFontColor());
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("COLUMNS"));
  const TMyDBGridColumns& columns = grid->Columns();
  for (int i = 0; i < columns.Count(); ++i) {
    const TMyColumn& column = *columns.Items(i);
    xml.writeStartElement(QStringLiteral("COL"));
    xml.writeAttribute(QStringLiteral("FieldName"), column.FieldName());
    xml.writeTextElement(QStringLiteral("Index"), QString::number(column.Index()));
    xml.writeTextElement(QStringLiteral("Alignment"), QString::number(column.Alignment()));
    xml.writeTextElement(QStringLiteral("Color"), glf::Color_Text(column.Color()));
    glf::Write_Font(xml, QString(), column.Font(), column.FontColor());
    xml.writeTextElement(QStringLiteral("TitleColor"), glf::Color_Text(column.Title().Color()));
    xml.writeTextElement(QStringLiteral("TitleCaption"), column.Title().Caption());
    xml.writeTextElement(QStringLiteral("TitleAlignment"), QString::number(column.Title().Alignment()));
    glf::Write_Font(xml, QStringLiteral("Title"), column.Title().Font(), column.Title().FontColor());
    // A hidden column is stored as -1 in place of its width, so the width it had is not kept in
    // the file.
    xml.writeTextElement(QStringLiteral("Width"), QString::number(column.Visible() ? column.Width() : -1));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  // Without commit the temporary file is dropped when file goes out of scope.
  if (!xml.hasError()) file.commit();
}

bool Load_Grid_Layout_File(TRxDBGrid* grid) {
  if (!grid->AllowLayOutChange || !grid->DataSource() || !grid->DataSet()) return false;
  const QString file_name = Grid_Layout_File_Name(grid);
  if (file_name.isEmpty()) return false;
  const std::unique_ptr<TXml_Element> root = Read_Xml_File(file_name);
  if (!root) return false;
  const TXml_Element* attributes = root->Find(QStringLiteral("GRID_ATTRIBUTES"));
  if (!attributes) return false;
  {
    // The block closes this batch before the one for the columns is opened, so the two do not
    // nest. The grid's attributes have to come first because Apply_Col compares with them.
    glf::TLayout_Batch batch(*grid);
    glf::Apply_Grid_Attributes(*grid, *attributes);
  }
  const TXml_Element* stored = root->Find(QStringLiteral("COLUMNS"));
  TMyDBGridColumns& columns = grid->Columns();
  // The grid's colours and fonts stay applied although the answer is false; it speaks of the
  // columns only.
  if (columns.State() != TDBGridColumnsState::csCustomized || !stored) return false;
  glf::TLayout_Batch batch(*grid);
  struct TWanted {
    TMyColumn* column;
    int position;
  };
  std::vector<TWanted> working;
  // The columns and their present positions are noted before the first change, because the indexes
  // in the collection shift as soon as columns are moved. A column without a field or without a
  // stored COL keeps its noted position as the wanted one.
  for (int i = 0; i < columns.Count(); ++i) working.push_back({columns.Items(i), i});
  for (TWanted& wanted : working) {
    const TField* field = wanted.column->Field();
    if (!field) continue;
    if (const TXml_Element* col = glf::Find_Col(*stored, field->FieldName()))
      wanted.position = glf::Apply_Col(*grid, *wanted.column, *col, wanted.position);
  }
  // Fills the positions from left to right, so that a column is placed after those left of it.
  // With A, B, C wanting 2, 0, 1, first B is set to 0, then C to 1, then A to 2. If two columns
  // want the same position, the one noted first gets it and the other is not set; a position below
  // 0 or beyond the last column matches no turn of the loop.
  for (int p = 0; p < columns.Count(); ++p) {
    for (const TWanted& wanted : working) {
      if (wanted.position != p) continue;
      wanted.column->SetIndex(p);
      break;
    }
  }
  return true;
}

void Delete_Grid_Layout_File(TRxDBGrid* grid) {
  const QString file_name = Grid_Layout_File_Name(grid);
  if (!file_name.isEmpty() && QFile::exists(file_name)) QFile::remove(file_name);
}

}  // namespace zento
