# libFuzzer targets of the layer's parsers (only with -DZPT_FUZZ=ON and clang).
# The parser's source is compiled into the target so that it is instrumented.
zpt_add_fuzzer(NAME win_mount_info_fuzz
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/mount_info_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/mount_info.cpp)
if(TARGET win_mount_info_fuzz)
  zpt_module_includes(win_mount_info_fuzz)
endif()
