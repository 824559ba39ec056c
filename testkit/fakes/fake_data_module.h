#pragma once
// A data module that records every call, for tests of the core model.

#include <QStringList>

#include "core/services/data_module.h"

namespace zento::testkit {

class FakeDataModule : public TDataModuleService {
 public:
  // One line per call, "Name(arg, arg...)", in call order.
  QStringList calls;

  // --- key slots and shared keys
  // --- twin and family rooms
  // --- outputs and automation links
  // --- extra rooms of a PMS key request
  // --- e-mail notices, terminals and PINs
};

// Installs a FakeDataModule for the lifetime of the object.
class ScopedFakeDataModule {
 public:
  ScopedFakeDataModule() { Set_Data_Module(&fake); }
  ~ScopedFakeDataModule() { Set_Data_Module(nullptr); }
  FakeDataModule fake;
};

}  // namespace zento::testkit
