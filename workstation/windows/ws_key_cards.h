#pragma once
// The workstation's key writer as the main window makes it: TClient_key_writer over the
// desk's encoders and the link to the station, its popups (the next-key popup and the key
// card popup of keycards/windows/), installed as the program's key writer service for the
// dispatcher, the encoder router, the session close and the key wizards. Made once the
// encoders are, freed before them. Main thread.

#include <functional>
#include <memory>

#include "workstation/client_key_writer.h"

namespace zento::ws {

class TServer_Link;
class TWs_Encoders;

class TWs_Key_Cards {
 public:
  TWs_Key_Cards(TWs_Encoders& encoders, TServer_Link& link);
  ~TWs_Key_Cards();
  TWs_Key_Cards(const TWs_Key_Cards&) = delete;
  TWs_Key_Cards& operator=(const TWs_Key_Cards&) = delete;

  TClient_key_writer& Writer() { return *writer_; }

 private:
  std::unique_ptr<TClient_key_writer> writer_;
};

}  // namespace zento::ws
