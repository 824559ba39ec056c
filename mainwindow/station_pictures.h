#pragma once
// The main station's own pictures of its status bar and its small popups (Qt resources
// under ":/station/", drawn by pictures/make_pictures.py), found by the names and
// indexes the windows know them by: items of the picture collection (the lock pictures,
// the controllers' picture), images of the device image list (the encoders), of its
// second list (the workstations), of the 16x16 button list (OK, Cancel), and the named
// bitmaps (the language flags, the mute button's two states, the wake-up panel's button,
// the PMS icon's three states).

#include <QImage>
#include <QString>

namespace zento {

enum class TStation_Picture_List {
  Png_Collection,  // the data module's picture collection
  Device_Images,   // the data module's device image list
  Second_List,     // its second image list
  Png_16x16,       // the 16x16 button pictures
};

// Picture collection items.
enum : int {
  Lock_Administrator_Item = 4,
  Lock_Single_User_Item = 5,
  Lock_Operator_Item = 6,
  Lock_Logged_Out_Item = 7,
  Controllers_Off_Item = 14,
};
// Device images of the encoder icons (Quarlen_Img for the USB encoder, Hid_Img).
constexpr int Usb_Img_Off = 29, Usb_Img_Idle = 30, Usb_Img_Busy = 31;
constexpr int Hid_Img_Off = 38, Hid_Img_Idle = 39, Hid_Img_Busy = 40;
// Second image list: the workstations.
constexpr int Terminals_Image = 25;
// 16x16 button pictures.
constexpr int Png16_Cancel = 1;
constexpr int Png16_Ok = 9;

// The resource path of a picture, empty when that list has none at the index.
QString Station_Picture_Path(TStation_Picture_List list, int index);
// The resource path of a named bitmap ("UK_IMG", "GR_IMG", "DE_IMG", "MUTED_IMG",
// "MUTED_NO_IMG", "WAKE_UP_CLOCK_IMG" of BTN_CLOCK, "PMS_IMG", "PMS_ACTIVE_IMG" and
// "PMS_INACTIVE_IMG" of FIAS_Img), empty for another name.
QString Station_Bitmap_Path(const QString& name);
// The language flag's bitmap name of a language (0 English, 1 Greek, 2 German; another
// value: English).
QString Language_Flag_Name(int language);

// The pictures themselves; a null image where there is none.
QImage Station_Picture(TStation_Picture_List list, int index);
QImage Station_Bitmap(const QString& name);

}  // namespace zento
