#pragma once
// TForm_Export: "Export and clear events", the dialog that asks for the file of a new
// event archive (it must not exist yet) and a description. Main thread.

#include <QString>

#include "components/form_base.h"

class QLineEdit;
class QPushButton;

namespace zento {

class TMyLabel;

class TForm_Export : public TDialogBase {
 public:
  explicit TForm_Export(QWidget* parent);

  void BrowseClick();
  // OK: refuses a file that exists and stays open.
  void OkClick();

  TMyLabel* File_Label = nullptr;
  QLineEdit* File_Edit = nullptr;
  QPushButton* Browse_Btn = nullptr;
  TMyLabel* Description_Label = nullptr;
  QLineEdit* Description_Edit = nullptr;
  QPushButton* Ok_Btn = nullptr;
  QPushButton* Close_Btn = nullptr;
};

// The dialog with the given values; true when it closed with OK, the values then what
// the operator typed.
bool Ask_Export_File(QWidget* owner, QString& file_name, QString& description);

}  // namespace zento
