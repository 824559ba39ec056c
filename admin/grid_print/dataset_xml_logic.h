#pragma once
// A data set as an XML file: the field descriptions (name, display label, type name and
// size) and every record, a field with a null value left out of its record. The data
// set's controls do not follow the walk, and the data set returns to its record.

#include <QString>

namespace zento {

class TDataSet;
class TField;

// The root of a data set without a name.
inline constexpr const char* Xml_Default_Root = "DATASET";

// The name of a field's type in the file ("String", "Integer", "DateTime", ...).
QString Xml_Field_Type_Name(const TField& field);

// root empty: the data set's name. False, and nothing written, without a file name or
// an open data set; a file that cannot be written throws.
bool DataSet_To_Xml_File(TDataSet* data_set, const QString& root, const QString& file_name);

}  // namespace zento
