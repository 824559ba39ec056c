#pragma once
// Moving a file into another folder, also onto another file system, replacing a file of
// the same name there. The copy across file systems is made under a temporary name in
// the target folder, readable by its owner only, and renamed over the target once it is
// complete, so that the target is never a half-written file; the source goes only after
// that.

#include <QString>

namespace zento {

// True when `to` holds the file and `from` is gone; false (with the reason in `why`)
// leaves `from` where it was.
bool Move_File_Replacing(const QString& from, const QString& to, QString* why = nullptr);

}  // namespace zento
