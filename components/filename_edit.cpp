/*
 * Moves a file name between the edit's text, a drop and a file dialog. dialog_ keeps the request
 * from one click to the next, so the last folder is where the next dialog starts, and the dialog
 * itself runs behind Run_Dialog. Text goes in quoted and comes back through File_Name_Of_Text.
 */
#include "components/filename_edit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include "components/filename_edit_logic.h"

namespace zento {

TFilenameEdit::TFilenameEdit(QWidget* parent) : TFileDirEdit(parent) {
  dialog_.Title = QStringLiteral("Browse");
  dialog_.Filter = QStringLiteral("Ολα τα αρχεία (*.*)|*.*");
  Run_Dialog = [this](TFileDialogRequest& request) {
    return Run_System_File_Dialog(this, request);
  };
}

QString TFilenameEdit::FileName() const { return File_Name_Of_Text(text()); }

bool TFilenameEdit::SetFileName(const QString& name, QString* refusal) {
  if (name.isEmpty()) {
    clear();
  } else {
    // Checked before anything changes, so a refusal leaves both the text and the dropped names as
    // they were.
    if (!Valid_File_Name(name)) {
      if (refusal) *refusal = Invalid_File_Name_Text(name);
      return false;
    }
    setText(Quote_File_Name(name));
  }
  ClearDroppedList();
  return true;
}

void TFilenameEdit::SetAllowMultiSelect(bool multiple) {
  Set_Multiple_Files(multiple);
  dialog_.Multiple = multiple;
  if (!multiple) dialog_.Files.clear();
}

void TFilenameEdit::TakeDroppedName(const QString& name) {
  if (DroppedFiles().isEmpty()) {
    // Must come before Add_Dropped, since a successful SetFileName empties the dropped list.
    SetFileName(name);
    dialog_.Files.clear();
  }
  if (Multiple_Files()) {
    Add_Dropped(name);
    dialog_.Files.append(name);
  }
}

void TFilenameEdit::ButtonClicked() {
  TFileDirEdit::ButtonClicked();  // OnButtonClick
  QString name = FileName();
  bool action = true;
  DoBeforeDialog(name, action);
  if (!action) return;
  if (Valid_File_Name(name)) {
    const QString folder = Folder_Of_File_Name(name);
    // For /data/new.txt the dialog starts in /data when that folder exists, with the whole name
    // preselected; for /data/ the file part is empty and no name is preselected.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog_.InitialDir = folder;
    const QString file_part = name.mid(name.lastIndexOf(u'/') + 1);
    if (file_part.isEmpty() || !Valid_File_Name(file_part)) name.clear();
    dialog_.FileName = name;
  }
  action = Run_Dialog && Run_Dialog(dialog_);
  if (action) name = dialog_.FileName;
  if (isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
  // Runs after a cancel too, with action false; the handler has the last word on both the name and
  // whether it is taken.
  DoAfterDialog(name, action);
  if (!action) return;
  setText(Quote_File_Name(name));
  ClearDroppedList();
  // The next start folder follows the dialog's answer, not a name the handler put in its place.
  const QString folder = Folder_Of_File_Name(dialog_.FileName);
  if (!folder.isEmpty()) dialog_.InitialDir = folder;
}

bool Run_System_File_Dialog(QWidget* parent, TFileDialogRequest& request) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
  QFileDialog dialog(parent, request.Title, request.InitialDir, Qt_File_Filter(request.Filter));
  const bool save = request.Kind == dkSave || request.Kind == dkSavePicture;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile
                          : request.Multiple ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.DefaultExt);
  const QStringList filters = dialog.nameFilters();
  // FilterIndex counts from 1; an index outside the list leaves the dialog's own choice.
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  request.FileName = chosen.front();
  request.Files = request.Multiple ? chosen : QStringList();
  return true;
}

}  // namespace zento
