# The browser build (WebAssembly + WebGL 2): the same engine and game, the browser's host and
# backends, and the site in build/web/site. Bullet and SQLite come from scripts/web-deps.
set(VL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps" CACHE PATH "WebAssembly Bullet and SQLite (scripts/web-deps)")
if(NOT EXISTS "${VL_WEB_DEPS}/installed.stamp")
  message(FATAL_ERROR "No WebAssembly Bullet and SQLite in ${VL_WEB_DEPS}: run scripts/install-deps")
endif()

# Header-only libraries of the build machine, without the rest of its headers.
set(VL_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${VL_HOST_HEADERS}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "${VL_HOST_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${VL_HOST_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

# Thrown errors (the JSON reader's) must be caught in the browser too.
set(VL_WEB_FLAGS -fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
target_compile_options(vl_options INTERFACE ${VL_WEB_FLAGS})
target_link_options(vl_options INTERFACE ${VL_WEB_FLAGS})

add_library(vl_storage_deps INTERFACE)
target_include_directories(vl_storage_deps SYSTEM INTERFACE "${VL_WEB_DEPS}/include" "${VL_HOST_HEADERS}")
target_link_libraries(vl_storage_deps INTERFACE "${VL_WEB_DEPS}/lib/libsqlite3.a")
add_library(vl_physics_deps INTERFACE)
target_include_directories(vl_physics_deps SYSTEM INTERFACE "${VL_WEB_DEPS}/include/bullet")
target_link_libraries(vl_physics_deps INTERFACE
  "${VL_WEB_DEPS}/lib/libBulletSoftBody.a" "${VL_WEB_DEPS}/lib/libBulletDynamics.a"
  "${VL_WEB_DEPS}/lib/libBulletCollision.a" "${VL_WEB_DEPS}/lib/libLinearMath.a")

# The same engine and game as the desktop's; the browser's own backends instead of the window's
# (GLFW): WebGL 2 through the GLES3 drawing, OpenAL through the browser's, the page's host.
include(cmake/Libraries.cmake)
vl_add_device_target(gles3 openal browser)
target_include_directories(voltlane_device SYSTEM PUBLIC "${VL_HOST_HEADERS}/stb")

set(VL_SITE "${CMAKE_BINARY_DIR}/site")

# The game reads its fonts where Debian puts them; the page gets them at the same path, cut down
# to the Latin letters, digits, punctuation, arrows and symbols (★ ▼ ⚒) the game can show, which
# keeps the download small.
set(VL_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(VL_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
set(VL_FONT_FILES)
set(VL_FONT_PRELOADS)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT "${VL_WEB_FONTS}/${face}.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VL_WEB_FONTS}"
    COMMAND pyftsubset "${VL_FONT_DIR}/${face}.ttf" "--output-file=${VL_WEB_FONTS}/${face}.ttf"
            "--unicodes=U+0020-007E,U+00A0-00FF,U+2000-206F,U+20AC,U+2190-21FF,U+2212,U+25A0-25FF,U+2600-26FF" --layout-features= --no-hinting
            --drop-tables+=FFTM
    DEPENDS "${VL_FONT_DIR}/${face}.ttf")
  list(APPEND VL_FONT_FILES "${VL_WEB_FONTS}/${face}.ttf")
  list(APPEND VL_FONT_PRELOADS "SHELL:--preload-file ${VL_WEB_FONTS}/${face}.ttf@${VL_FONT_DIR}/${face}.ttf")
endforeach()
add_custom_target(voltlane_fonts DEPENDS ${VL_FONT_FILES})
add_executable(voltlane src/main.cpp)
target_link_libraries(voltlane PRIVATE voltlane_game voltlane_device)
set_target_properties(voltlane PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VL_SITE}" SUFFIX ".js")
target_link_options(voltlane PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency]"
  "-sEXPORTED_FUNCTIONS=[_main,_vl_run_script,_vl_page_hide,_vl_place_of]"
  ${VL_FONT_PRELOADS})
add_dependencies(voltlane voltlane_fonts)
set_property(TARGET voltlane APPEND PROPERTY LINK_DEPENDS ${VL_FONT_FILES})

# The page and the scripts it can run (the same automation scripts as the desktop's).
file(GLOB VL_SITE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
file(GLOB VL_WEB_SCRIPTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/web/scripts/*.vls")
add_custom_target(voltlane_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VL_SITE}/scripts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VL_SITE_FILES} "${VL_SITE}/"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VL_WEB_SCRIPTS} "${VL_SITE}/scripts/"
  DEPENDS ${VL_SITE_FILES} ${VL_WEB_SCRIPTS}
  COMMENT "The site's page and scripts")
