#pragma once
// The controls the key cards' dialogs make alike: a named label with its caption and a
// named text button that takes the focus, each at its place on the parent.

#include <QRect>
#include <QString>

class QWidget;

namespace zento {
class TMyLabel;
class TRxSpeedButton;
}  // namespace zento

namespace zento::keycards {

TMyLabel* Named_Label(QWidget* parent, const char* name, const QString& caption, QRect geometry);
TRxSpeedButton* Text_Button(QWidget* parent, const char* name, const QString& caption, QRect geometry);

}  // namespace zento::keycards
