/*
 * Stores a form's text values in an INI file and runs the handlers of the controls linked to it.
 * Reads, writes and erasures go through one QSettings object that is created on first use and
 * replaced when the file name changes. Without a file name, reads give their defaults and writes
 * do nothing. Storage and links point at each other without owning, so each side clears the
 * other's pointer when it goes. The two layout functions at the end use the same text values to
 * keep a dataset's field order, widths and visibility.
 */
#include "components/form_storage_logic.h"

#include <QSettings>

#include <algorithm>

#include "components/rx_db_grid_logic.h"
#include "database/data_set.h"

namespace zento {

namespace {

QString Form_Storage_Key(const QString& section, const QString& key) {
  return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

// QSettings reads a value with a comma as a list; the storage's values are plain text.
QString Form_Storage_Text(const QVariant& value) {
  // An unquoted INI value 3,120 arrives as the list "3", "120" and is joined back into "3,120".
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
  return value.toString();
}

}  // namespace

TFormStorage::TFormStorage() = default;

// A link may outlive the storage. With its pointer cleared, its own destructor no longer calls
// Remove_Link on a destroyed object.
TFormStorage::~TFormStorage() {
  for (TFormStorageLink* link : links_) link->storage_ = nullptr;
}

// Pending values are written to the old file before its settings object goes. The new file is not
// opened here but at the next access.
void TFormStorage::SetIniFileName(const QString& file_name) {
  if (file_name == file_name_) return;
  Flush();
  settings_.reset();
  file_name_ = file_name;
}

QSettings* TFormStorage::Settings() {
  if (!Active()) return nullptr;
  if (!settings_) settings_ = std::make_unique<QSettings>(file_name_, QSettings::IniFormat);
  return settings_.get();
}

void TFormStorage::SaveFormPlacement() {
  // The loop runs over a copy, because a handler that joins or leaves the storage changes links_
  // and would invalidate the iteration.
  const std::vector<TFormStorageLink*> links = links_;
  for (TFormStorageLink* link : links)
    if (link->on_save_) link->on_save_();
  Flush();
}

void TFormStorage::RestoreFormPlacement() {
  const std::vector<TFormStorageLink*> links = links_;
  for (TFormStorageLink* link : links)
    if (link->on_load_) link->on_load_();
}

QString TFormStorage::ReadString(const QString& section, const QString& key, const QString& default_value) {
  QSettings* settings = Settings();
  if (!settings) return default_value;
  const QVariant value = settings->value(Form_Storage_Key(section, key));
  // Only a missing key gives the default; a value stored as empty text comes back empty.
  return value.isValid() ? Form_Storage_Text(value) : default_value;
}

bool TFormStorage::ValueExists(const QString& section, const QString& key) {
  QSettings* settings = Settings();
  return settings && settings->contains(Form_Storage_Key(section, key));
}

void TFormStorage::WriteString(const QString& section, const QString& key, const QString& value) {
  if (QSettings* settings = Settings()) settings->setValue(Form_Storage_Key(section, key), value);
}

void TFormStorage::EraseSection(const QString& section) {
  QSettings* settings = Settings();
  if (!settings) return;
  if (section.isEmpty()) {
    // In QSettings, removing an empty key removes everything in the current group, here the whole
    // file. So only the keys outside any section are removed, one by one.
    for (const QString& key : settings->childKeys()) settings->remove(key);
    return;
  }
  settings->remove(section);
}

QStringList TFormStorage::ReadSection(const QString& section) {
  QSettings* settings = Settings();
  if (!settings) return {};
  if (section.isEmpty()) return settings->childKeys();
  settings->beginGroup(section);
  const QStringList keys = settings->childKeys();
  // The group must be closed again, otherwise every later key would be looked up under this
  // section.
  settings->endGroup();
  return keys;
}

void TFormStorage::Flush() {
  if (settings_) settings_->sync();
}

void TFormStorage::Remove_Link(TFormStorageLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

// The old storage is left before the new one is joined, and setting the same storage again does
// nothing, so a link is never listed twice.
void TFormStorageLink::SetStorage(TFormStorage* storage) {
  if (storage == storage_) return;
  if (storage_) storage_->Remove_Link(this);
  storage_ = storage;
  if (storage_) storage_->Add_Link(this);
}

void Save_Fields_Layout(TFormStorage& storage, const TDataSet& data_set, const QString& section) {
  // Erasing first drops the entries of fields that the dataset no longer has.
  storage.EraseSection(section);
  for (int i = 0; i < data_set.FieldCount(); ++i) {
    const TField* field = data_set.Fields(i);
    storage.WriteString(section, field->FieldName(), Ini_Layout_Value(field->Index(), field->Visible ? field->DisplayWidth() : -1));
  }
}

// Widths and visibility are applied at once, but positions are only collected and applied after
// the loop, since moving a field earlier could shift what Fields(i) returns. A field without a
// stored value asks for its present index.
void Restore_Fields_Layout(TFormStorage& storage, TDataSet& data_set, const QString& section) {
  const int count = data_set.FieldCount();
  std::vector<TField*> fields;
  std::vector<int> wanted;
  for (int i = 0; i < count; ++i) {
    TField* field = data_set.Fields(i);
    int index = field->Index();
    int width = field->Visible ? field->DisplayWidth() : -1;
    const QString value = storage.ReadString(section, field->FieldName());
    if (!value.isEmpty()) {
      Read_Ini_Layout_Value(value, index, width);
      // A hidden field keeps its display width, because -1 is a mark and not a width to set.
      field->Visible = width != -1;
      if (width != -1) field->SetDisplayWidth(width);
    }
    fields.push_back(field);
    wanted.push_back(index);
  }
  Apply_Ini_Layout_Order(fields, wanted);
}

}  // namespace zento
