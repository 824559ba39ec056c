#include "components/filename_edit.h"

#include <QFileInfo>

#include "components/filename_edit_logic.h"
#include "components/services/dialogs.h"

namespace zento {
namespace {

// The seam's open or save dialog for the request; true when a name was chosen.
bool Run_File_Dialog(TFileDialogRequest& request) {
  TFile_Request seam;
  seam.caption = request.Title;
  seam.folder = request.InitialDir;
  seam.file_name = request.FileName;
  seam.filter = Qt_File_Filter(request.Filter);
  const bool save = request.Kind == dkSave || request.Kind == dkSavePicture;
  QString chosen = save ? Dialogs().Save_File_Name(seam) : Dialogs().Open_File_Name(seam);
  if (chosen.isEmpty()) return false;
  // A saved name without an extension takes the default one, as the dialog would add it.
  if (save && !request.DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
    chosen += u'.' + request.DefaultExt;
  request.FileName = chosen;
  return true;
}

}  // namespace

TFilenameEdit::TFilenameEdit(QWidget* parent) : TFileDirEdit(parent) {
  dialog_.Title = QStringLiteral("Browse");
  dialog_.Filter = QStringLiteral("Ολα τα αρχεία (*.*)|*.*");
}

QString TFilenameEdit::FileName() const { return File_Name_Of_Text(text()); }

bool TFilenameEdit::SetFileName(const QString& name) {
  if (name.isEmpty()) {
    clear();
  } else {
    if (!Valid_File_Name(name)) {
      Show_Refusal(Invalid_File_Name_Text(name));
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
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog_.InitialDir = folder;
    const QString file_part = name.mid(name.lastIndexOf(u'/') + 1);
    if (file_part.isEmpty() || !Valid_File_Name(file_part)) name.clear();
    dialog_.FileName = name;
  }
  action = Run_File_Dialog(dialog_);
  if (action) name = dialog_.FileName;
  if (isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
  DoAfterDialog(name, action);
  if (!action) return;
  setText(Quote_File_Name(name));
  ClearDroppedList();
  const QString folder = Folder_Of_File_Name(dialog_.FileName);
  if (!folder.isEmpty()) dialog_.InitialDir = folder;
}

}  // namespace zento
