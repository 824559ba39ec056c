#pragma once
// The list whose items are lines of the small markup of markup_logic.h (the debug
// window's log); each item is parsed once when it is added. With Dont_Select the list
// selects nothing and draws no focus.

#include "components/markup_logic.h"

#include <QListView>

#include <memory>

namespace zento {

class TMarkupListModel;

class TMyJvhtListBox : public QListView {
 public:
  explicit TMyJvhtListBox(QWidget* parent = nullptr);
  ~TMyJvhtListBox() override;

  // Adds an item at the end; answers its index.
  int Add(const QString& markup);
  void Clear();
  int Count() const;
  QString Item(int index) const;
  int ItemIndex() const;
  void SetItemIndex(int index);

  bool Dont_Select() const { return dont_select_; }
  void SetDont_Select(bool on);

 private:
  TMarkupListModel* model_;
  bool dont_select_ = false;
};

}  // namespace zento
