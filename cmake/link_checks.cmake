# The build's checks of what links what. The top-level CMakeLists.txt includes this file;
# the checks run once every folder has made its targets, and a breach stops the configure
# with a message that names the link.
#
# 1. Folder order: a library of a folder links only libraries of folders of the same or a
#    lower rank (ZENTO_FOLDER_RANKS). Every folder that makes a library has a rank.
# 2. The workstation: the workstation program (ZENTO_WORKSTATION_PROGRAM), every library of
#    the folders in ZENTO_WORKSTATION_FOLDERS and the libraries it shares with the main
#    station (ZENTO_WORKSTATION_SHARED) never link the main station's live model or data
#    module (ZENTO_STATION_ONLY), directly or through any library they link: the
#    workstation keeps its own TRoom and Tdm1 in zento::ws.
#
# A link is what target_link_libraries recorded (LINK_LIBRARIES and
# INTERFACE_LINK_LIBRARIES, with the private links of static libraries); imported targets
# (Qt, GTest, system libraries) are not ours and are passed over.

# Folder ranks, lowest first: a folder may link folders of its own rank and below. The
# subsystem folders follow their subsystem numbers; the program folders and what only
# tests, benchmarks and tools link sit on top. A new folder gets a line here.
set(ZENTO_FOLDER_RANKS
  pch 0
  platform 0
  core 10
  database 20
  components 30
  devicelink 40
  # The main window (subsystem 5): the key writers, the workstation server and the PMS link
  # are the program's (station/) to make, so it links none of them; the key cards' windows
  # ask for its device picker (mainwindow/services/).
  mainwindow 50
  keycards 60
  wsserver 70
  pms 80
  roomwindows 90
  devicewindows 100
  people 110
  admin 120
  authgate 160
  testkit 200
  bench 300
  # The ZENTO_CS program: it makes the higher subsystems' objects and installs them.
  station 300
  workstation 300
  tools 300)

set(ZENTO_WORKSTATION_PROGRAM RerezaDE_zentonet)
set(ZENTO_WORKSTATION_FOLDERS workstation)
set(ZENTO_WORKSTATION_SHARED zento_core_base zento_db_base zento_db_shared zento_encoder zento_ws_wire zento_main_views_logic
  zento_main_views zento_key_rules zento_key_windows zento_components_logic zento_components zento_people_rules zento_operator_rules
  zento_roomwindows_rules zento_room_pictures zento_devicewindows_rules zento_alarm_sounds zento_printout_rules)
set(ZENTO_STATION_ONLY zento_core zento_database)

# The folder of a target: the first part of its source folder below the project's.
function(zento_target_folder target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Every target made in `dir` and the folders below it.
function(zento_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zento_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets of ours that `target` links directly.
function(zento_own_links target out)
  set(links)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND items ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND items ${interface})
  endif()
  foreach(item ${items})
    # A static library's private link, and the marker of a link made in another folder.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item MATCHES "^::@" OR item MATCHES "\\$<" OR NOT TARGET "${item}")
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(NOT imported)
      list(APPEND links ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

function(zento_folder_rank folder out)
  list(FIND ZENTO_FOLDER_RANKS "${folder}" at)
  if(at LESS 0 OR folder STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  math(EXPR at "${at} + 1")
  list(GET ZENTO_FOLDER_RANKS ${at} rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(zento_check_folder_order targets)
  set(problems)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "_LIBRARY$")
      continue()
    endif()
    zento_target_folder(${target} folder)
    zento_folder_rank("${folder}" rank)
    if(rank STREQUAL "")
      list(APPEND problems "the library ${target} is in folder '${folder}', which has no rank in ZENTO_FOLDER_RANKS (cmake/link_checks.cmake)")
      continue()
    endif()
    zento_own_links(${target} links)
    foreach(link ${links})
      zento_target_folder(${link} link_folder)
      zento_folder_rank("${link_folder}" link_rank)
      if(NOT link_rank STREQUAL "" AND link_rank GREATER rank)
        list(APPEND problems "${target} (${folder}/, rank ${rank}) links ${link} of the higher folder ${link_folder}/ (rank ${link_rank})")
      endif()
    endforeach()
  endforeach()
  set(zento_link_problems ${zento_link_problems} ${problems} PARENT_SCOPE)
endfunction()

# The chain from `start` to the first station-only library it links, or empty.
function(zento_station_link_chain start out)
  set(queue ${start})
  set(seen ${start})
  set(chain_${start} ${start})
  while(queue)
    list(POP_FRONT queue current)
    zento_own_links(${current} links)
    foreach(link ${links})
      if(link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      set(chain_${link} "${chain_${current}} -> ${link}")
      if(link IN_LIST ZENTO_STATION_ONLY)
        set(${out} "${chain_${link}}" PARENT_SCOPE)
        return()
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(zento_check_workstation_links targets)
  set(checked)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    zento_target_folder(${target} folder)
    if(target STREQUAL ZENTO_WORKSTATION_PROGRAM OR target IN_LIST ZENTO_WORKSTATION_SHARED
       OR (folder IN_LIST ZENTO_WORKSTATION_FOLDERS AND type MATCHES "_LIBRARY$"))
      list(APPEND checked ${target})
    endif()
  endforeach()
  set(problems)
  foreach(target ${checked})
    zento_station_link_chain(${target} chain)
    if(chain)
      list(APPEND problems "${target} links the main station's live model or data module, which the workstation program must not: ${chain}")
    endif()
  endforeach()
  set(zento_link_problems ${zento_link_problems} ${problems} PARENT_SCOPE)
endfunction()

function(zento_check_links)
  zento_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(zento_link_problems)
  zento_check_folder_order("${targets}")
  zento_check_workstation_links("${targets}")
  if(zento_link_problems)
    list(JOIN zento_link_problems "\n  " text)
    message(FATAL_ERROR "Links that the build refuses:\n  ${text}")
  endif()
endfunction()

cmake_language(DEFER CALL zento_check_links)
