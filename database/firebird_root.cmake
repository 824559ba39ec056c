# Makes the Firebird root folder that the embedded engine runs from (cmake -P script).
#   -DSYSTEM_ROOT=<Debian's firebird/3.0 folder> -DROOT=<folder to make> -DSTAMP=<file>
#
# The engine runs in SuperClassic mode so that several programs on one computer share a
# database file. Configuration, messages and plugins are links to the system's files;
# intl/ must be a real copy (a linked character-set module does not load, and then a
# WIN1253 database reports its character set as not installed).

foreach(var SYSTEM_ROOT ROOT STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "firebird_root.cmake: ${var} is not set")
  endif()
endforeach()

# The folder is made anew each time; never remove anything but a folder named firebird.
get_filename_component(root_name "${ROOT}" NAME)
if(NOT root_name STREQUAL "firebird")
  message(FATAL_ERROR "firebird_root.cmake: ROOT must name a folder called firebird, not ${ROOT}")
endif()
file(REMOVE_RECURSE "${ROOT}")
file(MAKE_DIRECTORY "${ROOT}/intl")

file(READ "${SYSTEM_ROOT}/firebird.conf" conf)
string(REGEX REPLACE "\n[ \t]*#?[ \t]*ServerMode[ \t]*=[^\n]*" "" conf "${conf}")
string(APPEND conf "\n# Set for this program folder: every program on this computer shares the database file.\nServerMode = SuperClassic\n")
file(WRITE "${ROOT}/firebird.conf" "${conf}")

foreach(item plugins.conf firebird.msg plugins databases.conf)
  file(REAL_PATH "${SYSTEM_ROOT}/${item}" target)
  file(CREATE_LINK "${target}" "${ROOT}/${item}" SYMBOLIC)
endforeach()

file(GLOB intl_files "${SYSTEM_ROOT}/intl/*")
foreach(file ${intl_files})
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${ROOT}/intl/${name}" ONLY_IF_DIFFERENT)
endforeach()

file(TOUCH "${STAMP}")
