# Shared build rules of the suite: warnings, sanitizers, tests, fuzzers, module discovery.

# zpt_version_info(): version information embedded in every deliverable.
include(${CMAKE_CURRENT_LIST_DIR}/version_info.cmake)

if(ZPT_SANITIZE)
  add_compile_options(-fsanitize=${ZPT_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZPT_SANITIZE})
  if(ZPT_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# Cross builds: Debian's libgtest is for the build machine only, so GoogleTest is built from its
# sources with the cross compiler, and find_package(GTest) is pointed at those targets.
if(CMAKE_CROSSCOMPILING AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake
       "# GTest::gtest, GTest::gmock and their mains come from the cross-built /usr/src/googletest.\n")
  set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "" FORCE)
endif()

# Our own code builds warning-free.
# GCC 12 at -O3 reports flow warnings from inside libstdc++'s own string and vector code that are
# known false positives; in optimised builds they stay warnings instead of failing the build.
function(zpt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      $<$<CONFIG:Release>:-Wno-error=stringop-overflow -Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overread>)
  endif()
endfunction()

# Every test program with its labels, one "target label;label" line each, so a stage can build
# just the programs of some labels (scripts/test.d/threads-tsan.sh). A folder's LABELS property
# counts too: the discovery splits a test's labels at ";", so a second label goes on the folder.
set(ZPT_TEST_TARGETS_FILE ${CMAKE_BINARY_DIR}/zpt-test-targets.txt)
file(WRITE ${ZPT_TEST_TARGETS_FILE} "")

# zpt_add_gtest(NAME n SOURCES a.cpp ... [LIBS l ...] [LABELS x ...])
# Test programs go to build/tests so the program folder holds only deliverables.
function(zpt_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  get_property(folderLabels DIRECTORY PROPERTY LABELS)
  set(allLabels ${T_LABELS} ${folderLabels})
  file(APPEND ${ZPT_TEST_TARGETS_FILE} "${T_NAME} ${allLabels}\n")
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  zpt_warnings(${T_NAME})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "ZPT_PROGRAM_DIR=${ZPT_PROGRAM_DIR}")
endfunction()

# zpt_add_fuzzer(NAME n SOURCES a.cpp ... [LIBS l ...]): libFuzzer target, built only with ZPT_FUZZ.
function(zpt_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT ZPT_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# Modules are found, not listed: every directory one or two levels down with a CMakeLists.txt
# whose parent has none. The platform layer comes first so later modules can test for its targets.
function(zpt_add_modules)
  file(GLOB found RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/*/*/CMakeLists.txt)
  set(first "")
  set(rest "")
  foreach(f IN LISTS found)
    get_filename_component(dir ${f} DIRECTORY)
    get_filename_component(parent ${dir} DIRECTORY)
    if(dir MATCHES "^(build|third_party|cmake|scripts)" OR dir MATCHES "(^|/)tests$")
      continue()
    endif()
    if(parent AND EXISTS ${CMAKE_SOURCE_DIR}/${parent}/CMakeLists.txt)
      continue()
    endif()
    if(ZPT_DEVICE_ONLY AND NOT dir MATCHES "^(device|credential)")
      continue()
    endif()
    if(dir MATCHES "^bench" AND NOT ZPT_BENCH)
      continue()
    endif()
    if(dir MATCHES "^(platform|credential)")
      list(APPEND first ${dir})
    else()
      list(APPEND rest ${dir})
    endif()
  endforeach()
  list(SORT first)
  list(SORT rest)
  foreach(dir IN LISTS first rest)
    add_subdirectory(${dir})
  endforeach()
endfunction()
