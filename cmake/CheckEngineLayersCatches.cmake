# The layer check catches each kind of slip, and passes what the layers allow: it runs on a small
# made-up source tree, once with one slip of each kind and once without any.
#   cmake -DVL_WORK_DIR=<a scratch folder> -P cmake/CheckEngineLayersCatches.cmake
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/CheckEngineLayers.cmake)

# Files every run has, each with includes the layers allow.
set(allowed_files
  "platform/math/Vector3.hpp|#include \"platform/services/Assert.hpp\""
  "platform/core/GameObject.hpp|#include \"platform/math/Vector3.hpp\"\n#include \"platform/time/Engine.hpp\""
  "platform/time/Engine.hpp|#include \"platform/core/GameObject.hpp\"\n#include <vector>"
  "platform/ui/Canvas.hpp|#include \"platform/render/Camera.hpp\"\n#include \"stb_truetype.h\""
  "platform/render/Camera.hpp|#include \"platform/input/Input.hpp\""
  "platform/physics/shapes/BoxShape.hpp|#include \"platform/render/Camera.hpp\""
  "platform/render/gles3/Overlay.cpp|#include \"platform/ui/Canvas.hpp\"\n#include \"platform/app/glfw/Window.hpp\""
  "platform/app/Main.cpp|#include \"platform/nav/NavMeshAgent.hpp\"\n#include \"platform/ui/Canvas.hpp\""
  "board/Kiv_Part.hpp|#include \"platform/core/GameObject.hpp\"")
# One slip of each kind, and the words the check must name it by.
set(slips
  "platform/math/Color.hpp|#include \"platform/core/GameObject.hpp\"|math/Color.hpp includes platform/core/GameObject.hpp: core/ is in layer core"
  "platform/audio/AudioSource.cpp|#include \"platform/nav/NavMeshAgent.hpp\"|audio/AudioSource.cpp includes platform/nav/NavMeshAgent.hpp: nav/ is in layer nav"
  "platform/physics/shapes/Cast.cpp|#include \"platform/ui/Canvas.hpp\"|physics/shapes/Cast.cpp includes platform/ui/Canvas.hpp: ui/ is in layer ui"
  "platform/core/Scene.cpp|#include \"board/Kiv_Part.hpp\"|core/Scene.cpp includes board/Kiv_Part.hpp: the engine uses no game code"
  "platform/ui/Text.cpp|#include \"platform/render/gles3/SdfFont.hpp\"|ui/Text.cpp includes platform/render/gles3/SdfFont.hpp: a backend"
  "board/Kiv_Grid.cpp|#include \"platform/app/glfw/Window.hpp\"|board/Kiv_Grid.cpp includes platform/app/glfw/Window.hpp: a backend"
  "platform/stray/Thing.cpp||src/platform/stray/ is in no layer")

function(write_tree root with_slips)
  file(REMOVE_RECURSE ${root})
  set(entries ${allowed_files})
  if(with_slips)
    list(APPEND entries ${slips})
  endif()
  foreach(entry ${entries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${root}/src/${path} "${text}\n")
  endforeach()
endfunction()

function(run_check root out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DVL_SOURCE_DIR=${root} -P ${check}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures)
write_tree(${VL_WORK_DIR}/clean OFF)
run_check(${VL_WORK_DIR}/clean rc text)
if(NOT rc EQUAL 0)
  list(APPEND failures "a tree within its layers fails the check:\n${text}")
endif()

write_tree(${VL_WORK_DIR}/slips ON)
run_check(${VL_WORK_DIR}/slips rc text)
if(rc EQUAL 0)
  list(APPEND failures "a tree with slips passes the check")
endif()
foreach(slip ${slips})
  string(REPLACE "|" ";" parts "${slip}")
  list(GET parts 2 words)
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    list(APPEND failures "the check does not report \"${words}\"")
  endif()
endforeach()
foreach(entry ${allowed_files})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  string(FIND "${text}" "src/${path} includes" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "the check reports src/${path}, whose includes the layers allow")
  endif()
endforeach()

if(failures)
  foreach(failure ${failures})
    message("${failure}")
  endforeach()
  message(FATAL_ERROR "the layer check misses or misreads includes (its output above)")
endif()
