#include "mainwindow/adapters/main_window_services.h"

namespace zento {

TMain_Window_Services::TMain_Window_Services(QWidget& main_window, WindowHandle handle)
    : message_box_(main_window), main_window_(handle) {}

}  // namespace zento
