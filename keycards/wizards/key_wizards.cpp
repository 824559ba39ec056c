/*
 * Opens the wizards on windows that are made on demand and reused. Each write entry fetches the
 * form, gives its logic the current writers, prepares one mode and only then shows it modally.
 * Because the form outlives its showing, the results can be read from its logic afterwards.
 */
#include "keycards/wizards/key_wizards.h"

#include "keycards/key_writers.h"
#include "keycards/wizards/form_key_read.h"
#include "keycards/wizards/form_key_write.h"

namespace zento::keycards {

TKey_Wizards::TKey_Wizards(TKey_Writers& writers, const QString& ini_path) : writers_(writers), ini_path_(ini_path) {}

// Defined here, where both form types are complete, as unique_ptr needs to delete them.
TKey_Wizards::~TKey_Wizards() = default;

// Writers 1 and 2 go to entries 0 and 1; a writer that is absent leaves its entry null.
TWizard_Writers TKey_Wizards::Writer_Table() const {
  TWizard_Writers table{};
  for (int i = 0; i < 2; ++i)
    if (Tkey_writer* writer = writers_.Writer(i + 1)) table[i] = &writer->Logic();
  return table;
}

// Images is copied at each call, so picture lists set after the window was made still reach it.
TForm_key_write& TKey_Wizards::Write_Form() {
  if (!write_form_) write_form_ = std::make_unique<TForm_key_write>(ini_path_);
  write_form_->Images = Images;
  return *write_form_;
}

TForm_key_read& TKey_Wizards::Read_Form() {
  if (!read_form_) read_form_ = std::make_unique<TForm_key_read>(ini_path_);
  read_form_->Images = Images;
  return *read_form_;
}

void TKey_Wizards::Show_Key_Write_Wizard() {
  TForm_key_write& form = Write_Form();
  form.Logic().Writers = Writer_Table();
  form.Logic().Prepare_Plain();
  form.Show_Modal(Writer_Table());
}

bool TKey_Wizards::Show_Key_Write_Wizard_For_Customer(int32_t room_aa, int persons, int slot, int32_t arrival_aa,
                                                      uint32_t& key_id, int32_t& access_word) {
  TForm_key_write& form = Write_Form();
  form.Logic().Writers = Writer_Table();
  form.Logic().Prepare_Customer(room_aa, persons, slot, arrival_aa);
  form.Show_Modal(Writer_Table());
  // Without a written key, key_id and access_word keep the caller's values.
  if (!form.Logic().Key_Written()) return false;
  key_id = form.Logic().Result_Key_Id();
  access_word = form.Logic().Result_Access();
  return true;
}

bool TKey_Wizards::Show_Clone_Key_Wizard(int persons, int slot, uint32_t key_id, int32_t access_word) {
  TForm_key_write& form = Write_Form();
  form.Logic().Writers = Writer_Table();
  form.Logic().Prepare_Clone(persons, slot, key_id, access_word);
  form.Show_Modal(Writer_Table());
  return true;
}

void TKey_Wizards::Show_Key_Read_Wizard() { Read_Form().Show_Modal(Writer_Table()); }

}  // namespace zento::keycards
