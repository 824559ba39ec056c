#pragma once
// TFilenameEdit: a file name with an open or save dialog behind its button. FileName
// shows a name with a blank in double quotes and reads it back without them; an invalid
// name is refused with "Invalid file name - <name>" and the text stays.

#include "components/file_dir_edit.h"

namespace zento {

enum TFileDialogKind { dkOpen = 0, dkSave = 1, dkOpenPicture = 2, dkSavePicture = 3 };
enum TFileEditStyle { fsEdit = 0, fsComboBox = 1 };

// What the dialog is asked for and answers. Options are the dialog's own flags.
struct TFileDialogRequest {
  TFileDialogKind Kind = dkOpen;
  QString Title;
  QString Filter;  // "text|pattern|..."
  int FilterIndex = 1;
  QString InitialDir;
  QString DefaultExt;
  QString FileName;
  bool Multiple = false;
  QStringList Files;  // the answer when several files may be chosen
};

class TFilenameEdit : public TFileDirEdit {
  Q_OBJECT

 public:
  explicit TFilenameEdit(QWidget* parent = nullptr);

  QString FileName() const;
  // False, with the refusal's text in `refusal`, for an invalid name; the text stays.
  bool SetFileName(const QString& name, QString* refusal = nullptr);

  TFileDialogKind DialogKind() const { return dialog_.Kind; }
  void SetDialogKind(TFileDialogKind kind) { dialog_.Kind = kind; }
  QString DialogTitle() const { return dialog_.Title; }
  void SetDialogTitle(const QString& title) { dialog_.Title = title; }
  QString Filter() const { return dialog_.Filter; }
  void SetFilter(const QString& filter) { dialog_.Filter = filter; }
  int FilterIndex() const { return dialog_.FilterIndex; }
  void SetFilterIndex(int index) { dialog_.FilterIndex = index; }
  QString InitialDir() const { return dialog_.InitialDir; }
  void SetInitialDir(const QString& folder) { dialog_.InitialDir = folder; }
  QString DefaultExt() const { return dialog_.DefaultExt; }
  void SetDefaultExt(const QString& ext) { dialog_.DefaultExt = ext; }
  bool AllowMultiSelect() const { return Multiple_Files(); }
  void SetAllowMultiSelect(bool multiple);
  TFileEditStyle FileEditStyle = fsEdit;
  QStringList HistoryList;
  // The names chosen in the dialog or dropped, when several are allowed.
  const QStringList& Files() const { return dialog_.Files; }

  void ButtonClicked() override;

  // Runs the dialog; answers whether a name was chosen (in request.FileName). Replaced by
  // tests; the real one asks the system's file dialog.
  std::function<bool(TFileDialogRequest& request)> Run_Dialog;

 protected:
  void TakeDroppedName(const QString& name) override;

 private:
  TFileDialogRequest dialog_;
};

// The system's file dialog for a request (nothing is opened on the offscreen platform,
// where nobody could answer it: that is a cancel).
bool Run_System_File_Dialog(QWidget* parent, TFileDialogRequest& request);

}  // namespace zento
