# The engine's layers, lowest first. Each layer is a set of folders of src/platform/ and the
# layers right below it that it builds on; a file may include its own layer and every layer it
# reaches through those links, nothing else (ctest runs cmake/CheckEngineLayers.cmake to hold the
# code to that). Only data here: the build (cmake/Libraries.cmake) and the check both read it.
#
# To add a folder, put it in the layer whose code it needs and that needs it; a folder that
# includes a folder of another layer above or beside it belongs higher up, or the code it takes
# from there belongs lower down.
set(VL_ENGINE_LAYERS base math input core anim audio nav physics2d render ui physics pointer systems app)

# The log and asserts, files, JSON, saved preferences and the device services that keep their
# state in files. The log and storage are one layer: storage logs its errors, services keep files.
set(VL_LAYER_base_FOLDERS services storage)
set(VL_LAYER_base_LINKS)
set(VL_LAYER_math_FOLDERS math)
set(VL_LAYER_math_LINKS base)
set(VL_LAYER_input_FOLDERS input)
set(VL_LAYER_input_LINKS math)
# Objects, the frame loop and the scene list are one layer: components start routines and
# destroy through the engine, and the engine runs the objects and loads the scenes.
set(VL_LAYER_core_FOLDERS core time scenes)
set(VL_LAYER_core_LINKS input)
set(VL_LAYER_anim_FOLDERS anim)
set(VL_LAYER_anim_LINKS core)
set(VL_LAYER_audio_FOLDERS audio)
set(VL_LAYER_audio_LINKS core)
set(VL_LAYER_nav_FOLDERS nav)
set(VL_LAYER_nav_LINKS core)
set(VL_LAYER_physics2d_FOLDERS physics2d)
set(VL_LAYER_physics2d_LINKS core)
# Drawing shows the particles and the animator's poses.
set(VL_LAYER_render_FOLDERS render)
set(VL_LAYER_render_LINKS anim)
set(VL_LAYER_ui_FOLDERS ui)
set(VL_LAYER_ui_LINKS render)
# The physics world still picks colliders under the pointer through the camera; once picking
# lives in pointer/, this layer needs only core.
set(VL_LAYER_physics_FOLDERS physics)
set(VL_LAYER_physics_LINKS render)
# The pointer's way to screen controls and colliders (a layer with no folder yet builds nothing).
set(VL_LAYER_pointer_FOLDERS pointer)
set(VL_LAYER_pointer_LINKS physics ui)
# The engine's standard set of systems, which every new engine installs: the one call from a lower
# layer up (time/Engine.hpp declares it), so its library is linked whole; otherwise a linker that
# reads each library once would reach the engine's constructor after passing this one by.
set(VL_LAYER_systems_FOLDERS systems)
set(VL_LAYER_systems_LINKS pointer audio nav physics2d)
set(VL_LAYER_systems_WHOLE ON)
# The hosts and the automation driver.
set(VL_LAYER_app_FOLDERS app)
set(VL_LAYER_app_LINKS systems)

# The layer's library; the top one keeps the engine's name, which the game, tests and tools link.
function(vl_engine_layer_target layer out)
  if(layer STREQUAL "app")
    set(${out} voltlane_platform PARENT_SCOPE)
  else()
    set(${out} vl_engine_${layer} PARENT_SCOPE)
  endif()
endfunction()

# Backends, in whichever folder they serve: built into voltlane_device, above the whole engine,
# and reached by no engine or game code (main installs them through app/DeviceHosts.hpp).
set(VL_ENGINE_DEVICE_FOLDERS gles3 glfw openal browser)
