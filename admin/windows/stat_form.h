#pragma once
// TStatForm: the statistics page of the main station for support, shown in a viewer, saved
// as the day's file (packed with the logs), mailed to the support address, and the dated
// settings' pick list. The page is built once, when the window shows.

#include <QString>

#include <functional>
#include <vector>

#include "admin/windows/stat_form_logic.h"
#include "components/form_base.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace zento {

struct TStat_Form_Hooks {
  std::function<TStatistics_Facts()> Gather;
  // Packs the logs and the day's page; 0 or the archive code, the archive's full name.
  std::function<int(QString& archive)> Zip_Logs;
  // Starts the mail of body with files to the support address; false when there is no
  // account or no support address. done(error) follows once (empty: sent).
  std::function<bool(const QString& body, const std::vector<QString>& files,
                     std::function<void(const QString& error)> done)>
      Send_Mail;
  // The dated settings' pick list under the button.
  std::function<void(QWidget* anchor)> Show_Dates;
  QString Folder;  // the program folder, ending with "/"
  int Language = 0;
};

void Show_Statistics(const TStat_Form_Hooks& hooks, QWidget* parent = nullptr);

class TStatForm : public TDialogBase {
 public:
  explicit TStatForm(TStat_Form_Hooks hooks, QWidget* parent = nullptr);

  // Builds the page (FormShow).
  void Build_Page();
  void SaveBtnClick();
  void EmailBtnClick();
  void Dates_BtnClick();

  const QString& Page() const { return page_; }
  // The day's file with the page as built; false when it could not be written.
  bool Save_Stats_File(QString& file_name);

  QTextBrowser* Memo1 = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* EmailBtn = nullptr;
  QPushButton* Dates_Btn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QCheckBox* Logs_Check = nullptr;
  QLabel* Mail_Label = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TStat_Form_Hooks hooks_;
  QString page_;
  bool built_ = false;
};

}  // namespace zento
