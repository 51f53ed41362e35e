# The browser build (WebAssembly + WebGL 2): the same engine and game, the browser's host and
# backends, and the site in build/web/site. Bullet and SQLite come from scripts/web-deps.
enable_language(C)  # SQLite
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

# Thrown errors (the JSON reader's) must be caught in the browser too. (WebAssembly's own
# exceptions would be smaller, but they also run the destructors of main's frame when the page's
# host leaves main by unwinding it, and the engine lives in that frame.) Optimised for size: the
# download and the time to compile it are most of a phone's start, and a busy battle keeps the
# display's frame rate.
set(VL_WEB_FLAGS -fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
target_compile_options(vl_options INTERFACE ${VL_WEB_FLAGS} -Os)
target_link_options(vl_options INTERFACE ${VL_WEB_FLAGS} -Os)

# SQLite, compiled here from the amalgamation scripts/web-deps keeps, for size: one thread, no
# WAL (no shared memory in the browser), and none of the parts the prefs store never reaches
# (extensions, shared cache, UTF-16, authorisation, tracing, JSON, EXPLAIN). A third of the
# module's download was SQLite's.
set(VL_SQLITE_SOURCE "${VL_WEB_DEPS}/src/sqlite3/sqlite3.c")
if(NOT EXISTS "${VL_SQLITE_SOURCE}")
  message(FATAL_ERROR "No SQLite amalgamation at ${VL_SQLITE_SOURCE}: run scripts/install-deps")
endif()
add_library(vl_web_sqlite STATIC "${VL_SQLITE_SOURCE}")
target_compile_options(vl_web_sqlite PRIVATE -Oz -w)
target_compile_definitions(vl_web_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_PROGRESS_CALLBACK
  SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_COMPLETE SQLITE_OMIT_DECLTYPE SQLITE_OMIT_TRACE
  SQLITE_OMIT_UTF16 SQLITE_OMIT_GET_TABLE SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_EXPLAIN
  SQLITE_OMIT_JSON SQLITE_MAX_EXPR_DEPTH=0 SQLITE_UNTESTABLE SQLITE_OMIT_COMPILEOPTION_DIAGS)

add_library(vl_storage_deps INTERFACE)
target_include_directories(vl_storage_deps SYSTEM INTERFACE "${VL_WEB_DEPS}/include" "${VL_HOST_HEADERS}")
target_link_libraries(vl_storage_deps INTERFACE vl_web_sqlite)
# Bullet, compiled here from the sources scripts/web-deps keeps, the same files its own build
# compiles into the four libraries, but for size rather than speed: WebAssembly's arithmetic is
# the same at every optimisation level, so the physics moves exactly as before.
set(VL_BULLET_SOURCE "${VL_WEB_DEPS}/src/bullet/src")
set(VL_BULLET_FILES)
foreach(module LinearMath BulletCollision BulletDynamics BulletSoftBody)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${VL_BULLET_SOURCE}/${module}/*.cpp")
  list(APPEND VL_BULLET_FILES ${files})
endforeach()
if(NOT VL_BULLET_FILES)
  message(FATAL_ERROR "No Bullet sources in ${VL_BULLET_SOURCE}: run scripts/install-deps")
endif()
add_library(vl_web_bullet STATIC ${VL_BULLET_FILES})
target_include_directories(vl_web_bullet SYSTEM PUBLIC "${VL_BULLET_SOURCE}")
target_compile_options(vl_web_bullet PRIVATE -Os -w)
target_compile_definitions(vl_web_bullet PRIVATE NDEBUG)
add_library(vl_physics_deps INTERFACE)
target_link_libraries(vl_physics_deps INTERFACE vl_web_bullet)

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
  "-sEXPORTED_FUNCTIONS=[_main,_vl_run_script,_vl_page_hide,_vl_place_of,_vl_data_copied]"
  ${VL_FONT_PRELOADS})
add_dependencies(voltlane voltlane_fonts)
set_property(TARGET voltlane APPEND PROPERTY LINK_DEPENDS ${VL_FONT_FILES})

# The page, the app's manifest and icons, the scripts it can run (the same automation scripts as
# the desktop's), and last the worker that keeps them for offline visits, written for this
# build's files, with a compressed copy of each file for the server to send (scripts/web-site).
file(GLOB VL_SITE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
list(REMOVE_ITEM VL_SITE_FILES "${CMAKE_SOURCE_DIR}/web/sw.js")
file(GLOB VL_WEB_SCRIPTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/web/scripts/*.vls")
set(VL_ICONS "${VL_SITE}/icons/icon-192.png" "${VL_SITE}/icons/icon-512.png" "${VL_SITE}/icons/icon-maskable-512.png")
add_custom_command(OUTPUT ${VL_ICONS}
  COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web-icons" "${VL_SITE}/icons"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-icons"
  COMMENT "The app's icons")
add_custom_command(OUTPUT "${VL_SITE}/sw.js"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VL_SITE}/scripts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VL_SITE_FILES} "${VL_SITE}/"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VL_WEB_SCRIPTS} "${VL_SITE}/scripts/"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web-site" "${VL_SITE}" "${CMAKE_SOURCE_DIR}/web/sw.js"
  DEPENDS voltlane ${VL_SITE_FILES} ${VL_WEB_SCRIPTS} ${VL_ICONS} "${CMAKE_SOURCE_DIR}/web/sw.js"
          "${CMAKE_SOURCE_DIR}/scripts/web-site"
  COMMENT "The site: page, manifest, scripts and the build's worker")
add_custom_target(voltlane_site ALL DEPENDS "${VL_SITE}/sw.js")
