#pragma once
// The user-interface language and the text tables every window reads.
//
// Three tables of Lang_Table_Size texts, one per language, share their entry numbers
// (entries 0..7 database texts, 8..18 kind and facility words, 19..32 room and key
// texts, 33..121 event names and other messages); entries without a text are empty.
// Set_Language makes one of them the active table Lang_Table; Set_Log_Data_Languages
// chooses the tables of the two texts an event stores (DATA0 and DATA1).
//
// Threads. The language is changed on the main thread only. The active table, the two
// log-data tables and the word tables that follow the language (kind words, facility
// names, event names) may be read from any thread meanwhile: each of them only points
// at one of three texts sets that never change once made, so a reader sees the old or
// the new language, never a text being rewritten. The other texts here (button
// captions, calendar hints, window switches) are for windows, on the main thread.

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace zento {

constexpr int Lang_Table_Size = 124;
using TLang_Table = std::array<QString, Lang_Table_Size>;

enum : uint8_t { LANG_ENGLISH = 0, LANG_GREEK = 1, LANG_GERMAN = 2 };
constexpr int Language_Count = 3;

// Entry numbers used by name.
enum : int {
  LANG_ERROR = 4,            // "ERROR"
  LANG_ROOM = 9,             // "ROOM", the kind word of rooms
  LANG_AUTOMATION = 10,
  LANG_MAIN_DOOR = 11,
  LANG_CUSTOMER = 16,        // "customer"
  LANG_CLEANER = 17,
  LANG_MAINTAINER = 18,
  LANG_ROOM_WORD = 19,       // "Room", before a room's title
  LANG_BY_ENTRANCE = 22,     // "because of entrance:"
  LANG_FROM_COMPUTER = 29,   // "command from computer"
  LANG_AUTOMATICALLY = 30,
};

// The language in use: 0 English, 1 Greek, 2 German. The program starts in English.
// Main thread only.
extern uint8_t Language_Index;

extern const TLang_Table Lang_Table_EN;
extern const TLang_Table Lang_Table_EL;
extern const TLang_Table Lang_Table_DE;

// The table of a language (0 English, 2 German, any other value Greek).
const TLang_Table& Lang_Table_Of(int language);
// 0, 1 or 2: the language whose table Lang_Table_Of gives.
uint8_t Effective_Language(int language);

// One of the three tables, chosen at run time.
class TLang_Table_Ref {
 public:
  constexpr explicit TLang_Table_Ref(const TLang_Table* table) : table_(table) {}
  TLang_Table_Ref(const TLang_Table_Ref&) = delete;
  TLang_Table_Ref& operator=(const TLang_Table_Ref&) = delete;

  // The entry's text; empty for an entry outside 0..123.
  const QString& operator[](int entry) const;
  const TLang_Table& Table() const { return *table_.load(std::memory_order_acquire); }
  void Select(const TLang_Table& table) { table_.store(&table, std::memory_order_release); }

 private:
  std::atomic<const TLang_Table*> table_;
};

// The active table (the table of Language_Index).
extern TLang_Table_Ref Lang_Table;
// The tables of the languages of an event's first and second stored text.
extern TLang_Table_Ref Data0_Lang_Table;
extern TLang_Table_Ref Data1_Lang_Table;

// A list of N texts that exists once per language, made from that language's table the
// first time it is read; reading gives the text of the language last selected.
template <int N>
class TLang_Words {
 public:
  using Words = std::array<QString, N>;
  using Maker = Words (*)(int language);

  constexpr explicit TLang_Words(Maker make) : make_(make) {}
  TLang_Words(const TLang_Words&) = delete;
  TLang_Words& operator=(const TLang_Words&) = delete;

  static constexpr int size() { return N; }
  // The text at index in the selected language; empty for an index outside 0..N-1.
  const QString& operator[](int index) const {
    return At(active_.load(std::memory_order_acquire), index);
  }
  // The text at index in a given language (0 English, 2 German, any other Greek).
  const QString& At(int language, int index) const {
    static const QString none;
    if (index < 0 || index >= N) return none;
    return Of(language)[index];
  }
  const Words& Of(int language) const {
    std::call_once(made_, [this] {
      for (int l = 0; l < Language_Count; ++l) sets_[l] = make_(l);
    });
    return sets_[Effective_Language(language)];
  }
  void Select(int language) { active_.store(Effective_Language(language), std::memory_order_release); }

 private:
  Maker make_;
  mutable std::once_flag made_;
  mutable std::array<Words, Language_Count> sets_{};
  std::atomic<uint8_t> active_{LANG_ENGLISH};
};

// The device-kind words, by XPORT_TYPE 0..9: kinds 0, 2 and 4 are entries 9, 10 and 11
// of the language's table, the others fixed ("QUARLEN", "PARKING", "ACCESS1".."ACCESS4",
// "SHOP").
constexpr int Kind_Word_Count = 10;
extern TLang_Words<Kind_Word_Count> Kind_Words;

// The facility names 0..9: 1, 5, 6, 7 and 9 are entries 12, 13, 14, 15 and 99 of the
// language's table, the others fixed ("Parking", "SPA", "PAY-TV", "Mini Bar",
// "Air condition").
constexpr int Facility_Name_Count = 10;
extern TLang_Words<Facility_Name_Count> Facility_Names;

// The message box's button captions, in the order of TMsg_Button. Empty in Greek: the
// message box then fills in its Greek captions.
enum TMsg_Button : int { MSG_YES, MSG_NO, MSG_CANCEL, MSG_OK, MSG_RETRY, MSG_ABORT, MSG_IGNORE };
constexpr int Msg_Button_Count = 7;
extern std::array<QString, Msg_Button_Count> Message_Button_Captions;

// The hints of the calendar navigation buttons: previous year, previous month, next
// month, next year. The popup calendar and the date dialog take them when made.
constexpr int Calendar_Hint_Count = 4;
extern std::array<QString, Calendar_Hint_Count> Calendar_Nav_Hints;

// Language switches of windows with texts of their own: the report designer is Greek
// only in Greek; the backup window and the grid setup window are English in English
// and German.
extern bool Report_Designer_Greek;
extern bool Backup_Window_English;
extern bool Grid_Setup_English;

// Makes language the one in use (any value other than 0 and 2 selects Greek): the active
// table, the button captions, the regional day and month names, the calendar hints, the
// window switches, and the event names, kind words and facility names.
void Set_Language(int language);

// Chooses the tables of the two stored event texts: 1 Greek, 2 German, any other value
// English.
void Set_Log_Data_Languages(int data0_language, int data1_language);

}  // namespace zento
