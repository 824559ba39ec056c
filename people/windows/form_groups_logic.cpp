#include "people/windows/form_groups_logic.h"

#include <QDir>

#include "components/report/report_template_logic.h"
#include "core/routines/text_routines.h"
#include "platform/format_settings.h"

#include <QLocale>
#include "core/language.h"

namespace zento {

namespace {

QString Groups_Text_Of(const TLang_Triple& texts, int language) { return Text_Of_Language(texts, language); }

}  // namespace

TGroups_Texts Groups_Texts(int language) {
  const auto of = [language](const TLang_Triple& texts) { return Groups_Text_Of(texts, language); };
  TGroups_Texts t;
  t.Caption = QStringLiteral("Arriving Groups");
  t.Col_Name = of({"Group/Name", "Group/Όνομα", "Gruppe/Name"});
  t.Col_Dates = of({"Dates", "Ημερομηνίες", "Datum"});
  t.Col_Persons = of({"Persons", "Άτομα", "Personen"});
  t.Col_Room = of({"Room", "Δωμάτιο", "Zimmer"});
  t.Col_Share = QStringLiteral("S");
  t.Col_Hold = QStringLiteral("Hold");
  t.Col_Keys = of({"Keys", "Κλειδιά", "Schluessel"});
  t.Customers_Label = of({"Customers:", "Πελάτες:", "Gaeste:"});
  t.Groups_Label = of({"Groups:", "Groups:", "Gruppe"});
  t.Group_New = of({"New", "Νέο", "Νeu"});
  t.Cust_New = of({"New", "Νέος", "Νeu"});
  t.Edit = of({"Edit", "Επεξεργασία", "Korrektur"});
  t.Delete = of({"Delete", "Διαγραφή", "Loeschung"});
  t.Print = of({"Print", "Print", "Drucken"});
  t.Move_To_Rooms = of({"Move to rooms", "Move to rooms", "Auf Zimmer transferieren"});
  t.Info = QStringLiteral("info");
  t.Save_Csv = QStringLiteral("csv file");
  t.Save_Txt = QStringLiteral("txt file");
  t.Help = of({"<b>right click</b> on occupied rooms cells (showing icon)\r<u>displays</u> customer's data",
               "Με <b>δεξί κλικ</b> σε κατειλημμένα δωμάτια (εικονίδιο πελατών),\r<u>εμφανίζονται</u> τα στοιχεία "
               "πελάτη",
               "Druecke <b>rechte Maustaste</b> auf die Zimmerspalte,\r<u>es erscheinen</u> die Daten des Gastes die "
               "auf dem Zimmer bestehen"});
  t.Error_Caption = of({"ERROR", "ΛΑΘΟΣ", "Fehler"});
  t.Access_Denied = of({"Access denied.", "Δεν έχετε πρόσβαση.", "Kein Zugriff."});
  t.No_Data = of({"No data found in the selected row.", "Δεν βρέθηκαν δεδομένα στην επιλεγμένη γραμμή.",
                  "Keine Daten in der ausgewaehlten Zeile gefunden"});
  t.Built_In_Group = of({"This is an auto created Group.\rNo Edit is allowed",
                         "Αυτό το Group δημιουργήθηκε αυτόματα.\rΔε μπορείτε να το αλλάξετε",
                         "Diese Gruppe wurde automatisch erstellt.\rAenderung nicht moeglich"});
  t.Pms_Group = of({"This is an auto created Group by PMS system.\rNo Edit is allowed",
                    "Αυτό το Group δημιουργήθηκε αυτόματα από το PMS system.\rΔε μπορείτε να το αλλάξετε",
                    "Diese Gruppe wurde automatisch vom PMS erstellt.\rAenderung nicht moeglich"});
  t.No_Group_Node = of({"Customer's group not found", "Δεν βρέθηκε το Group του πελάτη", "Gast-Gruppe nicht gefunden"});
  t.Empty_Tree = of({"First you should create a Group", "Φτιάξτε πρώτα ένα Group",
                     "Zuerst sollten Sie eine Gruppe verursachen"});
  t.No_Target_Group = of({"Select a Group in which the customer will be registered.",
                          "Επιλέξτε ένα Group στο οποίο θα καταχωρηθεί ο πελάτης.",
                          "Waehlen Sie eine Gruppe in dem der Gast registriert werden"});
  t.No_Customer = of({"First you should select a customer", "Επιλέξτε πρώτα ένα πελάτη.",
                      "Zuerst sollten Sie einen Gast vorwaehlen"});
  t.Group_Selected = of({"(you've selected a Group)", "(έχετε επιλέξει Group)", "(Sie haben eine Gruppe vorgewaehlt)"});
  t.No_Group_To_Delete = of({"Select a group,\ror a Customer registered to this Group",
                             "Επιλέξτε πρώτα ένα Group\rή ένα πελάτη του Group που θέλετε να διαγράψετε",
                             "Waehlen Sie eine Gruppe oder einen Kunden vor,\rdie zu dieser Gruppe geregistriert werden"});
  t.Delete_Group = of({"The selected Group and all of its customers\rare going to be erased.\rProceed?",
                       "Θα γίνει διαγραφή του επιλεγμένου Group\rκαι όλων των πελατών του.\rΝα συνεχίσω;",
                       "Die vorgewaehlte Gruppe und alle seine Gaeste werden geloescht werden.\rFahren Sie fort?"});
  return t;
}

QString Groups_Delete_Customer_Question(const QString& name, int language) {
  return Groups_Text_Of({"Customer \"%1\" will be erased.\rProceed?", "Θα γίνει διαγραφή του πελάτη \"%1\".\rΝα "
                         "συνεχίσω;", "Gast \"%1\" wird geloescht.\rFahren Sie fort?"},
                        language)
      .arg(name);
}

QString Groups_Group_Refusal(const TArrival_Rec* group, int language) {
  const TGroups_Texts texts = Groups_Texts(language);
  if (!group) return texts.No_Data;
  if (group->AA == 0) return texts.Built_In_Group;
  if (group->Group.IS_AUTO_PMS) return texts.Pms_Group;
  return QString();
}

QString Groups_Group_Delete_Refusal(const TArrival_Rec& group, bool prot_sync, bool prot_lock, int language) {
  const TGroups_Texts texts = Groups_Texts(language);
  if (group.AA == 0) return texts.Built_In_Group;
  if (group.Group.IS_AUTO_PMS && prot_sync && prot_lock) return texts.Pms_Group;
  return QString();
}

QString Groups_Sharing_Leader_Text(int language) { return Groups_Text_Of(Groups_Sharing_Leader_Texts, language); }

QString Groups_Nothing_To_Clone_Text(int language) { return Groups_Text_Of(Groups_Nothing_To_Clone_Texts, language); }

QString Groups_Erase_Key_Question(int slot, const QString& name, int language) {
  return Groups_Text_Of(Groups_Erase_Key_Question_Texts, language).arg(slot).arg(name);
}

QString Groups_Move_Not_Allowed_Text(int language) {
  return Groups_Text_Of({"You are not allowed to move customers of this group",
                         "Οι πελάτες αυτού του Group δεν γίνεται να μετακινηθούν σε δωμάτια",
                         "Sie duerfen nicht, Kunden dieser Gruppe zu befoerdern"},
                        language);
}

QString Groups_No_Group_To_Move_Text(int language) {
  return Groups_Text_Of({"select a group with checked customers", "επιλέξτε group με μαρκαρισμένους πελάτες",
                         "Waehle eine Gruppe mit ausgewaehlten Gaesten"},
                        language) +
         QStringLiteral(" !");
}

QString Groups_Move_Group_Question(const QString& group_name, int language) {
  return Groups_Text_Of({"Checked customers of group %1\rare going to be moved in rooms.\rProceed?",
                         "Οι μαρκαρισμένοι πελάτες του group %1\rθα μεταφερθούν στα δωμάτια\rΝα συνεχίσω;",
                         "Ausgewaehlte Gaeste (Gruppe %1)\rwerden auf die Zimmer uebetragen.\rFortfahren?"},
                        language)
      .arg(group_name);
}

namespace {

QString Room_Clean_Text(int language) {
  return Groups_Text_Of({"Room should be clean", "Το δωμάτιο πρέπει να είναι καθαρό", "Zimmer sollte sauber sein"},
                        language);
}
QString Key_Space_Text(int language) {
  return Groups_Text_Of({"Not enough space for the keys",
                         "Δεν υπάρχουν αρκετές ελεύθερες θέσεις για τα κλειδιά του πελάτη",
                         "Nicht genug Platz fuer Schluessel"},
                        language);
}
QString Not_Pms_Room_Text(int language) {
  return Groups_Text_Of({"<b>Room</b> <font color=\"clWhite\">is not controlled by PMS-System",
                         "Το <b>δωμάτιο</b> <font color=\"clWhite\">δεν ελέγχεται από PMS-System",
                         "<b>Das Zimmer</b> <font color=\"clWhite\">ist nicht von PMS-System kontrolliert"},
                        language);
}

}  // namespace

QString Single_Move_Refusal(const TSingle_Move_Facts& facts, int language) {
  if (facts.Prot_Sync && facts.Room_Pms_Enabled != (facts.Pms_AA != 0)) {
    if (facts.Pms_AA != 0) return Not_Pms_Room_Text(language);
    return Groups_Text_Of({"<b>Room</b> <font color=\"clWhite\">is controlled by PMS-System",
                           "Το <b>δωμάτιο</b> <font color=\"clWhite\">ελέγχεται από PMS-System",
                           "<b>Das Zimmer</b> <font color=\"clWhite\">ist von PMS-System kontrolliert"},
                          language);
  }
  if (!facts.Ignore_Clean && (facts.Need_Clean || facts.Clean_Status != 6)) return Room_Clean_Text(language);
  if (facts.Prepared_Keys > 0 && facts.Free_Slots < facts.Prepared_Keys) return Key_Space_Text(language);
  return QString();
}

QString Move_Result_Text(int result, int language) {
  switch (result) {
    case 1:
      return Groups_Text_Of({"<b>room</b> <font color=\"clWhite\">not found",
                             "<font color=\"clWhite\">Δε βρέθηκε το <font color=\"clBlack\"><b>δωμάτιο</b>",
                             "<b>Zimmer</b> <font color=\"clWhite\">nicht gefunden"},
                            language);
    case 2:
      return Groups_Text_Of({"room <font color=\"clWhite\">occupied<font color=\"clBlack\"> by <b>staff member</b>",
                             "Στο δωμάτιο <font color=\"clWhite\">μένει<font color=\"clBlack\"> <b>υπάλληλος</b>",
                             "Zimmer von <b>Mitarbeiter</b> <font color=\"clWhite\">belegt"},
                            language);
    case 4: return Key_Space_Text(language);
    case 5: return Room_Clean_Text(language);
    case 6: return Not_Pms_Room_Text(language);
    case 7:
      return Groups_Text_Of({"<b>Room</b> <font color=\"clWhite\">is still rented",
                             "Το <b>δωμάτιο</b> <font color=\"clWhite\">παρέμεινε νοικιασμένο !",
                             "<b>Zimmer</b> <font color=\"clWhite\">ist noch vermietet"},
                            language);
    case 8:
      return Groups_Text_Of({"<b>Room</b> <font color=\"clWhite\">is still rented by another customer",
                             "Το <b>δωμάτιο</b> <font color=\"clWhite\">παρέμεινε νοικιασμένο από άλλο πελάτη !",
                             "<b>Zimmer</b> <font color=\"clWhite\">ist noch vermietet"},
                            language);
    default: return QString();
  }
}

QString Move_Popup_Title(const QString& room_text, int language) {
  return Groups_Text_Of({"Move customer to Room", "Move customer to Room", "Verschieben Kunde Zimmer Nummer"},
                        language) +
         QStringLiteral(": ") + room_text;
}

QString Move_Popup_Ignore_Text(int language) {
  return Groups_Text_Of({"Move to Room ( Ignore dirty/clean status )", "Move to Room ( Ignore dirty/clean status )",
                         "Gehen Sie zu Room (Ignorieren schmutzigen und sauberen Zustand)"},
                        language);
}

QString Move_Popup_Clean_Text(int language) {
  return Groups_Text_Of({"Move to Room ( if it is clean )", "Move to Room ( if it is clean )",
                         "Gehen Sie zu Zimmer (wenn es sauber ist)"},
                        language);
}

QString Without_Markup(const QString& text) {
  QString out;
  bool in_tag = false;
  for (const QChar c : text) {
    if (c == QLatin1Char('<')) in_tag = true;
    else if (c == QLatin1Char('>') && in_tag) in_tag = false;
    else if (!in_tag) out += c;
  }
  return out;
}

QString Groups_No_Group_Text(int language) { return Groups_Text_Of(Groups_Select_Group_First_Texts, language); }

QString Groups_List_Refusal_Text(std::size_t customers, TGroup_List_Use use, int language) {
  const TLang_Triple* refusal = Group_List_Refusal(customers, use);
  return refusal ? Groups_Text_Of(*refusal, language) : QString();
}

bool Prepare_Group_List(TTemplate_Report& report, const QString& folder, const QString& group_name,
                        const std::vector<TGroup_List_Row>& rows) {
  if (!report.Load(QDir(folder).filePath(QLatin1String(Group_List_Template)), nullptr)) return false;
  report.Set_Row_Count(static_cast<int>(rows.size()));
  report.OnGetValue = [&rows, group_name](const QString& name, int row, QString& value) {
    return Group_List_Value(name, row, group_name, rows, value);
  };
  const bool prepared = report.Prepare();
  report.OnGetValue = nullptr;  // the rows are the caller's
  return prepared;
}

int Groups_Occupant_Image(bool room_rented, int staff_kind) {
  if (!room_rented) return -1;
  switch (staff_kind) {
    case 1: return 32;
    case 2: return 31;
    case 3: return 33;
    default: return 1;
  }
}

QString Groups_Pms_Id_Text(int32_t pms_aa) {
  if (pms_aa == 0) return QString();
  QLocale grouped = QLocale::c();
  grouped.setNumberOptions(QLocale::DefaultNumberOptions);
  return QLatin1Char('[') + grouped.toString(pms_aa) + QLatin1Char(']');
}

QString Groups_Occupant_Balloon(int language, const QString& room_text, bool staff, const QString& customer_name,
                                TDateTime rented, TDateTime to_free) {
  auto by = [language](const char16_t* en, const char16_t* el, const char16_t* de) {
    switch (language) {
      case 0: return QString::fromUtf16(en);
      case 2: return QString::fromUtf16(de);
      default: return QString::fromUtf16(el);
    }
  };
  const QString room_word = by(u"Room", u"Δωμάτιο", u"Zimmer");
  const QString occupant = staff ? by(u"staff", u"υπάλληλος", u"Personal") : by(u"customer", u"πελάτης", u"Gast");
  const QString arrival = by(u"Arrival", u"Άφιξη", u"Anreise");
  const QString departure = by(u"Departure", u"Αναχώρηση", u"Abreise");
  return QStringLiteral("<u>") + room_word + QStringLiteral(":</u> ") + Font_Color_Tag(QStringLiteral("clBlue")) +
         QStringLiteral("<b>") + room_text + Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral("</b><br>") +
         occupant + QStringLiteral(" <b>") + customer_name + QStringLiteral("<b><br>") + QStringLiteral("<u>") + arrival +
         QStringLiteral(":</u></br>") + Format_Date_Time(QStringLiteral("dd/mm/yyyy HH:NN"), rented) +
         QStringLiteral("<br>") + QStringLiteral("<u>") + departure + QStringLiteral(":</u></br>") + QStringLiteral("<b>") +
         Font_Color_Tag(QStringLiteral("clRed")) + Format_Date_Time(QStringLiteral("dd/mm/yyyy"), to_free) +
         Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral(" ") + Font_Color_Tag(QStringLiteral("clGreen")) +
         Format_Date_Time(QStringLiteral("HH:NN"), to_free) + QStringLiteral("</b>");
}

TGroups_Tree_Pos Groups_Wheel_Step(const TGroups_Tree_Pos& from, bool down, const std::vector<int>& child_counts) {
  const int groups = static_cast<int>(child_counts.size());
  if (from.Group < 0 || from.Group >= groups) return from;
  const int children = child_counts[static_cast<size_t>(from.Group)];
  if (from.Child < 0) {
    if (down) {
      if (children > 0) return {from.Group, 0};
      return from.Group + 1 < groups ? TGroups_Tree_Pos{from.Group + 1, -1} : from;
    }
    // Up from a group: the last child of the previous group, else the previous group;
    // a row with children goes nowhere without a previous sibling with children.
    if (from.Group == 0) return from;
    const int previous = child_counts[static_cast<size_t>(from.Group - 1)];
    if (children > 0) return previous > 0 ? TGroups_Tree_Pos{from.Group - 1, previous - 1} : from;
    return {from.Group - 1, -1};
  }
  if (down) {
    if (from.Child + 1 < children) return {from.Group, from.Child + 1};
    return from.Group + 1 < groups ? TGroups_Tree_Pos{from.Group + 1, -1} : from;
  }
  return from.Child > 0 ? TGroups_Tree_Pos{from.Group, from.Child - 1} : TGroups_Tree_Pos{from.Group, -1};
}

}  // namespace zento
