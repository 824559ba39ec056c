#pragma once
// TForm_debug_select: the device picker of the packet debug window, the main window's
// debug panel and the card-encoder setup. A table of the rooms and devices (of one kind,
// or all) by name, "Εντάξει" (also Enter and a double click on a row) and "Ακυρο" (also
// Esc); OK closes only when the table holds a row.

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

#include "components/data_source_logic.h"
#include "roomwindows/room_dialog.h"

namespace zento {

class TMemDataSet;
class TRxDBGrid;
class TRxSpeedButton;

class TForm_debug_select : public TRoom_Dialog {
 public:
  // The table of the records of that kind (-1: all), on the record of aa (-1: the first).
  TForm_debug_select(int kind, int32_t aa, QWidget* parent = nullptr);
  ~TForm_debug_select() override;

  // The chosen row; false while the table is empty.
  bool Chosen(int32_t& aa, QString& name) const;
  void OkBtnClick();

  TMemDataSet* MEM_DEBUG_ROOMS = nullptr;
  TRxDBGrid* RxDBGrid1 = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  std::unique_ptr<TMemDataSet> rows_;
  TDataSource source_;
};

// Shows the picker at rect of owner; true on OK with the chosen record's name and DB_AA
// (aa in: the record to start on, -1 the first).
bool Select_Debug_Device(QWidget* owner, const QRect& rect, int kind, QString& name, int32_t& aa);

}  // namespace zento
