#pragma once
// Picking one text of a three-language triple (English, Greek, German), the way every
// window and every stored event text chooses its words.
//
// A triple is written in the source as {"English", "Ελληνικά", "Deutsch"}; the language
// numbers are those of core/events/language.h (0 English, 1 Greek, 2 German).

#include <QString>

#include <array>

namespace zento {

// A text in the three languages, English first, then Greek, then German (UTF-8).
using TLang_Triple = std::array<const char*, 3>;

// The language of a stored text setting (DATA0_LANG, DATA1_LANG): 1 Greek, 2 German, any
// other value English.
int Data_Text_Language(int setting);

// The language in use (the one Set_Language chose last); any thread.
int Active_Language();

// One of a text's three languages: 1 Greek, 2 German, any other value English.
QString Text_Of_Language(const TLang_Triple& texts, int language);

// The text of the triple in the language in use: what a window shows.
QString Active_Text(const TLang_Triple& texts);

}  // namespace zento
