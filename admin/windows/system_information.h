#pragma once
// What the statistics page shows of this computer: its name (read once, at the first
// question), its IPv4 addresses with their masks, the free space of its disks, the
// operating system and the memory.

#include <QString>

#include <vector>

#include "admin/windows/stat_form_logic.h"

namespace zento {

const QString& Server_Computer_Name();
// IPv4 addresses of every interface but the loopback, in the system's order.
std::vector<TStats_Address> Host_Addresses();
// Mounted disks, pseudo file systems left out.
std::vector<TStats_Disk> Host_Disks();
// The disk kind of a file-system type and, for a block device, its removable flag.
TStats_Disk_Kind Disk_Kind(const QString& file_system_type, bool removable);
QString Os_Text();
QString Kernel_Text();
int64_t Total_Ram();

}  // namespace zento
