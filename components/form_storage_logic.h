#pragma once
// TFormStorage: where a form keeps the placement of its controls between runs, an INI
// file read and written through QSettings under a root section. Controls join it through
// a TFormStorageLink, whose handlers run when the form saves or restores its placement.
//
//   TFormStorage storage;
//   storage.SetIniFileName(path);
//   grid->SetIniStorage(&storage);
//   storage.RestoreFormPlacement();   // on show
//   storage.SaveFormPlacement();      // on close

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QSettings;

namespace zento {

class TDataSet;
class TFormStorageLink;

class TFormStorage {
 public:
  TFormStorage();
  ~TFormStorage();
  TFormStorage(const TFormStorage&) = delete;
  TFormStorage& operator=(const TFormStorage&) = delete;

  const QString& IniFileName() const { return file_name_; }
  void SetIniFileName(const QString& file_name);
  // The root section the controls' sections follow.
  QString IniSection;
  // A file is named (the storage is open).
  bool Active() const { return !file_name_.isEmpty(); }

  // Runs every link's save handler, then writes the file.
  void SaveFormPlacement();
  // Runs every link's load handler.
  void RestoreFormPlacement();

  // A value of a section; missing gives the default.
  QString ReadString(const QString& section, const QString& key, const QString& default_value = QString());
  bool ValueExists(const QString& section, const QString& key);
  void WriteString(const QString& section, const QString& key, const QString& value);
  void EraseSection(const QString& section);
  QStringList ReadSection(const QString& section);
  // Writes what is pending to the file.
  void Flush();

 private:
  friend class TFormStorageLink;
  QSettings* Settings();
  void Add_Link(TFormStorageLink* link) { links_.push_back(link); }
  void Remove_Link(TFormStorageLink* link);

  QString file_name_;
  std::unique_ptr<QSettings> settings_;
  std::vector<TFormStorageLink*> links_;
};

// A control's membership in a storage: its handlers run when the form saves or restores.
class TFormStorageLink {
 public:
  TFormStorageLink(std::function<void()> on_save, std::function<void()> on_load)
      : on_save_(std::move(on_save)), on_load_(std::move(on_load)) {}
  ~TFormStorageLink() { SetStorage(nullptr); }
  TFormStorageLink(const TFormStorageLink&) = delete;
  TFormStorageLink& operator=(const TFormStorageLink&) = delete;

  TFormStorage* Storage() const { return storage_; }
  void SetStorage(TFormStorage* storage);

 private:
  friend class TFormStorage;
  std::function<void()> on_save_;
  std::function<void()> on_load_;
  TFormStorage* storage_ = nullptr;
};

// The placement of a dataset's fields (for a grid that shows the dataset's own fields):
// for every field the key of its name gets "index,width", the width -1 for a hidden field.
void Save_Fields_Layout(TFormStorage& storage, const TDataSet& data_set, const QString& section);
void Restore_Fields_Layout(TFormStorage& storage, TDataSet& data_set, const QString& section);

}  // namespace zento
