/*
 * Keeps the main window's handle in main_window_ for the services.
 */
#include "mainwindow/adapters/main_window_services.h"

namespace zento {

TMain_Window_Services::TMain_Window_Services(WindowHandle handle) : main_window_(handle) {}

}  // namespace zento
