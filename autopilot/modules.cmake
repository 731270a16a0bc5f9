# The parts of the autopilot that need no window: the tick arithmetic and the
# drawing of a run. Included by autopilot/ and by tools/, defined once.
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Gui)

add_library(virelo_pilotage STATIC
  ${CMAKE_CURRENT_LIST_DIR}/pilotage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repertoire.cpp)
# The numeric conventions are the library's own (header only).
target_include_directories(virelo_pilotage PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(virelo_pilotage PRIVATE nebbix_warnings)

add_library(virelo_canevas STATIC
  ${CMAKE_CURRENT_LIST_DIR}/canevas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene.cpp)
target_link_libraries(virelo_canevas PUBLIC Qt6::Gui virelo_pilotage PRIVATE nebbix_warnings)

# The controller of the test bench, copied into `repertoire` by the target
# `cible`, so that the programs built there find it beside themselves.
function(virelo_braquage_dans cible repertoire)
  set(source ${PROJECT_SOURCE_DIR}/examples/Braquage.Fuz)
  add_custom_command(
    OUTPUT ${repertoire}/Braquage.Fuz
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${repertoire}/Braquage.Fuz
    DEPENDS ${source}
    COMMENT "Copying Braquage.Fuz into ${repertoire}")
  add_custom_target(${cible} ALL DEPENDS ${repertoire}/Braquage.Fuz)
endfunction()

virelo_braquage_dans(virelo_braquage ${PROJECT_BINARY_DIR})
