#include "core/services/key_writer.h"

namespace zento {

namespace {
TKeyWriterService* installed_key_writer = nullptr;
}

TKeyWriterService* Key_Writer() { return installed_key_writer; }

void Set_Key_Writer(TKeyWriterService* service) { installed_key_writer = service; }

}  // namespace zento
