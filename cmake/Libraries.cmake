# The engine's layers, the devices and the game, as both builds (desktop and browser) make them.
# The including build first defines vl_options (cmake/Warnings.cmake) and the third-party
# libraries as two INTERFACE targets: vl_storage_deps (SQLite, JSON, threads) and
# vl_physics_deps (Bullet).
include(${CMAKE_CURRENT_LIST_DIR}/EngineLayers.cmake)

# A folder of backends anywhere below src/platform/ (render/gles3/, and deeper ones alike).
list(JOIN VL_ENGINE_DEVICE_FOLDERS "|" vl_device_names)
set(VL_DEVICE_PATH_REGEX "/src/platform/(.+/)?(${vl_device_names})/")

# One library per layer, from every source below its folders (subfolders included; a folder that
# does not exist yet adds nothing), linking only the layers it builds on.
foreach(layer ${VL_ENGINE_LAYERS})
  vl_engine_layer_target(${layer} target)
  set(globs)
  foreach(folder ${VL_LAYER_${layer}_FOLDERS})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/src/platform/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  list(FILTER sources EXCLUDE REGEX "${VL_DEVICE_PATH_REGEX}")
  set(links)
  foreach(below ${VL_LAYER_${layer}_LINKS})
    vl_engine_layer_target(${below} below_target)
    # Linkers that look back at every library (the browser's) need no help.
    if(VL_LAYER_${below}_WHOLE AND CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
      set(below_target "$<LINK_LIBRARY:WHOLE_ARCHIVE,${below_target}>")
    endif()
    list(APPEND links ${below_target})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${links})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${links})
  endif()
endforeach()
target_include_directories(vl_engine_base PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vl_engine_base PUBLIC vl_options vl_storage_deps)
target_link_libraries(vl_engine_physics PUBLIC vl_physics_deps)

# The backends of the given folders, above the whole engine. The including build links what they
# need (window, GPU and sound libraries) and makes it only where they can build.
function(vl_add_device_target)
  list(JOIN ARGN "|" names)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
  list(FILTER sources INCLUDE REGEX "/src/platform/(.+/)?(${names})/")
  add_library(voltlane_device STATIC ${sources})
  target_link_libraries(voltlane_device PUBLIC voltlane_platform)
  target_compile_definitions(voltlane_device PUBLIC VL_HAS_DEVICE=1)
endfunction()

# The game: every folder beside the engine.
file(GLOB_RECURSE VL_GAME_SOURCES CONFIGURE_DEPENDS
     src/progress/*.cpp src/board/*.cpp src/circuit/*.cpp src/battle/*.cpp
     src/interface/*.cpp src/kit/*.cpp src/content/*.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/EmbeddedContent.cmake)
add_library(voltlane_game STATIC ${VL_GAME_SOURCES})
target_link_libraries(voltlane_game PUBLIC voltlane_platform)
