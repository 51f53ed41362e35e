# The compile options of every target of the project, the same in the desktop and the browser
# builds: one set of warnings, errors with VL_WERROR, the sanitizers with VL_SANITIZE.
add_library(vl_options INTERFACE)
# Designated initialisers leave the fields they skip at their defaults on purpose (the content's
# `BoxColliderDesc{ .size = ... }`), which -Wmissing-field-initializers would call a mistake.
target_compile_options(vl_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VL_WERROR)
  target_compile_options(vl_options INTERFACE -Werror)
endif()
# GCC 12 warns -Wrestrict from inside <string> for std::string's operator+ in optimised builds, a
# false alarm about the library's own code (GCC bug 105329); other compilers and -O0 do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vl_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(VL_SANITIZE)
  target_compile_options(vl_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vl_options INTERFACE -fsanitize=address,undefined)
endif()
