#pragma once
// The key wizards' entries: the write-key wizard in its plain, customer and clone modes
// and the read-key wizard, each window made at its first use and kept, shown modally on
// the reception's two key writers.

#include <QString>

#include <cstdint>
#include <memory>

#include "keycards/key_write_choices_rooms.h"
#include "keycards/wizards/key_wizard_frame.h"

namespace zento::keycards {

class TForm_key_read;
class TForm_key_write;
class TKey_Writers;

class TKey_Wizards {
 public:
  // ini_path: the program folder's "Layouts.ini"; the writers outlive this object.
  TKey_Wizards(TKey_Writers& writers, const QString& ini_path);
  ~TKey_Wizards();
  TKey_Wizards(const TKey_Wizards&) = delete;
  TKey_Wizards& operator=(const TKey_Wizards&) = delete;

  TKey_Wizard_Images Images;

  void Show_Key_Write_Wizard();
  // True, with the written key's id and 12-bit access word, when a key was written.
  bool Show_Key_Write_Wizard_For_Customer(int32_t room_aa, int persons, int slot, int32_t arrival_aa,
                                          uint32_t& key_id, int32_t& access_word);
  // Always true.
  bool Show_Clone_Key_Wizard(int persons, int slot, uint32_t key_id, int32_t access_word);
  void Show_Key_Read_Wizard();

  // The windows, made at the first call.
  TForm_key_write& Write_Form();
  TForm_key_read& Read_Form();

 private:
  TWizard_Writers Writer_Table() const;

  TKey_Writers& writers_;
  QString ini_path_;
  std::unique_ptr<TForm_key_write> write_form_;
  std::unique_ptr<TForm_key_read> read_form_;
};

}  // namespace zento::keycards
