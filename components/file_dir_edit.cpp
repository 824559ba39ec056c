/*
 * Handles drops from the desktop and the dialog hooks for an edit that holds file names. A drop
 * empties the list of names, hands the local files one by one to TakeDroppedName, which the
 * derived class supplies, and then fires OnDropFiles.
 */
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
  // The line edit takes dragged text as it always does; files only with AcceptFiles.
  accept_files_ = accept;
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
  if (event->mimeData()->hasUrls()) {
    if (accept_files_) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
    return;
  }
  TCustomComboEdit::dragEnterEvent(event);
}

void TFileDirEdit::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) {
    TCustomComboEdit::dropEvent(event);
    return;
  }
  if (!accept_files_) {
    event->ignore();  // files are taken only with AcceptFiles
    return;
  }
  // The derived edit tells the first name of a drop by the empty list, so the old names have to go
  // first.
  ClearDroppedList();
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const QString name = url.toLocalFile().left(255);
    TakeDroppedName(name);
    if (!multiple_files_) break;
  }
  // Fires even when no URL was a local file; the list is then empty.
  Fire(OnDropFiles, this);
  event->acceptProposedAction();
}

}  // namespace zento
