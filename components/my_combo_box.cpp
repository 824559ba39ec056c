/*
 * Keeps the enabled state of an item in the item's own data under a private role, and both the
 * painting and the mouse handling read it from there. The delegate set in the constructor strikes
 * out the font, then paints the item itself or hands it to OnDrawItem. The event filter on the
 * list's viewport drops left clicks on a disabled item before the list can act on them.
 */
#include "components/my_combo_box.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zento {

namespace {

// The item's mark: any value is disabled (as any object stored with an item was).
constexpr int Disabled_Role = Qt::UserRole + 0x4D43;

class TStruckOutDelegate : public QStyledItemDelegate {
 public:
  explicit TStruckOutDelegate(TMyComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    QFont font = option.font;
    // Set before the choice below, so a form's own OnDrawItem gets a painter that already carries
    // the struck-out font.
    if (!combo_->GetItemEnabled(index.row())) font.setStrikeOut(true);
    painter->setFont(font);
    if (combo_->OnDrawItem) {
      combo_->OnDrawItem(combo_, index.row(), *painter, option.rect, option.state);
    } else {
      const bool selected = option.state & QStyle::State_Selected;
      const QPalette& palette = option.palette;
      painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
      painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
      if (index.row() >= 0)
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), combo_->ItemHeight()};
  }

 private:
  TMyComboBox* combo_;
};

}  // namespace

TMyComboBox::TMyComboBox(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new TStruckOutDelegate(this));
  resize(width(), 21);
  // The list's own filter (which picks and closes on a release) is installed when the view
  // is made; a filter installed later runs first.
  view()->viewport()->installEventFilter(this);
}

// An index outside the list has no data and so reads as enabled.
bool TMyComboBox::GetItemEnabled(int index) const { return !itemData(index, Disabled_Role).isValid(); }

void TMyComboBox::SetItemEnabled(int index, bool enabled) {
  if (index < 0 || index >= count()) return;
  // An empty QVariant takes the mark away, because GetItemEnabled tests whether a value is there
  // and not what it is.
  setItemData(index, enabled ? QVariant() : QVariant(1), Disabled_Role);
}

int TMyComboBox::List_Item_At(QPoint viewport_point) const {
  const QModelIndex index = view()->indexAt(viewport_point);
  return index.isValid() ? index.row() : -1;
}

bool TMyComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        const int item = List_Item_At(mouse->position().toPoint());
        // Press and release are both swallowed: the release is what picks and closes, so the list
        // stays open. A click beside the items gives -1 and passes on.
        if (item >= 0 && !GetItemEnabled(item)) return true;
        break;
      }
      default:
        break;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace zento
