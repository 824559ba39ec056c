#pragma once
// TForm_Zento_Upgrader: the upgrader's one window, a fixed dialog without title-bar
// buttons that shows the command ("Εντολή") and the current step ("Ενέργεια") while
// upgrader_logic.h does the work. The checks run when it shows; the upgrade or the
// restart is then queued on the event loop, and the window closes when it has ended.

#include "tools/zento_upgrader/upgrader_logic.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace zento::tools {

class TForm_Zento_Upgrader : public QDialog, private TUpgrader_View {
 public:
  TForm_Zento_Upgrader(QStringList parameters, TUpgrader_System& system, TUpgrader_Log& log,
                       QWidget* parent = nullptr);
  ~TForm_Zento_Upgrader() override;

  TUpgrader_Logic& Logic() { return *logic_; }
  // Appends to "upgrader.log".
  void Write_Log(const QString& message, bool begin_block) { log_.Write_Log(message, begin_block); }

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  void Show_Command(const QString& text) override;
  void Show_Action(const QString& text) override;
  void Finish() override;

  TUpgrader_Log& log_;
  std::unique_ptr<TUpgrader_Logic> logic_;
  bool shown_once_ = false;
  bool finished_ = false;
};

}  // namespace zento::tools
