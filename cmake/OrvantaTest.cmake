# The locales every test program runs under: US, British and German
# settings (day before month, comma as decimal separator). The first run
# keeps the program's name; the others are <name>_en_GB and <name>_de_DE,
# labelled "locale", and put their pictures in screenshots/<locale>.
set(ORVANTA_TEST_LOCALES en_US en_GB de_DE)

# orvanta_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [US_ONLY])
# One test program, run once under each of the test locales (under en_US
# only with US_ONLY: a program whose cases are that locale's texts by
# design). Every run is headless, in a fixed time zone; it finds the
# shipped postal data in the source tree and puts the pictures it takes of
# windows in the build folder's screenshots/ folder.
function(orvanta_add_test)
  cmake_parse_arguments(T "US_ONLY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS} orvanta_testsupport)
  target_compile_definitions(${T_NAME} PRIVATE
    ORVANTA_ZIPCODES_FILE="${CMAKE_SOURCE_DIR}/share/data/zipcodes.txt"
    ORVANTA_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  set(locales ${ORVANTA_TEST_LOCALES})
  if(T_US_ONLY)
    set(locales en_US)
  endif()
  foreach(locale ${locales})
    set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}.UTF-8;TZ=America/Los_Angeles;ORVANTA_TESTING=1")
    if(locale STREQUAL "en_US")
      add_test(NAME ${T_NAME} COMMAND ${T_NAME})
      set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    else()
      add_test(NAME ${T_NAME}_${locale} COMMAND ${T_NAME})
      set_tests_properties(${T_NAME}_${locale} PROPERTIES
        ENVIRONMENT "${environment};ORVANTA_SCREENSHOT_SUBDIR=${locale}" LABELS locale TIMEOUT 300)
    endif()
  endforeach()
endfunction()

# orvanta_add_tests(LIBS <targets...> TESTS <names...> [US_ONLY <names...>])
# A test program for each name, from <name>.cpp of the current folder; those
# also named after US_ONLY run under en_US only.
function(orvanta_add_tests)
  cmake_parse_arguments(T "" "" "LIBS;TESTS;SOURCES;US_ONLY" ${ARGN})
  foreach(name ${T_TESTS})
    if(name IN_LIST T_US_ONLY)
      orvanta_add_test(NAME ${name} SOURCES ${name}.cpp ${T_SOURCES} LIBS ${T_LIBS} US_ONLY)
    else()
      orvanta_add_test(NAME ${name} SOURCES ${name}.cpp ${T_SOURCES} LIBS ${T_LIBS})
    endif()
  endforeach()
endfunction()
