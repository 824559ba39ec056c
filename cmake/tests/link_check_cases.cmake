# The cases of the link checks' test (link_checks_test.cmake), one small project each.
# A project is a list of lines "folder kind target link...": kind is STATIC, INTERFACE or
# EXECUTABLE; a link is a target name, linked PUBLIC, or "private:" and a name. A line
# "top target link..." links from the top-level folder, as a link made in another
# folder's CMakeLists.txt. expect is "pass" or a regular expression of the refusal.

# The shape of the tree: the station on its live model, the workstation on the shared
# libraries, tests of a lower folder on the test kit.
set(station_shape
  "platform STATIC zento_platform"
  "core STATIC zento_core_base zento_platform"
  "core STATIC zento_core zento_core_base"
  "database STATIC zento_db_base zento_core_base"
  "database STATIC zento_database zento_db_base private:zento_core"
  "components STATIC zento_components_logic zento_core_base zento_db_base"
  "components STATIC zento_components zento_components_logic"
  "devicelink STATIC zento_encoder zento_core_base"
  "devicelink STATIC zento_devicelink zento_encoder zento_core zento_database"
  "keycards STATIC zento_keycards zento_devicelink zento_components"
  "testkit INTERFACE zento_fakes zento_core"
  "core EXECUTABLE core_tests zento_core zento_fakes")

set(LINK_CHECK_CASES)

list(APPEND LINK_CHECK_CASES tree_in_order_passes)
set(case_tree_in_order_passes_lines ${station_shape}
  "workstation STATIC zento_ws_core zento_components zento_encoder"
  "workstation EXECUTABLE RerezaDE_zentonet zento_ws_core")
set(case_tree_in_order_passes_expect pass)

list(APPEND LINK_CHECK_CASES lower_library_links_higher_folder)
set(case_lower_library_links_higher_folder_lines ${station_shape}
  "core STATIC zento_core_events private:zento_devicelink")
set(case_lower_library_links_higher_folder_expect
  "zento_core_events \\(core/, rank 10\\) links zento_devicelink of the higher folder devicelink/ \\(rank 40\\)")

list(APPEND LINK_CHECK_CASES components_link_devicelink)
set(case_components_link_devicelink_lines ${station_shape}
  "components STATIC zento_components_extra zento_devicelink")
set(case_components_link_devicelink_expect
  "zento_components_extra \\(components/, rank 30\\) links zento_devicelink of the higher folder devicelink/")

list(APPEND LINK_CHECK_CASES folder_without_rank)
set(case_folder_without_rank_lines ${station_shape}
  "gadgets STATIC zento_gadgets zento_core_base")
set(case_folder_without_rank_expect "zento_gadgets is in folder 'gadgets', which has no rank")

list(APPEND LINK_CHECK_CASES program_links_live_model)
set(case_program_links_live_model_lines ${station_shape}
  "workstation EXECUTABLE RerezaDE_zentonet zento_components zento_core")
set(case_program_links_live_model_expect
  "RerezaDE_zentonet links the main station's live model or data module[^\n]*: RerezaDE_zentonet -> zento_core")

list(APPEND LINK_CHECK_CASES program_reaches_data_module_through_libraries)
set(case_program_reaches_data_module_through_libraries_lines ${station_shape}
  "workstation STATIC zento_ws_keys private:zento_keycards"
  "workstation EXECUTABLE RerezaDE_zentonet zento_ws_keys")
set(case_program_reaches_data_module_through_libraries_expect
  "RerezaDE_zentonet -> zento_ws_keys -> zento_keycards -> zento_devicelink -> zento_core")

list(APPEND LINK_CHECK_CASES workstation_library_without_program)
set(case_workstation_library_without_program_lines ${station_shape}
  "workstation STATIC zento_ws_data private:zento_database")
set(case_workstation_library_without_program_expect "zento_ws_data -> zento_database")

list(APPEND LINK_CHECK_CASES shared_library_links_live_model)
set(case_shared_library_links_live_model_lines ${station_shape}
  "top zento_components_logic zento_core")
set(case_shared_library_links_live_model_expect "zento_components_logic -> zento_core")
