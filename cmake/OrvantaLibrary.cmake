# orvanta_library(<name> SOURCES <files...> USES <libraries...>)
# One layer or module library: its listed sources, the libraries it may use
# (linked publicly, so their headers come with them), and the project's
# include root, from which every header is named by its folder
# ("shell/frmMain.h").
function(orvanta_library name)
  cmake_parse_arguments(L "" "" "SOURCES;USES" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${L_USES})
endfunction()
