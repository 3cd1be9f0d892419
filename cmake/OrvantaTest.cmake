# orvanta_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One test program. Every test runs headless, in a fixed locale and time
# zone; it finds the shipped postal data in the source tree and puts the
# pictures it takes of windows in the build folder's screenshots/ folder.
function(orvanta_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS} orvanta_testsupport)
  target_compile_definitions(${T_NAME} PRIVATE
    ORVANTA_ZIPCODES_FILE="${CMAKE_SOURCE_DIR}/share/data/zipcodes.txt"
    ORVANTA_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=en_US.UTF-8;TZ=America/Los_Angeles;ORVANTA_TESTING=1"
    TIMEOUT 300)
endfunction()

# orvanta_add_tests(LIBS <targets...> TESTS <names...>)
# A test program for each name, from <name>.cpp of the current folder.
function(orvanta_add_tests)
  cmake_parse_arguments(T "" "" "LIBS;TESTS;SOURCES" ${ARGN})
  foreach(name ${T_TESTS})
    orvanta_add_test(NAME ${name} SOURCES ${name}.cpp ${T_SOURCES} LIBS ${T_LIBS})
  endforeach()
endfunction()
