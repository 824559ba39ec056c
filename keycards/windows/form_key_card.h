#pragma once
// TForm_key_card: the key card popup. A borderless stay-on-top card in the bottom-right
// corner of the work area that shows what a card holds (a key just written for the PMS,
// or a card read or presented at an encoder): the room or staff member, the guest's
// name, the key slot, the facilities. It slides up from below the work area in five
// steps of 40 pixels every 50 ms, stands 5 s and hides; a new card during the slide
// starts it over. Once it stands, a multi-key job's next-key popup shows above it. What
// it shows is the program's fill (keycards/key_card_logic.h); with Key_Card_Inject on, the room
// or staff number's digits are typed into our own program's focused widget, never into
// another program. Created on first use, kept until the main window closes.

#include <QTimer>

#include "components/ex_form.h"
#include "core/frames/packeto.h"
#include "keycards/key_card_logic.h"

namespace zento {
class TMyImage;
class TRxLabel;
}  // namespace zento

namespace zento::keycards {

class TForm_key_card : public TExForm {
 public:
  // fill: what the card shows (none: an empty card); width: the card's (the main
  // station's 320, the workstation's 319).
  explicit TForm_key_card(TKey_Card_Fill fill = {}, int width = Key_Card_Width);
  ~TForm_key_card() override;

  // Fills, places and slides in the card; i and n: key i of a job of n (0, 0 a single key
  // or a read card).
  void Show_Card(const TPacketo& packet, int i, int n);

  // One 50 ms step of the slide (Timer1).
  void Timer1Timer();

  const TKey_Card_View& View() const { return view_; }
  const TKey_Card_Slide& Slide() const { return slide_; }
  int Key_Number() const { return i_; }
  int Key_Total() const { return n_; }
  bool Shape_Made() const { return shape_made_; }

  TMyImage* Img1 = nullptr;
  TRxLabel* Room_Label = nullptr;
  TRxLabel* Surname_Label = nullptr;
  TRxLabel* Name_Label = nullptr;
  TMyImage* Person_Img = nullptr;
  TMyImage* Staff_Kind_Img = nullptr;
  TRxLabel* key_label = nullptr;
  TRxLabel* Label1 = nullptr;
  TMyImage* Paroxes_Img = nullptr;
  TRxLabel* Prosbasi_Label = nullptr;
  TRxLabel* Label2 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill_Card();
  void Place_Key_Label();
  void Show_Facilities();
  void Inject_Room_Number(const QString& text);

  TKey_Card_Fill fill_;
  TPacketo packet_;
  TKey_Card_View view_;
  TKey_Card_Slide slide_;
  int i_ = 0;
  int n_ = 0;
  bool shape_made_ = false;
};

// The program's fill and card width for the popup Show_Key_Card makes: set once at start
// (before the first card; the popup made before keeps its own).
void Set_Key_Card_Fill(TKey_Card_Fill fill, int width = Key_Card_Width);
// Creates the popup on first use and shows the card in it (key i of n; 0, 0 none).
void Show_Key_Card(const TPacketo& packet, int i, int n);
// The popup when it was made, else none.
TForm_key_card* Key_Card_Form();
// Frees it (the main window closes).
void Free_Key_Card();

}  // namespace zento::keycards
