# A shared library the module-path tests load, built next to the tests.
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  add_library(win_probe_module SHARED ${CMAKE_CURRENT_SOURCE_DIR}/tests/modules/probe_module.cpp)
  target_link_libraries(win_probe_module PRIVATE zpt_win)
  set_target_properties(win_probe_module PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  zpt_warnings(win_probe_module)
endif()
