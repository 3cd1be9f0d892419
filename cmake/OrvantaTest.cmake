# orvanta_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# Every test runs headless, in a fixed locale and time zone.
function(orvanta_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS} orvanta_testsupport)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=en_US.UTF-8;TZ=America/Los_Angeles;ORVANTA_TESTING=1"
    TIMEOUT 300)
endfunction()
