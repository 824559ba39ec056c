// Scene "combo_edits": the file-name edit with its two glyphs, read-only and disabled, a
// changed one with its frame, and a combo edit with its popup open below it.

#include <QListWidget>
#include <QVBoxLayout>

#include "components/custom_combo_edit.h"
#include "components/filename_edit.h"
#include "components/form_base.h"
#include "components/gallery/gallery_scenes.h"
#include "components/loading_state.h"
#include "components/popup_window.h"

namespace {

using namespace zento;

// A popup of a few room kinds to pick from.
class TListPopup : public TPopupWindow {
 public:
  // The list is made as a child of the popup, which therefore deletes it.
  explicit TListPopup(QWidget* editor) : TPopupWindow(editor), list_(new QListWidget(this)) {
    list_->addItems({"Single", "Double", "Twin", "Suite", "Family"});
    // Without this a click on the list would take the keyboard focus away from the edit that
    // opened the popup.
    list_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    resize(180, 110);
  }
  QVariant GetValue() const override {
    // With no current row the result is an empty string, not an invalid QVariant.
    return list_->currentItem() ? list_->currentItem()->text() : QString();
  }
  void SetValue(const QVariant& value) override {
    const auto found = list_->findItems(value.toString(), Qt::MatchExactly);
    // A text that matches no row exactly selects the first one: "Double" finds the second row,
    // while "Triple" would end on "Single".
    list_->setCurrentItem(found.isEmpty() ? list_->item(0) : found.front());
  }

 private:
  QListWidget* list_;
};

// Installs its own popup on construction, so Build only has to place it and give it a text.
class TListEdit : public TCustomComboEdit {
 public:
  explicit TListEdit(QWidget* parent) : TCustomComboEdit(parent) {
    SetGlyphKind(gkDropDown);
    SetPopup(new TListPopup(this));
  }
};

// Fixes the columns for the whole form: fields start at 12 + 200 + 3 = 215 and end at 475, inside
// its width of 500. The callers step y by 34, which leaves 10 between fields 24 high.
void Add_Row(QWidget* form, int y, const QString& caption, QWidget* field) {
  zento::gallery::Place_Row(form, y, caption, field, 200, 260);
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->setWindowTitle("Combo edits");
  form->resize(500, 330);

  auto* backup = new TFilenameEdit(form.get());
  backup->setObjectName("BackupFileEdit");
  backup->SetFileName("/var/backups/zento/Program Files/data.gbk");
  Add_Row(form.get(), 12, "File name (folder glyph)", backup);

  auto* log = new TFilenameEdit(form.get());
  log->setObjectName("LogFileEdit");
  log->SetGlyphKind(gkDropDown);
  log->SetFileName("/var/log/zento/rooms.txt");
  Add_Row(form.get(), 46, "File name (drop-down glyph)", log);

  auto* ellipsis = new TFilenameEdit(form.get());
  ellipsis->setObjectName("ExportFileEdit");
  ellipsis->SetGlyphKind(gkEllipsis);
  ellipsis->SetFileName("/home/reception/export.xlsx");
  ellipsis->SetShape1_Visible(true);
  Add_Row(form.get(), 80, "Changed, with its frame", ellipsis);

  auto* read_only = new TFilenameEdit(form.get());
  read_only->setObjectName("ReadOnlyFileEdit");
  read_only->SetFileName("/etc/zento/layouts.ini");
  read_only->SetReadOnly(true);
  Add_Row(form.get(), 114, "Read-only", read_only);

  auto* disabled = new TFilenameEdit(form.get());
  disabled->setObjectName("DisabledFileEdit");
  disabled->SetFileName("/srv/zento/data.fdb");
  disabled->setEnabled(false);
  Add_Row(form.get(), 148, "Disabled", disabled);

  auto* kind = new TListEdit(form.get());
  kind->setObjectName("RoomKindEdit");
  kind->setText("Double");
  Add_Row(form.get(), 182, "Popup open (focused)", kind);

  // Comes after all fields are made and set up, and before the simulated change below, so that the
  // change acts on a form that has finished loading.
  Run_Loaded_Steps(form.get());
  // A value changed as the operator would change it shows the frame.
  ellipsis->end(false);
  // Deletes the last letter of "export.xlsx" and types the same one again: the text ends as it
  // began, yet the field has been edited.
  ellipsis->backspace();
  ellipsis->insert("x");
  return form;
}

// Runs once the gallery has shown the window and let it settle, so the popup opens beside an edit
// that is already on the screen. The window is activated first because a widget gets the keyboard
// focus only in the active window.
void Shown(QWidget& window) {
  window.activateWindow();
  // Looked up by the object name given in Build; if the two names differ, the step quietly does
  // nothing and the popup stays closed.
  if (auto* kind = window.findChild<TListEdit*>("RoomKindEdit")) {
    kind->setFocus();
    kind->OpenPopup(true);
  }
}

// Hands over both functions, as the open popup exists only through the second one.
const zento::gallery::Scene_Registrar registrar{
    "combo_edits", "file-name edits (glyphs, read-only, disabled, changed) and an open popup",
    Build, Shown};

}  // namespace
