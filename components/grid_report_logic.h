#pragma once
// A report a caller prints before or after a grid. The report layer's reports
// (components/report/report_logic.h) are such reports; a grid hands them to the
// printing module untouched.

namespace zento {

class TGridReport {
 public:
  virtual ~TGridReport() = default;
};

}  // namespace zento
