/*
 * Writes an open data set to an indented XML file, with a FIELDS element that describes the
 * columns and a RECORDS element that holds the rows. The names of field types come from a table
 * indexed by the code that Type_Code gives. While the rows are read, a TWalk object keeps the
 * attached controls still and remembers the current record. The output goes through a QSaveFile,
 * so a file that already has the target name is replaced by the final commit and stays as it was
 * when an error comes earlier.
 */
#include "admin/grid_print/dataset_xml_logic.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <array>
#include <stdexcept>

#include "database/data_set.h"
#include "database/data_set_field.h"

namespace zento {

namespace dataset_xml_logic {

// The type names of the file, by their code from 0.
constexpr std::array<const char*, 38> Type_Names = {
    "Unknown", "String",   "SmallInt", "Integer",   "Word",       "Boolean",  "Float",       "Currency",
    "BCD",     "Date",     "Time",     "DateTime",  "Bytes",      "VarBytes", "AutoInc",     "Blob",
    "Memo",    "Graphic",  "FmtMemo",  "ParadoxOle", "dBaseOle",  "TypedBinary", "Cursor",  "FixedChar",
    "WideString", "LargeInt", "ADT",   "Array",     "Reference",  "DataSet",  "HugeBlob",    "HugeClob",
    "Variant", "Interface", "Dispatch", "Guid",     "SQLTimeStamp", "FMTBcdField"};

// The codes are positions in Type_Names, so both must change together: ftLargeint gives 25, and
// entry 25 is "LargeInt". A type without a case gives 0, "Unknown".
int Type_Code(TFieldType type) {
  switch (type) {
    case TFieldType::ftString: return 1;
    case TFieldType::ftFixedChar: return 23;
    case TFieldType::ftSmallint: return 2;
    case TFieldType::ftInteger: return 3;
    case TFieldType::ftLargeint: return 25;
    case TFieldType::ftFloat: return 6;
    case TFieldType::ftBCD: return 8;
    case TFieldType::ftBoolean: return 5;
    case TFieldType::ftDate: return 9;
    case TFieldType::ftTime: return 10;
    case TFieldType::ftDateTime: return 11;
    case TFieldType::ftMemo: return 16;
    case TFieldType::ftBlob: return 15;
    default: return 0;
  }
}

// Stops the data set's controls following it and brings it back to its record, also
// after an error.
struct TWalk {
  TDataSet& data_set;
  int rec_no;
  // The record number is read before the controls are disabled and before the walk moves the
  // cursor.
  explicit TWalk(TDataSet& on) : data_set(on), rec_no(on.RecNo()) { data_set.DisableControls(); }
  ~TWalk() {
    // A number of 0 or less means there was no record to go back to. The move comes before
    // EnableControls, so the controls do not follow it.
    if (rec_no > 0) data_set.SetRecNo(rec_no);
    data_set.EnableControls();
  }
  // A copy would restore the record and enable the controls a second time.
  TWalk(const TWalk&) = delete;
  TWalk& operator=(const TWalk&) = delete;
};

}  // namespace dataset_xml_logic

namespace dxl = dataset_xml_logic;

// The index stays inside the table, because the highest code that Type_Code returns is 25 and the
// table has 38 entries.
QString Xml_Field_Type_Name(const TField& field) {
  return QString::fromLatin1(dxl::Type_Names[static_cast<std::size_t>(dxl::Type_Code(field.DataType()))]);
}

bool DataSet_To_Xml_File(TDataSet* data_set, const QString& root, const QString& file_name) {
  if (file_name.isEmpty() || !data_set || !data_set->Active()) return false;
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly))
    throw std::runtime_error(QStringLiteral("%1: %2").arg(file_name, file.errorString()).toStdString());
  QString root_name = root.isEmpty() ? data_set->objectName() : root;
  if (root_name.isEmpty()) root_name = QString::fromLatin1(Xml_Default_Root);
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  // A negative indent means tabs in QXmlStreamWriter, here one tab for each level.
  xml.setAutoFormattingIndent(-1);
  xml.writeStartDocument(QStringLiteral("1.0"));
  xml.writeStartElement(root_name);
  xml.writeStartElement(QStringLiteral("FIELDS"));
  for (int i = 0; i < data_set->FieldCount(); ++i) {
    const TField& field = *data_set->Fields(i);
    xml.writeStartElement(field.FieldName());
    xml.writeAttribute(QStringLiteral("DisplayLabel"), field.DisplayName());
    xml.writeAttribute(QStringLiteral("Type"), Xml_Field_Type_Name(field));
    if (field.Size() > 0) xml.writeAttribute(QStringLiteral("Size"), QString::number(field.Size()));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  {
    // The block ends the walk as soon as RECORDS is closed, so the data set is back on its record
    // before the file is committed.
    dxl::TWalk walk(*data_set);
    xml.writeStartElement(QStringLiteral("RECORDS"));
    xml.writeAttribute(QStringLiteral("Count"), QString::number(data_set->RecordCount()));
    for (data_set->First(); !data_set->Eof(); data_set->Next()) {
      xml.writeStartElement(QStringLiteral("REC"));
      for (int i = 0; i < data_set->FieldCount(); ++i) {
        const TField& field = *data_set->Fields(i);
        // A field that is empty but not null still gets an element, so a reader can tell it from a
        // null one.
        if (!field.IsNull()) xml.writeTextElement(field.FieldName(), field.AsString());
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  // After a writer error the commit is skipped, and the QSaveFile drops its temporary data when it
  // is destroyed.
  if (xml.hasError() || !file.commit())
    throw std::runtime_error(QStringLiteral("%1 could not be written").arg(file_name).toStdString());
  return true;
}

}  // namespace zento
