/*
 * Puts the printouts window behind a service slot for the lifetime of one object, and gives that
 * window callbacks that read the database through the data module passed in. The callbacks capture
 * this, so the object must outlive a window that still holds them.
 */
#include "workstation/printouts/ws_printout_windows.h"

#include "core/services/service_slot.h"
#include "database/fb/fb_transaction.h"
#include "workstation/dm1.h"

namespace zento::ws {

TWs_Printout_Windows::TWs_Printout_Windows(Tdm1& dm1) : dm1_(dm1) { Install<TWs_Printouts_Opener_Service>(this); }
TWs_Printout_Windows::~TWs_Printout_Windows() { Remove<TWs_Printouts_Opener_Service>(this); }

TPrintout_Reads TWs_Printout_Windows::Reads() {
  TPrintout_Reads reads;
  reads.Wake_Ups = [this](std::vector<TWake_Up_Row>& rows) {
    if (!DB_Connected) return false;
    FbTransaction transaction(dm1_.Database1(), FbTransactionOptions::readOnlyCommitted());
    QString why;
    const bool read = Read_Wake_Up_Rows(dm1_.Database1(), transaction, rows, why);
    // Ends the transaction after a failed read as well; the text in why goes no further and the
    // caller sees only false.
    if (transaction.isActive()) transaction.commit();
    return read;
  };
  reads.Repairs = [this](const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows, int64_t& count) {
    if (!DB_Connected) return false;
    FbTransaction transaction(dm1_.Database1(), FbTransactionOptions::readOnlyCommitted());
    QString why;
    const bool read = Read_Repairs(dm1_.Database1(), transaction, filter, rows, why);
    // The count follows the filter shown.
    const std::optional<int64_t> counted = read ? Count_Repairs(dm1_.Database1(), transaction, filter, why) : std::nullopt;
    // A failed read skips the count, so count becomes 0 and the result is false.
    count = counted.value_or(0);
    if (transaction.isActive()) transaction.commit();
    return read && counted.has_value();
  };
  return reads;
}

void TWs_Printout_Windows::Show_Printouts(QWidget* owner, const QRect& rect) { Show_Printouts_Form_CS(owner, rect, Reads()); }

}  // namespace zento::ws
