#pragma once
// The helper routines the windows of the three window programs share: laying controls out
// relative to each other, showing the tab page of a control, placing a popup next to a
// rectangle, the unsaved-change marks of a form, fitting a label's font, waiting while the
// event loop runs, the image copies into image controls and button glyphs, and the start's
// colour-depth check. The form of a control is Parent_Form_Of (form_base.h).

#include <QRect>
#include <QString>

#include "components/field_control.h"
#include "components/image_list_logic.h"
#include "components/window_helpers_logic.h"

class QPainter;
class QWidget;

namespace zento {

class TRxLabel;
class TMyImage;
class TRxSpeedButton;

void Center_Horz_On(QWidget* control, const QWidget* other);
void Center_Vert_On(QWidget* control, const QWidget* other);
// Nothing without a parent.
void Center_Vert_In_Parent(QWidget* control);
void Place_Bottom_At(QWidget* control, const QWidget* other, int offset);
void Place_Right_Of(QWidget* control, const QWidget* other, int gap);
void Place_Left_Of(QWidget* control, const QWidget* other, int gap);

// Makes every tab page that holds the control the current page of its tab widget.
void Show_Tab_Of_Control(QWidget* control);

// Places the popup form next to rect (in window's client coordinates) inside the work
// area (Get_Work_Area), by the alignment and mode of Form_Rect_At_Rect; modes 2 and 4
// also size it.
void Place_Form_At_Rect(QWidget* window, const QRect& rect, QWidget* form, int alignment, int mode);
void Place_Form_At_Rect(const QRect& work_area, QWidget* window, const QRect& rect, QWidget* form, int alignment,
                        int mode);

// Focuses the first control of the form, in the order of its children, that is bound to
// the field (names compared upper-cased) and can take the focus; its tab page is shown
// first. False when there is none.
bool Focus_Field_Control(QWidget* form, const QString& field_name);

// True when an input control of the form holds an unsaved change: a combo or date edit
// whose text was modified, a time edit whose Tag is above 0, or a control with a modified
// mark of its own (the data-aware edit, the memo, the data-aware check and combo boxes).
bool Form_Is_Modified(const QWidget* form);
// Clears those marks.
void Reset_Form_Modified(QWidget* form);
// True when a combo edit of the form has its popup open or a combo box is dropped down
// (a window asks before Escape closes it).
bool Form_Has_Open_DropDown(const QWidget* form);

// For a label without auto size, with a parent, and maximum >= minimum: the font sizes
// from maximum down to minimum are tried until the caption (word-wrapped when the label
// wraps) fits the label's rectangle; the label keeps the last size tried.
void Fit_RxLabel_Font(TRxLabel* label, int minimum, int maximum);

// Lets the event loop run until that many milliseconds have passed.
void Wait_Process_Messages(int milliseconds);

// The image copies. transparent: the control's transparency afterwards.
void ImageList_To_MyImage(const TImageList& list, int index, TMyImage* image, bool transparent);
void ImageList_To_Image(const TImageList& list, int index, TMyImage* image, bool transparent);
void PngList_To_MyImage(const TPngImageList& list, int index, TMyImage* image, bool transparent);
// Nothing for an index out of range; grey makes it grey, and unless plain every alpha is
// divided by 3 (dimmed).
void PngCollection_To_MyImage(const TPngImageCollection& png, int index, TMyImage* image, bool grey, bool plain,
                              bool transparent);
void Bitmap_To_MyImage(const QImage& bitmap, TMyImage* image, bool transparent);
// The image as a 24-bit bitmap, or with its transparency when asked; a null image for an
// index outside the list.
QImage ImageList_Get_Bitmap(const TImageList& list, int index, bool transparent);
void Draw_ImageList_Bitmap_XY(const TImageList& list, int index, QPainter& canvas, QPoint at);
void Set_Glyph_From_ImageList(TRxSpeedButton* button, const TImageList& list, int index);
void Set_Glyph_From_PngList(TRxSpeedButton* button, const TPngImageList& list, int index);
void Set_Glyph_From_PngCollection(TRxSpeedButton* button, const TPngImageCollection& png, int index);

// The start's colour-depth check on a display of that depth (planes x bits per pixel):
// true above 8 bits; else the message box (caption "ΠΡΟΒΛΗΜΑ", flags 64) and false. The
// caller decides whether the program ends. Without a depth the primary screen's is taken.
bool Check_Screen_Colors(int depth);
bool Check_Screen_Colors();

}  // namespace zento
