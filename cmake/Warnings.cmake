# The compile options of every target of the project, the same in the desktop and the browser
# builds: one set of warnings, errors with VL_WERROR, the sanitizers with VL_SANITIZE.
add_library(vl_options INTERFACE)
# Designated initialisers leave the fields they skip at their defaults on purpose (the content's
# `BoxColliderDesc{ .size = ... }`), which -Wmissing-field-initializers would call a mistake.
target_compile_options(vl_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(VL_WERROR)
  target_compile_options(vl_options INTERFACE -Werror)
endif()
# GCC 12 warns -Wrestrict from inside <string> for std::string's operator+ in optimised builds, a
# false alarm about the library's own code (GCC bug 105329); other compilers and -O0 do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vl_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
# The browser's libc++ (Emscripten 3.1.6, clang 14) has only <experimental/coroutine>, which
# time/CoroutineSupport.hpp falls back to and clang 14 calls deprecated at every coroutine; its
# replacement, <coroutine>, is the one the desktop build uses.
# The page's JavaScript inside EM_ASM names its arguments $0, $1, ..., which -Wpedantic calls a
# '$' in an identifier; only the browser's backends (voltlane_device) write it.
if(EMSCRIPTEN)
  target_compile_options(vl_options INTERFACE -Wno-deprecated-experimental-coroutine
                         $<$<STREQUAL:$<TARGET_PROPERTY:NAME>,voltlane_device>:-Wno-dollar-in-identifier-extension>)
endif()
if(VL_SANITIZE)
  target_compile_options(vl_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vl_options INTERFACE -fsanitize=address,undefined)
endif()
