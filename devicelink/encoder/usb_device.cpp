/*
 * Drives an FTDI USB serial chip through libftdi while naming its operations and statuses the D2XX
 * way. D2XX_Load has to come first: without the shared binding a device gets no context and its
 * transfers are refused. Open picks a chip by list position or serial number, and Open_Link then
 * sets the line. Poll pulls what has arrived into queue_ and passes it on through Read to On_Data.
 * Operations end in finish, which keeps the last status and reports errors.
 */
#include "devicelink/encoder/usb_device.h"

#include <ftdi.h>
#include <libusb.h>

#include <QDebug>

#include <algorithm>
#include <mutex>

#include "devicelink/encoder/d2xx_status.h"

namespace zento {

namespace {

// A function-local static is built at its first use, so the lock is ready even for a caller that
// runs during static initialisation.
std::mutex& bindingLock() {
  static std::mutex lock;
  return lock;
}
// Non-null is what "loaded" means. No transfer goes through this context; each device makes one of
// its own.
ftdi_context* binding = nullptr;

// Every open device is the chip of one encoder; the link speaks this line.
constexpr int Link_Baud_Rate = 115200;
// The chip sends what it holds at least this often (ms), so that a read returns soon.
constexpr unsigned char Link_Latency_Ms = 1;
// A bulk transfer gives up after this long (ms), so that a pass of the link's loop
// never hangs on a chip that stopped answering.
constexpr int Transfer_Timeout_Ms = 100;

// Freeing the list also releases its references to the libusb devices, so a device picked from it
// must be opened before the list goes out of scope.
struct DeviceList {
  ftdi_device_list* head = nullptr;
  ~DeviceList() { ftdi_list_free(&head); }
};

}  // namespace

bool D2XX_Is_Loaded() {
  std::lock_guard lock(bindingLock());
  return binding != nullptr;
}

bool D2XX_Load() {
  std::lock_guard lock(bindingLock());
  if (binding == nullptr) binding = ftdi_new();
  return binding != nullptr;
}

// Frees the shared context only. A device that has its own keeps it, but its reads and writes
// answer FT_OTHER_ERROR until the next load.
void D2XX_Unload() {
  std::lock_guard lock(bindingLock());
  if (binding != nullptr) ftdi_free(binding);
  binding = nullptr;
}

TUsbDevice::TUsbDevice(int device_index)
    : device_index_(device_index), open_by_index_(true) {}

// Cut to what a buffer of Serial_Buffer_Size holds beside its terminating zero, because Open
// compares it with a serial read into such a buffer.
TUsbDevice::TUsbDevice(const QString& serial_text)
    : serial_buffer_(serial_text.toLatin1().left(Serial_Buffer_Size - 1)),
      open_by_serial_(true) {}

// The callbacks go first, so that Close cannot call into an owner that is being torn down. The
// context is freed last because closing still needs it.
TUsbDevice::~TUsbDevice() {
  On_Error = nullptr;
  On_Data = nullptr;
  On_Connection = nullptr;
  if (open_) Close();
  if (ftdi_ != nullptr) ftdi_free(ftdi_);
}

// Made at first need and only while the binding is loaded; a context that exists already is kept
// and reused.
bool TUsbDevice::context() {
  if (ftdi_ == nullptr && D2XX_Is_Loaded()) ftdi_ = ftdi_new();
  return ftdi_ != nullptr;
}

// Hands the status back unchanged so that callers can return it directly. FT_OK is stored too, so
// a success replaces an earlier error.
int TUsbDevice::finish(const QString& operation, int status) {
  last_status_ = status;
  Report_Error(operation, status);
  return status;
}

void TUsbDevice::Report_Error(const QString& operation, int status) {
  if (!Show_Errors || status == FT_OK) return;
  if (On_Error) {
    On_Error(operation, status);
  } else {
    qWarning().noquote() << "USB encoder:" << operation << D2XX_Status_Text(status);
  }
}

int TUsbDevice::Open() {
  QString operation = open_by_index_    ? QStringLiteral("FT_Open")
                      : open_by_serial_ ? QStringLiteral("Open_USB_Device_By_Serial_Number")
                                        : QStringLiteral("??");
  // An empty serial names no device, so it ends as FT_INVALID_ARGS before any search.
  if (open_by_serial_ && serial_buffer_.isEmpty()) operation = QStringLiteral("??");
  if (operation == QLatin1String("??")) return finish(operation, FT_INVALID_ARGS);
  if (!context()) return finish(operation, FT_OTHER_ERROR);
  // Opening twice is a success that changes nothing, and On_Connection does not fire again.
  if (open_) return finish(operation, FT_OK);

  DeviceList list;
  const int found = ftdi_usb_find_all(ftdi_, &list.head, 0, 0);  // the FTDI default ids
  if (found < 0) return finish(operation, FT_OTHER_ERROR);
  libusb_device* chosen = nullptr;
  int index = 0;
  // Positions count from 0 over the same default-id list that Enumerate walks, so index 1 is the
  // device listed there with path "1", as long as the list has not changed in between.
  for (ftdi_device_list* d = list.head; d != nullptr && chosen == nullptr; d = d->next, ++index) {
    if (open_by_index_) {
      if (index == device_index_) chosen = d->dev;
      continue;
    }
    char serial[Serial_Buffer_Size] = {};
    // A chip whose strings cannot be read is passed over, and the search goes on with the next
    // one.
    if (ftdi_usb_get_strings(ftdi_, d->dev, nullptr, 0, nullptr, 0, serial, sizeof serial) == 0 &&
        serial_buffer_ == QByteArray(serial))
      chosen = d->dev;
  }
  if (chosen == nullptr) return finish(operation, FT_DEVICE_NOT_FOUND);
  const int result = ftdi_usb_open_dev(ftdi_, chosen);
  if (result < 0) return finish(operation, D2XX_Status_Of_Ftdi(Ftdi_Call::Open, result));
  ftdi_->usb_read_timeout = Transfer_Timeout_Ms;
  ftdi_->usb_write_timeout = Transfer_Timeout_Ms;
  ftdi_set_latency_timer(ftdi_, Link_Latency_Ms);
  // Bytes left from an earlier session must not show up in this one. The state is complete before
  // On_Connection runs, but the line settings follow only afterwards, in Open_Link.
  queue_.clear();
  Queue_Count = 0;
  open_ = true;
  finish(operation, FT_OK);
  if (On_Connection) On_Connection(true);
  return FT_OK;
}

int TUsbDevice::Close() {
  int status = FT_INVALID_HANDLE;
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) {
    status = FT_OTHER_ERROR;
  } else if (open_) {
    status = D2XX_Status_Of_Ftdi(Ftdi_Call::Close, ftdi_usb_close(ftdi_));
  }
  // The exchange lets On_Connection(false) fire once for each successful open; closing again only
  // gives an error status. The queue and the open flag are reset even when the chip's own close
  // fails.
  const bool was_open = open_.exchange(false);
  queue_.clear();
  Queue_Count = 0;
  finish(QStringLiteral("FT_Close"), status);
  if (was_open && On_Connection) On_Connection(false);
  return status;
}

// Counts by fetching: the bytes are really read into queue_, and Queue_Count is its size
// afterwards. Asking only for the room left keeps the queue within Read_Buffer_Size; when it is
// full, the chip is not read at all.
int TUsbDevice::Get_Queue_Status() {
  const QString operation = QStringLiteral("FT_GetQueueStatus");
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) return finish(operation, FT_OTHER_ERROR);
  if (!open_) return finish(operation, FT_INVALID_HANDLE);
  const int room = Read_Buffer_Size - static_cast<int>(queue_.size());
  if (room > 0) {
    QByteArray chunk(room, Qt::Uninitialized);
    const int got = ftdi_read_data(ftdi_, reinterpret_cast<unsigned char*>(chunk.data()), room);
    if (got < 0) return finish(operation, D2XX_Status_Of_Ftdi(Ftdi_Call::Read, got));
    queue_.append(chunk.constData(), got);
  }
  Queue_Count = static_cast<uint32_t>(queue_.size());
  return finish(operation, FT_OK);
}

// Serves from queue_ first and asks the chip only for the shortfall: with count 8 and 5 bytes
// queued it asks for 3, and if 2 come it returns 7 with FT_OK. A short read is thus no error. When
// the transfer fails, the result is 0 but the queued bytes stay for a later read.
int TUsbDevice::Read(int count) {
  const QString operation = QStringLiteral("FT_Read");
  Read_Buffer.clear();
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) {
    finish(operation, FT_OTHER_ERROR);
    Last_Status_Value = last_status_;
    return 0;
  }
  if (!open_) {
    finish(operation, FT_INVALID_HANDLE);
    Last_Status_Value = last_status_;
    return 0;
  }
  count = std::clamp(count, 0, Read_Buffer_Size);
  if (queue_.size() < count) {
    const int missing = count - static_cast<int>(queue_.size());
    QByteArray chunk(missing, Qt::Uninitialized);
    const int got =
        ftdi_read_data(ftdi_, reinterpret_cast<unsigned char*>(chunk.data()), missing);
    if (got < 0) {
      finish(operation, D2XX_Status_Of_Ftdi(Ftdi_Call::Read, got));
      Last_Status_Value = last_status_;
      return 0;
    }
    queue_.append(chunk.constData(), got);
  }
  Read_Buffer = queue_.left(count);
  // Removes what was really taken, which may be less than count.
  queue_.remove(0, Read_Buffer.size());
  Queue_Count = static_cast<uint32_t>(queue_.size());
  Last_Status_Value = finish(operation, FT_OK);
  return static_cast<int>(Read_Buffer.size());
}

// Empty text touches no hardware and succeeds with 0 bytes; since a failure returns 0 as well,
// only the status tells the two apart.
int TUsbDevice::Write(const QByteArray& text) {
  const QString operation = QStringLiteral("FT_Write");
  int status = FT_OK;
  int written = 0;
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) {
    status = FT_OTHER_ERROR;
  } else if (!open_) {
    status = FT_INVALID_HANDLE;
  } else if (!text.isEmpty()) {
    const int result = ftdi_write_data(
        ftdi_, reinterpret_cast<const unsigned char*>(text.constData()), static_cast<int>(text.size()));
    if (result < 0) {
      status = D2XX_Status_Of_Ftdi(Ftdi_Call::Write, result);
    } else {
      written = result;
    }
  }
  Last_Status_Value = finish(operation, status);
  return status == FT_OK ? written : 0;
}

int TUsbDevice::Set_Baud_Rate(int rate) {
  const QString operation = QStringLiteral("FT_SetBaudRate");
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) return finish(operation, FT_OTHER_ERROR);
  if (!open_) return finish(operation, FT_INVALID_HANDLE);
  const int status = D2XX_Status_Of_Ftdi(Ftdi_Call::Baud_Rate, ftdi_set_baudrate(ftdi_, rate));
  // Kept only once the chip has accepted the rate, so a refused one leaves the former value.
  if (status == FT_OK) Baud_Rate = rate;
  return finish(operation, status);
}

int TUsbDevice::Set_Data_Characteristics(uint8_t word_length, uint8_t stop_bits, uint8_t parity) {
  const QString operation = QStringLiteral("FT_SetDataCharacteristics");
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) return finish(operation, FT_OTHER_ERROR);
  if (!open_) return finish(operation, FT_INVALID_HANDLE);
  // Checked before the casts, which would let through a number outside the enums. The types are
  // unsigned, so an upper bound is enough: stop_bits 3 is refused because STOP_BIT_2 is 2, parity
  // 5 because SPACE is 4.
  if ((word_length != BITS_7 && word_length != BITS_8) || stop_bits > STOP_BIT_2 || parity > SPACE)
    return finish(operation, FT_INVALID_PARAMETER);
  const int result = ftdi_set_line_property(ftdi_, static_cast<ftdi_bits_type>(word_length),
                                            static_cast<ftdi_stopbits_type>(stop_bits),
                                            static_cast<ftdi_parity_type>(parity));
  return finish(operation, D2XX_Status_Of_Ftdi(Ftdi_Call::Line, result));
}

int TUsbDevice::Set_Flow_Control(uint16_t flow) {
  const QString operation = QStringLiteral("FT_SetFlowControl");
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) return finish(operation, FT_OTHER_ERROR);
  if (!open_) return finish(operation, FT_INVALID_HANDLE);
  if (flow != SIO_DISABLE_FLOW_CTRL && flow != SIO_RTS_CTS_HS && flow != SIO_DTR_DSR_HS &&
      flow != SIO_XON_XOFF_HS)
    return finish(operation, FT_INVALID_PARAMETER);
  // XON/XOFF has to tell the chip its two control characters, hence a call of its own; the other
  // modes pass as they are.
  const int result = flow == SIO_XON_XOFF_HS ? ftdi_setflowctrl_xonxoff(ftdi_, XON, XOFF)
                                             : ftdi_setflowctrl(ftdi_, flow);
  const int status = D2XX_Status_Of_Ftdi(Ftdi_Call::Line, result);
  if (status == FT_OK) Flow_Control = flow;
  return finish(operation, status);
}

int TUsbDevice::Purge_RX() {
  const QString operation = QStringLiteral("FT_Purge RX");
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) return finish(operation, FT_OTHER_ERROR);
  if (!open_) return finish(operation, FT_INVALID_HANDLE);
  // Bytes already fetched to our side must go too, or Read would still return them after the
  // purge.
  queue_.clear();
  Queue_Count = 0;
  return finish(operation, D2XX_Status_Of_Ftdi(Ftdi_Call::Purge, ftdi_tciflush(ftdi_)));
}

int TUsbDevice::Purge_TX() {
  const QString operation = QStringLiteral("FT_Purge TX");
  if (!D2XX_Is_Loaded() || ftdi_ == nullptr) return finish(operation, FT_OTHER_ERROR);
  if (!open_) return finish(operation, FT_INVALID_HANDLE);
  return finish(operation, D2XX_Status_Of_Ftdi(Ftdi_Call::Purge, ftdi_tcoflush(ftdi_)));
}

// The path is the position in the list, as text, which Open_Link turns back into an index. A chip
// whose strings are not read is still listed, with its names left empty.
QList<TEncoder_Device_Info> TUsbDevice::Enumerate() {
  QList<TEncoder_Device_Info> out;
  if (!context()) return out;
  DeviceList list;
  if (ftdi_usb_find_all(ftdi_, &list.head, 0, 0) < 0) return out;
  int index = 0;
  for (ftdi_device_list* d = list.head; d != nullptr; d = d->next, ++index) {
    TEncoder_Device_Info info;
    info.path = QByteArray::number(index);
    // libusb answers this without opening the device, so the ids are filled in even while our own
    // link is open.
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(d->dev, &descriptor) == 0) {
      info.vendor_id = descriptor.idVendor;
      info.product_id = descriptor.idProduct;
      info.version = descriptor.bcdDevice;
    }
    // Reading the strings opens the chip for a moment: not the one we hold open.
    if (!open_) {
      char vendor[128] = {}, product[128] = {}, serial[Serial_Buffer_Size] = {};
      if (ftdi_usb_get_strings(ftdi_, d->dev, vendor, sizeof vendor, product, sizeof product,
                               serial, sizeof serial) == 0) {
        info.vendor_name = QString::fromLatin1(vendor);
        info.product_name = QString::fromLatin1(product);
        info.serial_number = QString::fromLatin1(serial);
      }
    }
    out << info;
  }
  return out;
}

bool TUsbDevice::Open_Link(const QByteArray& path) {
  // A path switches the object to opening by index for good; an empty one keeps the present
  // choice.
  if (!path.isEmpty()) {
    bool ok = false;
    const int index = path.toInt(&ok);
    if (!ok) return finish(QStringLiteral("FT_Open"), FT_INVALID_ARGS) == FT_OK;
    device_index_ = index;
    open_by_index_ = true;
    open_by_serial_ = false;
  }
  if (!open_ && Open() != FT_OK) return false;
  // Stops at the first setting that fails, so last_status_ tells which error it was.
  return Set_Baud_Rate(Link_Baud_Rate) == FT_OK && Set_Flow_Control(SIO_DISABLE_FLOW_CTRL) == FT_OK &&
         Set_Data_Characteristics(BITS_8, STOP_BIT_1, NONE) == FT_OK;
}

void TUsbDevice::Close_Link() {
  // A chip that fails the first purge is not asked for the second; Close follows in either case.
  if (open_ && Purge_TX() == FT_OK) Purge_RX();
  Close();
}

bool TUsbDevice::Send_Bytes(const QByteArray& bytes) {
  // A partial write counts as a failure. The status is needed as well, because for empty bytes a
  // failed Write's 0 equals the size.
  return Write(bytes) == bytes.size() && last_status_ == FT_OK;
}

// The wait is not used; the transfer timeout bounds the read. Get_Queue_Status has already fetched
// the bytes, so Read for exactly Queue_Count takes them from queue_ without a second transfer.
// On_Data runs on the polling thread.
void TUsbDevice::Poll(int /*wait_ms*/) {
  if (!open_) return;
  if (Get_Queue_Status() != FT_OK) return;
  if (Queue_Count == 0) return;
  if (Read(static_cast<int>(Queue_Count)) > 0 && On_Data) On_Data(Read_Buffer);
}

}  // namespace zento
