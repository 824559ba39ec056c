#pragma once
// Amounts, dates and numbers written out in Greek words, for the printed documents: an
// amount of euros and cents ("εκατόν δέκα ευρώ και πενήντα λεπτά"), a date ("δεκατέσσερις
// Μαρτίου δύο χιλιάδες έντεκα") and the genitive numerals of days ("μιας", "τριών").
// Thousands are feminine ("μία χιλιάδα" is "χίλια", "τρεις χιλιάδες"), the teens one word,
// millions "εκατομμύριο"/"εκατομμύρια" up to 999,999,999.99; a negative amount starts
// with "μείον". Below 10,000 the euro words start with a blank (but for 0, 11, 12, 100
// and 1000), as the printed documents always had them.

#include <QString>

namespace zento {

QString Amount_In_Words(double amount);
QString Date_In_Words(int year, int month, int day);
// 1..32; any other number twenty dots.
QString Genitive_Numeral(int n);
// The genitive month names: "Μαρτίου" (dates) and "ΜΑΡΤΙΟΥ" (month names); 1..12.
QString Month_Genitive(int month, bool upper_case);

}  // namespace zento
