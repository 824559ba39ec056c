#pragma once
// The KO records: what a symbol of the PMS key request's KO field means (table
// KO_DATA). Made by the data module's KO loader or by the KO window when first needed;
// main thread.

#include <QChar>
#include <QList>

#include <cstdint>
#include <memory>

namespace zento {

struct TRoom;

struct TKO_Rec {
  int32_t AA = 0;
  int32_t POS_IDX = 0;      // position; a key request uses only position 1
  int32_t ROOM1_AA = 0;     // 0 for none
  int32_t ROOM2_AA = 0;     // 0 for none
  QChar SYMBOL;             // the symbol the KO field names
  int32_t ACCESS_IDX = -1;  // -1 for none; a key request uses only those with none
};

// Every KO record (the list owns them), or none before the first is loaded or made.
extern std::unique_ptr<QList<TKO_Rec*>> KO_List;

// KO_List, made empty when missing.
QList<TKO_Rec*>& Make_KO_List();

// The record's row is written again.
void Update_KO_Data(const TKO_Rec* rec);
// A new row with the record's values: when the insert gives an AA of at least 1, a copy
// carrying it is added to KO_List (made when missing) and answered; otherwise nothing is
// added and the answer is none.
TKO_Rec* Insert_KO_Data(const TKO_Rec& values);
// A room is deleted: each record naming it names none there instead, and its row is
// written again.
void Update_KO_Data_Rooms(const TRoom* room);
// When the record is in KO_List: it is taken out and freed, and its row deleted.
void Delete_KO_Data(TKO_Rec* rec);
// Frees every record and the list.
void Clear_KO_List();

}  // namespace zento
