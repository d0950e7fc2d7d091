# morvan_area(<name> [DEPENDS <targets>...] [PUBLIC_LIBS <libs>...])
# One static library per area of src/, built from every .cpp below src/<name>.
# Areas depend downwards only: name what the area uses in DEPENDS.
function(morvan_area name)
  cmake_parse_arguments(A "" "" "DEPENDS;PUBLIC_LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target morvan_${name})
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${A_DEPENDS} ${A_PUBLIC_LIBS})
endfunction()

# morvan_test(<name> SOURCES... DEPENDS ...)
# One GoogleTest executable; every test runs with the offscreen platform.
function(morvan_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPENDS} morvan_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
