# Fails when an include crosses the engine's layers the wrong way (cmake/EngineLayers.cmake):
# - a file of src/platform/ includes a folder of a layer above its own or beside it (one its
#   layer does not reach through its links), or a folder that is in no layer;
# - the engine includes game code (any folder of src/ beside platform/);
# - engine or game code includes a backend (gles3/, glfw/, ...) outside the backends themselves.
# Backends are above the whole engine: they may include any of it.
#   cmake -DVL_SOURCE_DIR=<the project> -P cmake/CheckEngineLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT VL_SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DVL_SOURCE_DIR=<the project> -P CheckEngineLayers.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/EngineLayers.cmake)

set(problems)

# What each layer may include: itself and, through its links, everything below them. A layer
# links only layers listed before it, so the links have no cycle and one pass fills the table.
set(seen)
foreach(layer ${VL_ENGINE_LAYERS})
  set(reach_${layer} ${layer})
  foreach(below ${VL_LAYER_${layer}_LINKS})
    if(NOT below IN_LIST seen)
      list(APPEND problems "cmake/EngineLayers.cmake: layer ${layer} links ${below}, which is not a layer below it")
    endif()
    list(APPEND reach_${layer} ${reach_${below}})
  endforeach()
  list(REMOVE_DUPLICATES reach_${layer})
  foreach(folder ${VL_LAYER_${layer}_FOLDERS})
    if(DEFINED layer_of_${folder})
      list(APPEND problems "cmake/EngineLayers.cmake: folder ${folder} is in both ${layer_of_${folder}} and ${layer}")
    endif()
    set(layer_of_${folder} ${layer})
  endforeach()
  list(APPEND seen ${layer})
endforeach()

# Every folder of the engine is in a layer (else the build would leave its sources out).
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${VL_SOURCE_DIR}/src/platform ${VL_SOURCE_DIR}/src/platform/*)
foreach(folder ${entries})
  if(IS_DIRECTORY ${VL_SOURCE_DIR}/src/platform/${folder} AND NOT DEFINED layer_of_${folder})
    list(APPEND problems "src/platform/${folder}/ is in no layer of cmake/EngineLayers.cmake")
  endif()
endforeach()

# The game's folders: every folder of src/ beside the engine.
set(game_folders)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${VL_SOURCE_DIR}/src ${VL_SOURCE_DIR}/src/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${VL_SOURCE_DIR}/src/${entry} AND NOT entry STREQUAL "platform")
    list(APPEND game_folders ${entry})
  endif()
endforeach()

list(JOIN VL_ENGINE_DEVICE_FOLDERS "|" device_names)
set(device_regex "^platform/[^/]+/(.+/)?(${device_names})/")

file(GLOB_RECURSE files RELATIVE ${VL_SOURCE_DIR}/src
     ${VL_SOURCE_DIR}/src/*.cpp ${VL_SOURCE_DIR}/src/*.hpp ${VL_SOURCE_DIR}/src/*.h)
foreach(file ${files})
  set(in_engine OFF)
  set(in_device OFF)
  if(file MATCHES "^platform/([^/]+)/")
    set(in_engine ON)
    set(folder ${CMAKE_MATCH_1})
    if(NOT DEFINED layer_of_${folder})
      continue()  # reported above, once for the folder
    endif()
    set(layer ${layer_of_${folder}})
    if(file MATCHES "${device_regex}")
      set(in_device ON)
    endif()
  endif()
  file(STRINGS ${VL_SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    if(NOT line MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    set(where "src/${file} includes ${header}")
    if(header MATCHES "${device_regex}")
      if(NOT in_device)
        list(APPEND problems "${where}: a backend, reached only from the backends (main installs them through platform/app/DeviceHosts.hpp)")
      endif()
    elseif(header MATCHES "^platform/([^/]+)/")
      set(to ${CMAKE_MATCH_1})
      if(NOT in_engine OR in_device)
        # The game and the backends may use the whole engine.
      elseif(NOT DEFINED layer_of_${to})
        list(APPEND problems "${where}: platform/${to}/ is in no layer")
      elseif(NOT layer_of_${to} IN_LIST reach_${layer})
        string(REPLACE ";" " " allowed "${reach_${layer}}")
        list(APPEND problems "${where}: ${to}/ is in layer ${layer_of_${to}}, and ${folder}/ in layer ${layer}, which reaches ${allowed} only")
      endif()
    elseif(in_engine AND header MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST game_folders)
      list(APPEND problems "${where}: the engine uses no game code")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  foreach(problem ${problems})
    message("${problem}")
  endforeach()
  message(FATAL_ERROR "${count} problem(s) with the engine's layers (cmake/EngineLayers.cmake): move the code to "
                      "the layer it belongs to, or the folder to a layer above what it needs")
endif()
message(STATUS "The engine's layers hold: ${VL_ENGINE_LAYERS}")
