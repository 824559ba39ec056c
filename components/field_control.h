#pragma once
// What the form-wide helpers (window_helpers.h) ask of the input controls: the field a
// data-aware control is bound to, and the mark of a change the operator has not saved.

#include <QString>

namespace zento {

// A control bound to a field of a dataset (the data-aware controls implement it).
class TField_Control {
 public:
  virtual ~TField_Control() = default;
  virtual QString DataField() const = 0;
};

// A control that marks a value the operator changed and has not saved yet.
class TModified_Control {
 public:
  virtual ~TModified_Control() = default;
  virtual bool Has_Modified_Mark() const = 0;
  virtual void Reset_Modified_Mark() = 0;
};

}  // namespace zento
