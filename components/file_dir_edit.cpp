#include "components/file_dir_edit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "components/edit_button.h"

namespace zento {

TFileDirEdit::TFileDirEdit(QWidget* parent) : TCustomComboEdit(parent) {
  SetGlyphKind(gkDefault);
}

QPixmap TFileDirEdit::DefaultGlyph() const { return Folder_Glyph(); }

void TFileDirEdit::SetAcceptFiles(bool accept) {
  accept_files_ = accept;
  setAcceptDrops(accept);
}

void TFileDirEdit::Set_Multiple_Files(bool multiple) {
  multiple_files_ = multiple;
  if (!multiple) ClearDroppedList();
}

void TFileDirEdit::DoBeforeDialog(QString& name, bool& action) {
  if (OnBeforeDialog) OnBeforeDialog(this, name, action);
}

void TFileDirEdit::DoAfterDialog(QString& name, bool& action) {
  if (OnAfterDialog) OnAfterDialog(this, name, action);
}

void TFileDirEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (accept_files_ && event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
    return;
  }
  TCustomComboEdit::dragEnterEvent(event);
}

void TFileDirEdit::dropEvent(QDropEvent* event) {
  if (!accept_files_ || !event->mimeData()->hasUrls()) {
    TCustomComboEdit::dropEvent(event);
    return;
  }
  ClearDroppedList();
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const QString name = url.toLocalFile().left(255);
    TakeDroppedName(name);
    if (!multiple_files_) break;
  }
  Fire(OnDropFiles, this);
  event->acceptProposedAction();
}

}  // namespace zento
