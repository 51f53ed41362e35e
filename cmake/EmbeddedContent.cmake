# The content's data files go into the program, so it runs from any folder (and in the browser);
# `--content DIR` reads another set at start-up. Adds the generated source to VL_GAME_SOURCES.
file(READ ${CMAKE_SOURCE_DIR}/content/levels.json VL_LEVELS_JSON)
file(READ ${CMAKE_SOURCE_DIR}/content/economy.json VL_ECONOMY_JSON)
configure_file(${CMAKE_SOURCE_DIR}/src/content/data/EmbeddedContent.cpp.in ${CMAKE_BINARY_DIR}/generated/EmbeddedContent.cpp @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/content/levels.json ${CMAKE_SOURCE_DIR}/content/economy.json)
list(APPEND VL_GAME_SOURCES ${CMAKE_BINARY_DIR}/generated/EmbeddedContent.cpp)
