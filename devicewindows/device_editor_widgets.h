#pragma once
// The header controls every device editor builds the same way: the number edit (1..9999,
// "#0" with up/down buttons), the letter edit (one of "A".."F", upper case) and the
// description edit (30 characters, no apostrophe or double quote), and the labels' line
// breaks.

#include <QString>
#include <QTime>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace zento {

QSpinBox* New_Number_Edit(QWidget* parent);
QLineEdit* New_Letter_Edit(QWidget* parent);
QLineEdit* New_Description_Edit(QWidget* parent, const QString& name);
// A caption with "\r" line breaks as label rich text.
QString Html_Lines(const QString& text);
// The editors' texts: Greek for language 1, English for 0 and 2.
QString Editor_Text(const char* english, const char* greek, int language);
// The time of day of a stored date-time ("hh:mm") and back.
QTime Time_Of_Day(double when);
double Day_Fraction_Of(const QTime& time);

}  // namespace zento
