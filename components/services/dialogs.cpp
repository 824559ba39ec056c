/*
 * Puts the message box and Qt's standard file, font, colour and print dialogs behind
 * TDialogService. Callers go through Dialogs(), which prefers an installed service to the built-in
 * one. Each method that would open a box first asks Modal_Boxes_Shown and otherwise returns its
 * unshown answer without blocking. The boxes open over the window that is active at the call, or
 * without a parent when there is none.
 */
#include "components/services/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>

#include "components/msg_box_logic.h"
#include "components/msg_dialog.h"

namespace zento {

namespace {

// The form a dialog opens over: the active one, else none.
QWidget* Owner_Form() { return QApplication::activeWindow(); }

// The program's own window, restored when minimised and raised to the front.
void Bring_Program_To_Front(QWidget* owner) {
  // Without an owner the first top-level window that is visible or minimised stands in; if there
  // is none, nothing is raised.
  QWidget* window = owner;
  if (!window) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() || top->isMinimized()) {
        window = top;
        break;
      }
  }
  if (!window) return;
  // Raising alone would leave a minimised window minimised, so it is restored first.
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

// "Program: caption: text" on one line.
void Write_Unshown(const QString& caption, const QString& text) {
  std::fprintf(stderr, "%s: %s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(caption),
               qPrintable(text));
  std::fflush(stderr);
}

class TReal_Dialogs final : public TDialogService {
 public:
  int Message_Dialog(const TMsg_Request& request) override {
    // A button set that yields no letters has no button to answer with, so the call ends before
    // anything is shown or written.
    if (Msg_Button_Letters(Read_Msg_Flags(request.flags).button_set).isEmpty()) return mrNone;
    if (!Modal_Boxes_Shown()) {
      Write_Unshown(request.caption, request.text);
      return Msg_Default_Result(request.flags);
    }
    QWidget* owner = Owner_Form();
    // The dialog keeps the owner read above, even when that is null and another window is the one
    // raised.
    if (request.bring_to_front || Read_Msg_Flags(request.flags).bring_to_front) Bring_Program_To_Front(owner);
    // Covers a busy cursor the program may have set. Override cursors stack, so this must be
    // paired with the restore below; the catch makes sure that line is reached after an exception
    // too.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = mrNone;
    try {
      TMsg_Dialog dialog(request, owner);
      if (dialog.Valid()) result = dialog.exec();
    } catch (...) {
      // A dialog that could not be built or shown answers 0.
      result = mrNone;
    }
    QApplication::restoreOverrideCursor();
    return result;
  }

  QString Open_File_Name(const TFile_Request& request) override {
    if (!Modal_Boxes_Shown()) return {};
    // Qt writes the filter the user ends with into this string, so it gets a local copy of the
    // const request's value. A null pointer, for an empty filter, lets Qt open with the first one.
    QString selected = request.selected_filter;
    return QFileDialog::getOpenFileName(Owner_Form(), request.caption, start_of(request), request.filter,
                                        selected.isEmpty() ? nullptr : &selected);
  }

  QString Save_File_Name(const TFile_Request& request) override {
    if (!Modal_Boxes_Shown()) return {};
    QString selected = request.selected_filter;
    const QFileDialog::Options options =
        request.confirm_overwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getSaveFileName(Owner_Form(), request.caption, start_of(request), request.filter,
                                        selected.isEmpty() ? nullptr : &selected, options);
  }

  QString Folder_Name(const QString& caption, const QString& folder) override {
    if (!Modal_Boxes_Shown()) return {};
    return QFileDialog::getExistingDirectory(Owner_Form(), caption, folder);
  }

  bool Choose_Font(QFont& font) override {
    if (!Modal_Boxes_Shown()) return false;
    bool chosen = false;
    const QFont picked = QFontDialog::getFont(&chosen, font, Owner_Form());
    // getFont returns a font on Cancel as well, so only the flag tells whether to overwrite the
    // caller's.
    if (chosen) font = picked;
    return chosen;
  }

  bool Choose_Colour(QColor& colour) override {
    if (!Modal_Boxes_Shown()) return false;
    const QColor picked = QColorDialog::getColor(colour, Owner_Form());
    // An invalid colour is how QColorDialog reports Cancel.
    if (!picked.isValid()) return false;
    colour = picked;
    return true;
  }

  bool Print_Setup(QPrinter& printer) override {
    if (!Modal_Boxes_Shown()) return false;
    QPrintDialog dialog(&printer, Owner_Form());
    return dialog.exec() == QDialog::Accepted;
  }

  void Beep() override { QApplication::beep(); }

 private:
  // Joins the starting path: folder "docs" and file "a.txt" give "docs/a.txt", and either one
  // alone is used as it is.
  static QString start_of(const TFile_Request& request) {
    if (request.file_name.isEmpty()) return request.folder;
    if (request.folder.isEmpty()) return request.file_name;
    return request.folder + QLatin1Char('/') + request.file_name;
  }
};

}  // namespace

TDialogService& Dialogs() {
  static TReal_Dialogs real;
  // The slot is asked on each call, so a service installed later serves the next caller.
  TDialogService* installed = Installed<TDialogService>();
  return installed ? *installed : real;
}

bool Modal_Boxes_Shown() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace zento
