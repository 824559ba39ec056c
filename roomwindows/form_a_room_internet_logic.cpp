/*
 * Joins the window's account actions to the database and gathers the values for the printed
 * sheets. Making and deleting hand the edit layer a callback that does the database write through
 * dm1; the callback answers false while there is no data module.
 */
#include "roomwindows/form_a_room_internet_logic.h"

#include "core/rooms/room.h"
#include "core/settings.h"
#include "database/data_module.h"

namespace zento {

TNet_Credentials_Result Make_Room_Net_Credentials(TRoom* room, const QString& customer, const QString& number_text,
                                                  const QString& letter_text) {
  // Not connected: Insert_Auth_Net writes nothing and tells nobody; the room keeps no pair.
  return Make_Net_Credentials(room, customer, number_text, letter_text,
                              [](TRoom* r) { return dm1 && dm1->Insert_Auth_Net(r); });
}

bool Delete_Room_Net_Credentials(TRoom* room) {
  return Delete_Net_Credentials(room, [](TRoom* r) { return dm1 && dm1->Delete_Auth_Net(r); });
}

// The number, letter and customer are taken as passed, so a sheet shows what the window shows.
TInternet_Report_Values Internet_Report_Values_Of(const TRoom& room, int language, const QString& number_text,
                                                  const QString& letter_text, const QString& customer) {
  TInternet_Report_Values values;
  values.Language = language;
  values.Room_AA = room.AA;
  values.Room_Number_Text = number_text;
  values.Room_Letter_Text = letter_text;
  values.Customer = customer;
  // These come from the room's record, so an account must be in the room before a sheet is filled.
  values.User_Name = room.NET_USERNAME;
  values.Password = room.NET_PASSWORD;
  // Read from Settings at this moment, so a later sheet picks up changed settings.
  values.Inter_Type = Settings.INTER_TYPE;
  values.Inter_Poso = Settings.INTER_POSO;
  values.Inter_Vun = Settings.INTER_VUN;
  values.Inter_Tun = Settings.INTER_TUN;
  return values;
}

}  // namespace zento
