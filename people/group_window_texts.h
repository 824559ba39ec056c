#pragma once
// The texts both programs' arriving groups windows show alike, in the three languages
// (English, Greek, German: each program picks one with its own language rule), and the
// check before a group's list is printed or saved.

#include <cstddef>

#include "core/language.h"

namespace zento {

inline constexpr TLang_Triple Groups_Select_Group_First_Texts{"Select a Group first !", "Πρώτα επιλέξτε ένα Group !",
                                                              "Waehle zuerst eine Gruppe aus!"};
inline constexpr TLang_Triple Groups_Nothing_To_Save_Texts{"Nothing to save for this group !",
                                                           "Δεν υπάρχει κάτι προς αποθήκευση σ'αυτό το Group",
                                                           "Fuer diese Gruppe gibt es nichts zum speichern!"};
inline constexpr TLang_Triple Groups_Nothing_To_Print_Texts{"Nothing to print for this group !",
                                                            "Δεν υπάρχει κάτι προς εκτύπωση σ'αυτό το Group",
                                                            "Fuer diese Gruppe gibt es nichts zum ausdrucken!"};
// A PMS sharer who is not the leader of his room gets no key written.
inline constexpr TLang_Triple Groups_Sharing_Leader_Texts{
    "Sharing: select the leader customer\r(sort by room to find who is the leader)",
    "Sharing: επιλέξτε τον πρώτο πελάτη\r(ταξινόμηση ως προς δωμάτιο για να τον βρείτε)",
    "Sharing: waehle den ersten Gast aus\r(Sortierung nach Nummer)"};
inline constexpr TLang_Triple Groups_Nothing_To_Clone_Texts{
    "No key found to clone !", "Δε βρέθηκε κλειδί για να γίνει αντίγραφο !", "Kein Schluessel zum Kopieren gefunden!"};
// %1 the key's slot, %2 the customer's name.
inline constexpr TLang_Triple Groups_Erase_Key_Question_Texts{"Erase prepared key %1 of customer %2 ?",
                                                              "Να διαγραφεί το κλειδί %1 του πελάτη %2 ;",
                                                              "Schluessel %1 von Gast %2 loeschen?"};

// What the group's list is wanted for.
enum class TGroup_List_Use { Print, Save };
// The texts that refuse the list of a group with that many customers: a group without
// customers has nothing to print or save. Null when the list goes on.
constexpr const TLang_Triple* Group_List_Refusal(std::size_t customers, TGroup_List_Use use) {
  if (customers > 0) return nullptr;
  return use == TGroup_List_Use::Print ? &Groups_Nothing_To_Print_Texts : &Groups_Nothing_To_Save_Texts;
}

}  // namespace zento
