#pragma once
// A lock file that one process holds at a time, whichever user of the installation runs it.
//
// The holder keeps a kernel lock (flock) on the file for as long as it runs; the kernel
// lets go of it when the process ends, crashed or not, so a lock is never left stale and
// nothing ever has to be removed. The file itself stays. It lives in a folder that no
// other user writes, and is readable and writable by its maker and, in an installation's
// shared folder, by the installation's group only (platform/private_files.h): an flock
// needs no more than a read-only descriptor, so a file every user could open would let
// any of them keep the lock. Links are not followed. The file names its holder (process,
// user, computer, and where the holder listens for later starts) for the message of
// whoever finds it taken; as the group may write there, that text is a hint, never proof.

#include <QByteArray>
#include <QString>

namespace zento {

struct LockHolder {
  qint64 pid = 0;
  QString user;
  QString host;
  // The local socket where the holder listens for later starts; empty when none.
  QString contact;

  QByteArray encode() const;
  static LockHolder decode(const QByteArray& text);
  // "process 123 of user anna on host desk1"; what is known of it.
  QString describe() const;
  // This process, listening at `contact`.
  static LockHolder thisProcess(const QString& contact = QString());
};

class ExclusiveLock {
 public:
  enum class Outcome {
    Acquired,  // held by this object until release() or destruction
    Held,      // another process (or another object of this one) holds it: see holder()
    Failed,    // the file cannot be made or opened, or its folder is open to others: see errorText()
  };

  explicit ExclusiveLock(QString path);
  ~ExclusiveLock();
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  // Tries once, without waiting.
  Outcome tryLock();
  void release();
  bool isLocked() const { return locked_; }

  // While held: replaces what the file says of its holder. False when the file cannot be
  // written (it is then someone else's and read-only to us; the lock still holds).
  bool setHolder(const LockHolder& holder);
  // After Held: what the file said of its holder then.
  const LockHolder& holder() const { return holder_; }

  const QString& path() const { return path_; }
  const QString& errorText() const { return error_; }

 private:
  // The file opened for the lock (made when missing); -1 with error_ set on failure.
  int openFile();

  QString path_;
  int fd_ = -1;
  bool locked_ = false;
  bool writable_ = false;
  LockHolder holder_;
  QString error_;
};

}  // namespace zento
