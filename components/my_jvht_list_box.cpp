/*
 * Implements a list view whose rows are drawn from markup. The box forwards its item calls to a
 * private model, which keeps the source text beside its parsed lines. The delegate reads those
 * lines directly from the model, not through data(), for both measuring and painting. It also
 * holds a pointer to the box's dont_select_, so a change to that flag takes effect at the next
 * paint.
 */
#include "components/my_jvht_list_box.h"

#include "components/markup_renderer.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace zento {

// The two fields belong together: lines is the parsed form of markup and is not refreshed if
// markup is changed on its own.
struct TMarkupItem {
  QString markup;
  std::vector<TMarkupLine> lines;
};

class TMarkupListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // The view's keyboard search works on this role, so it gets the text without markup.
    if (role == Qt::DisplayRole) return Markup_Plain_Text(items_[static_cast<size_t>(index.row())].markup);
    return {};
  }
  // Does no range check; callers must pass a row below rowCount().
  const TMarkupItem& At(int row) const { return items_[static_cast<size_t>(row)]; }

  int Add(const QString& markup) {
    const int row = rowCount();
    // The view must hear of the row before items_ grows and again afterwards, or its row count
    // goes out of step with the model. With three items, the new one is announced as row 3.
    beginInsertRows({}, row, row);
    items_.push_back({markup, Parse_Markup(markup)});
    endInsertRows();
    return row;
  }
  void Clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
  }

 private:
  std::vector<TMarkupItem> items_;
};

namespace {

class TMarkupDelegate : public QStyledItemDelegate {
 public:
  // Both pointers are borrowed and have to stay valid as long as the delegate is used.
  TMarkupDelegate(const TMarkupListModel* model, const bool* dont_select, QObject* parent)
      : QStyledItemDelegate(parent), model_(model), dont_select_(dont_select) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TMarkupRenderer& renderer = Renderer(option.font);
    const bool selected = !*dont_select_ && (option.state & QStyle::State_Selected);
    if (selected) painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // The text is inset by 2 pixels on each side, which is where the 4 extra pixels of width in
    // sizeHint come from.
    renderer.Paint(*painter, option.rect.adjusted(2, 0, -2, 0), model_->At(index.row()).lines, text);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TMarkupRenderer& renderer = Renderer(option.font);
    const QSize size = renderer.Size_Of(model_->At(index.row()).lines);
    // An item with no visible text still gets the height of one line.
    return {size.width() + 4, std::max(size.height(), renderer.Line_Height())};
  }

 private:
  // One renderer while the list's font stays.
  const TMarkupRenderer& Renderer(const QFont& font) const {
    if (!renderer_ || renderer_->Font() != font) renderer_.emplace(font);
    return *renderer_;
  }

  const TMarkupListModel* model_;
  const bool* dont_select_;
  // Mutable because paint and sizeHint are const yet may have to rebuild it.
  mutable std::optional<TMarkupRenderer> renderer_;
};

}  // namespace

TMyJvhtListBox::TMyJvhtListBox(QWidget* parent) : QListView(parent), model_(new TMarkupListModel(this)) {
  setModel(model_);
  setItemDelegate(new TMarkupDelegate(model_, &dont_select_, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TMyJvhtListBox::~TMyJvhtListBox() = default;

int TMyJvhtListBox::Add(const QString& markup) { return model_->Add(markup); }

void TMyJvhtListBox::Clear() { model_->Clear(); }

int TMyJvhtListBox::Count() const { return model_->rowCount(); }

QString TMyJvhtListBox::Item(int index) const {
  return index >= 0 && index < Count() ? model_->At(index).markup : QString();
}

int TMyJvhtListBox::ItemIndex() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

// An index outside the list, such as -1, gives an invalid model index and so clears the current
// item.
void TMyJvhtListBox::SetItemIndex(int index) { setCurrentIndex(model_->index(index, 0)); }

void TMyJvhtListBox::SetDont_Select(bool on) {
  dont_select_ = on;
  // Changing the mode does not drop a selection made earlier; the delegate's own test of the flag
  // is what stops it from being highlighted.
  setSelectionMode(on ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
  setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
  viewport()->update();
}

}  // namespace zento
