#pragma once
// Small file and platform questions.

#include <QString>

#include <cstdint>

namespace zento {

// Size of the file in bytes; -1 when there is no such file (a folder is none). Reading
// the size needs no read permission on the file.
int64_t Get_File_Size(const QString& file_name);

// Whether the program runs under a Windows emulation layer: never on this platform.
bool Is_Wine();

}  // namespace zento
