#pragma once
// TFileDirEdit: the base of the file-name edit: a combo edit whose button opens a file
// dialog and that takes names dropped from the desktop. A name it takes is a name only:
// the edit never opens, runs or creates the file.

#include <QStringList>

#include "components/custom_combo_edit.h"

namespace zento {

// Before and after the dialog: the name can be changed, and a false action stops.
using TExecOpenDialogEvent = std::function<void(QObject* Sender, QString& Name, bool& Action)>;

class TFileDirEdit : public TCustomComboEdit {
  Q_OBJECT

 public:
  explicit TFileDirEdit(QWidget* parent = nullptr);

  bool AcceptFiles() const { return accept_files_; }
  void SetAcceptFiles(bool accept);
  TNotifyEvent OnDropFiles;
  TExecOpenDialogEvent OnBeforeDialog;
  TExecOpenDialogEvent OnAfterDialog;

  // The names of the last drop when several files are allowed.
  const QStringList& DroppedFiles() const { return dropped_; }

 protected:
  QPixmap DefaultGlyph() const override;
  bool Multiple_Files() const { return multiple_files_; }
  void Set_Multiple_Files(bool multiple);
  virtual void TakeDroppedName(const QString& name) = 0;
  void ClearDroppedList() { dropped_.clear(); }
  void Add_Dropped(const QString& name) { dropped_.append(name); }
  void DoBeforeDialog(QString& name, bool& action);
  void DoAfterDialog(QString& name, bool& action);

  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool accept_files_ = false;
  bool multiple_files_ = false;
  QStringList dropped_;
};

}  // namespace zento
