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

add_library(vl_options INTERFACE)
target_compile_options(vl_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers
                       -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags -Wno-unused-private-field ${VL_WEB_FLAGS})
target_link_options(vl_options INTERFACE ${VL_WEB_FLAGS})

add_library(vl_web_deps INTERFACE)
target_include_directories(vl_web_deps SYSTEM INTERFACE "${VL_WEB_DEPS}/include" "${VL_WEB_DEPS}/include/bullet"
                           "${VL_HOST_HEADERS}" "${VL_HOST_HEADERS}/stb")
target_link_libraries(vl_web_deps INTERFACE
  "${VL_WEB_DEPS}/lib/libBulletSoftBody.a" "${VL_WEB_DEPS}/lib/libBulletDynamics.a"
  "${VL_WEB_DEPS}/lib/libBulletCollision.a" "${VL_WEB_DEPS}/lib/libLinearMath.a"
  "${VL_WEB_DEPS}/lib/libsqlite3.a")

file(GLOB_RECURSE VL_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER VL_PLATFORM_SOURCES EXCLUDE REGEX ".*/glfw/.*")
add_library(voltlane_platform STATIC ${VL_PLATFORM_SOURCES})
target_include_directories(voltlane_platform PUBLIC src)
target_link_libraries(voltlane_platform PUBLIC vl_options vl_web_deps)
target_compile_definitions(voltlane_platform PUBLIC VL_HAS_DEVICE=1)

file(GLOB_RECURSE VL_GAME_SOURCES CONFIGURE_DEPENDS
     src/progress/*.cpp src/board/*.cpp src/circuit/*.cpp src/battle/*.cpp
     src/interface/*.cpp src/kit/*.cpp src/content/*.cpp)
include(cmake/EmbeddedContent.cmake)
add_library(voltlane_game STATIC ${VL_GAME_SOURCES})
target_link_libraries(voltlane_game PUBLIC voltlane_platform)

set(VL_SITE "${CMAKE_BINARY_DIR}/site")

# The game reads its fonts where Debian puts them; the page gets them at the same path, cut down
# to the Latin letters, digits and punctuation the game can show, which keeps the download small.
set(VL_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(VL_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
set(VL_FONT_FILES)
set(VL_FONT_PRELOADS)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT "${VL_WEB_FONTS}/${face}.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VL_WEB_FONTS}"
    COMMAND pyftsubset "${VL_FONT_DIR}/${face}.ttf" "--output-file=${VL_WEB_FONTS}/${face}.ttf"
            "--unicodes=U+0020-007E,U+00A0-00FF,U+2000-206F,U+20AC,U+2212" --layout-features= --no-hinting
    DEPENDS "${VL_FONT_DIR}/${face}.ttf")
  list(APPEND VL_FONT_FILES "${VL_WEB_FONTS}/${face}.ttf")
  list(APPEND VL_FONT_PRELOADS "SHELL:--preload-file ${VL_WEB_FONTS}/${face}.ttf@${VL_FONT_DIR}/${face}.ttf")
endforeach()
add_custom_target(voltlane_fonts DEPENDS ${VL_FONT_FILES})
add_executable(voltlane src/main.cpp)
target_link_libraries(voltlane PRIVATE voltlane_game)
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
