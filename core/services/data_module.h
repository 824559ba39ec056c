#pragma once
// What the core model asks of the data module (the database layer above it). The program
// entry installs the real one; tests install testkit/fakes/fake_data_module.h. Without one
// installed (Data_Module() is null) the core routines change memory only.
//
// Each area of the model keeps its calls in its own section below; the fake implements
// every call by recording it.

#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;

class TDataModuleService {
 public:
  virtual ~TDataModuleService() = default;

  // --- key slots and shared keys
  // --- twin and family rooms
  // --- outputs and automation links
  // --- extra rooms of a PMS key request
  // --- e-mail notices, terminals and PINs
};

// The installed data module, or null.
TDataModuleService* Data_Module();
void Set_Data_Module(TDataModuleService* module);

}  // namespace zento
