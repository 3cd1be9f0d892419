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

# orvanta_test_locales(TESTS <names...>)
# Runs each test program a second and a third time, under British and German
# settings: the programs that pass dates and amounts between windows,
# commands and the database, whose texts follow the locale (day before
# month, comma as decimal separator). Labelled "locale". Their pictures go
# to screenshots/en_GB and screenshots/de_DE.
function(orvanta_test_locales)
  cmake_parse_arguments(T "" "" "TESTS" ${ARGN})
  foreach(name ${T_TESTS})
    foreach(locale en_GB de_DE)
      add_test(NAME ${name}_${locale} COMMAND ${name})
      set_tests_properties(${name}_${locale} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}.UTF-8;TZ=America/Los_Angeles;ORVANTA_TESTING=1;ORVANTA_SCREENSHOT_SUBDIR=${locale}"
        LABELS locale
        TIMEOUT 300)
    endforeach()
  endforeach()
endfunction()
