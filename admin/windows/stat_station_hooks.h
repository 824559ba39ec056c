#pragma once
// The statistics page's hooks on the main station: the facts through dm1, the log archive
// of the data module, the mail through the station's e-mail notices to the support
// address (SMTP_SUPP) and the dated settings' pick list.

#include <QStringList>

#include <functional>
#include <vector>

#include "admin/windows/stat_form.h"

namespace zento {

class TEmail_Notices;

// The files read and sent with the page; false (nothing sent) without an account (no
// server or no sender) or without a support address, or when a file cannot be read.
bool Send_Stats_Mail(TEmail_Notices& notices, const QString& body, const std::vector<QString>& files,
                     std::function<void(const QString& error)> done);

// notices may be null (no mail then).
TStat_Form_Hooks Station_Stat_Form_Hooks(TEmail_Notices* notices);

}  // namespace zento
