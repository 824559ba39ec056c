#pragma once
// Who may use the files the programs make for the hotel's data and for their locks (the
// database, the lock files): the user who runs the program and, in an installation's
// shared folder, the installation's group; never every user of the computer.
//
// A folder is shared when it has the set-group-ID bit (what is made in it takes its group,
// as a package makes its folder) or when its group is the installation's group "zento"
// and not the user's own primary group. A file made there is readable and writable by
// that group (0660); anywhere else by its owner only (0600).
//
// A folder that holds locks must be written by no one but its owner (this user or root)
// and its group: a lock file in a folder every user writes could be made or replaced by
// any of them first. As a read-only descriptor holds an flock as well as any, a lock file
// is opened by no one outside the user and the group either.

#include <QString>

#include <sys/types.h>

namespace zento {

// The name of the group a package gives its programs' shared folders.
inline constexpr char Installation_Group_Name[] = "zento";

// The mode of a new file in `folder`: 0660 in a shared folder, else 0600.
mode_t privateFileMode(const QString& folder);

// Gives the file open at `fd`, just made in `folder`, the mode privateFileMode gives (and
// the shared folder's group where it did not come with the folder). When the group cannot
// be given (this user is not in it), the file stays its owner's alone. False with `error`
// when the mode cannot be set.
bool restrictNewFile(int fd, const QString& folder, QString* error = nullptr);
// The same for the file at `path`, which this user must own; links are not followed.
bool restrictNewFile(const QString& path, QString* error = nullptr);

// Why `folder` cannot hold locks (empty when it can): it must be a folder (not a link),
// written by no other user, and belong to this user, to root or to one of this user's
// groups.
QString lockFolderProblem(const QString& folder);

// Makes the lock folder `folder` when it is missing (its parent must exist): in a group
// named Installation_Group_Name that this user may give it, 02770 (the group's members
// share it); else 0700. Then checks it as lockFolderProblem does. False with `error`.
bool makeLockFolder(const QString& folder, QString* error);

}  // namespace zento
