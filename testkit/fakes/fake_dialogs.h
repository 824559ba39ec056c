#pragma once
// The dialog seam for window tests: every dialog is recorded with its texts and flags and
// answered from a queue of results the test gives in advance; beeps are counted. A
// message with no queued answer gets its default button's result, as on a platform
// without a screen; the other dialogs answer "cancelled".

#include <QQueue>
#include <QStringList>

#include <functional>
#include <optional>

#include "components/msg_box_logic.h"
#include "components/services/dialogs.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDialogs : public TDialogService, public CallRecorder {
 public:
  // The answers of the next dialogs, in order: a modal result for a message, a path for
  // a file or folder dialog (empty: cancelled), any non-zero result or non-empty text
  // for a font, colour or print dialog to count as chosen.
  void answer(int result) { results_.enqueue(QString::number(result)); }
  void answer(const QString& text) { results_.enqueue(text); }

  int Message_Dialog(const TMsg_Request& request) override {
    record(__func__, request.text, request.caption, request.flags, request.bring_to_front);
    if (while_message) while_message();
    if (!results_.isEmpty()) return results_.dequeue().toInt();
    return Msg_Default_Result(request.flags);
  }
  QString Open_File_Name(const TFile_Request& request) override {
    record(__func__, request.caption, request.folder, request.file_name, request.filter);
    return next();
  }
  QString Save_File_Name(const TFile_Request& request) override {
    record(__func__, request.caption, request.folder, request.file_name, request.filter);
    return next();
  }
  QString Folder_Name(const QString& caption, const QString& folder) override {
    record(__func__, caption, folder);
    return next();
  }
  bool Choose_Font(QFont& font) override {
    record(__func__, font.family());
    if (!chosen()) return false;
    if (chosen_font) font = *chosen_font;
    return true;
  }
  bool Choose_Colour(QColor& colour) override {
    record(__func__, colour.name());
    if (!chosen()) return false;
    if (chosen_colour) colour = *chosen_colour;
    return true;
  }
  bool Print_Setup(QPrinter&) override {
    record(__func__);
    return chosen();
  }
  void Beep() override { ++beeps; }

  // The messages as "caption|text|flags", in order.
  QStringList messages() const {
    QStringList out;
    for (const QStringList& args : argsOf(QStringLiteral("Message_Dialog")))
      out << args[1] + QLatin1Char('|') + args[0] + QLatin1Char('|') + args[2];
    return out;
  }

  int beeps = 0;
  // Runs while each message is open (before its answer), as other events would.
  std::function<void()> while_message;
  // What a chosen font or colour dialog gives; none: what it was opened with.
  std::optional<QFont> chosen_font;
  std::optional<QColor> chosen_colour;

 private:
  QString next() { return results_.isEmpty() ? QString() : results_.dequeue(); }
  bool chosen() {
    const QString result = next();
    return !result.isEmpty() && result != QLatin1String("0");
  }

  QQueue<QString> results_;
};

using ScopedFakeDialogs = ScopedFake<FakeDialogs, TDialogService>;

}  // namespace zento::testkit
