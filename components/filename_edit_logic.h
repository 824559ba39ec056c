#pragma once
// What the file-name edit decides about the names it holds. A name here is text and
// nothing more: nothing in these routines opens, runs or creates a file.

#include <QString>

namespace zento {

// A name holds none of < > " [ ] | and no backslash after its last path separator.
bool Valid_File_Name(const QString& name);

// The name in double quotes when it holds a blank and does not start with a quote.
QString Quote_File_Name(const QString& name);

// The file name an edit's text stands for: the text itself when a file of that name
// exists, otherwise its first parameter without quotes ("\"a b.txt\" -x" gives a b.txt).
QString File_Name_Of_Text(const QString& text);

// The refusal of an invalid name, with the name in it.
QString Invalid_File_Name_Text(const QString& name);

}  // namespace zento

namespace zento {

// A file filter of "text|pattern|text|pattern" pairs (patterns split by ";") as Qt's
// dialog takes it ("text (patterns);;..."); "*.*" means every file, "*" here.
QString Qt_File_Filter(const QString& filter);

// The folder part of a name ("" when it has none).
QString Folder_Of_File_Name(const QString& name);

}  // namespace zento
