#include "mainwindow/station_pictures.h"

#include <utility>

namespace zento {

namespace {

struct TStation_Picture_Entry {
  TStation_Picture_List list;
  int index;
  const char* file;
};

constexpr TStation_Picture_Entry Station_Picture_Table[] = {
    {TStation_Picture_List::Png_Collection, Lock_Administrator_Item, "status_bar/lock_administrator.png"},
    {TStation_Picture_List::Png_Collection, Lock_Single_User_Item, "status_bar/lock_single_user.png"},
    {TStation_Picture_List::Png_Collection, Lock_Operator_Item, "status_bar/lock_operator.png"},
    {TStation_Picture_List::Png_Collection, Lock_Logged_Out_Item, "status_bar/lock_logged_out.png"},
    {TStation_Picture_List::Png_Collection, Controllers_Off_Item, "status_bar/controllers_off.png"},
    {TStation_Picture_List::Device_Images, Usb_Img_Off, "status_bar/usb_encoder_off.png"},
    {TStation_Picture_List::Device_Images, Usb_Img_Idle, "status_bar/usb_encoder_idle.png"},
    {TStation_Picture_List::Device_Images, Usb_Img_Busy, "status_bar/usb_encoder_busy.png"},
    {TStation_Picture_List::Device_Images, Hid_Img_Off, "status_bar/hid_encoder_off.png"},
    {TStation_Picture_List::Device_Images, Hid_Img_Idle, "status_bar/hid_encoder_idle.png"},
    {TStation_Picture_List::Device_Images, Hid_Img_Busy, "status_bar/hid_encoder_busy.png"},
    {TStation_Picture_List::Second_List, Terminals_Image, "status_bar/workstations.png"},
    {TStation_Picture_List::Png_16x16, Png16_Cancel, "popups/cancel.png"},
    {TStation_Picture_List::Png_16x16, Png16_Ok, "popups/ok.png"},
};

constexpr std::pair<const char*, const char*> Station_Bitmap_Table[] = {
    {"UK_IMG", "status_bar/flag_english.png"},
    {"GR_IMG", "status_bar/flag_greek.png"},
    {"DE_IMG", "status_bar/flag_german.png"},
    {"MUTED_IMG", "status_bar/sound_muted.png"},
    {"MUTED_NO_IMG", "status_bar/sound_playing.png"},
    {"WAKE_UP_CLOCK_IMG", "toolbar/wake_up_clock.png"},
    {"PMS_IMG", "status_bar/pms_ready.png"},
    {"PMS_ACTIVE_IMG", "status_bar/pms_active.png"},
    {"PMS_INACTIVE_IMG", "status_bar/pms_inactive.png"},
};

QString Station_Resource(const char* file) { return QStringLiteral(":/station/") + QLatin1String(file); }

}  // namespace

QString Station_Picture_Path(TStation_Picture_List list, int index) {
  for (const TStation_Picture_Entry& entry : Station_Picture_Table)
    if (entry.list == list && entry.index == index) return Station_Resource(entry.file);
  return QString();
}

QString Station_Bitmap_Path(const QString& name) {
  for (const auto& [bitmap, file] : Station_Bitmap_Table)
    if (name == QLatin1String(bitmap)) return Station_Resource(file);
  return QString();
}

QString Language_Flag_Name(int language) {
  switch (language) {
    case 1: return QStringLiteral("GR_IMG");
    case 2: return QStringLiteral("DE_IMG");
    default: return QStringLiteral("UK_IMG");
  }
}

QImage Station_Picture(TStation_Picture_List list, int index) {
  const QString path = Station_Picture_Path(list, index);
  return path.isEmpty() ? QImage() : QImage(path);
}

QImage Station_Bitmap(const QString& name) {
  const QString path = Station_Bitmap_Path(name);
  return path.isEmpty() ? QImage() : QImage(path);
}

}  // namespace zento
