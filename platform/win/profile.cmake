# libFuzzer targets for the parsers of profile files, the registry file and version notes
# (built only with -DZPT_FUZZ=ON and clang). The parser sources are compiled into each fuzzer so
# that they carry its coverage instrumentation.
set(_zpt_win_dir ${CMAKE_CURRENT_LIST_DIR})
zpt_add_fuzzer(NAME win_profile_fuzz
  SOURCES ${_zpt_win_dir}/fuzz/profile_fuzz.cpp ${_zpt_win_dir}/profile_document.cpp
          ${_zpt_win_dir}/profile_text.cpp ${_zpt_win_dir}/profile_value.cpp)
zpt_add_fuzzer(NAME win_registry_fuzz
  SOURCES ${_zpt_win_dir}/fuzz/registry_fuzz.cpp ${_zpt_win_dir}/registry_tree.cpp
          ${_zpt_win_dir}/profile_text.cpp)
zpt_add_fuzzer(NAME win_version_note_fuzz
  SOURCES ${_zpt_win_dir}/fuzz/version_note_fuzz.cpp ${_zpt_win_dir}/version_info_elf.cpp
          ${_zpt_win_dir}/version_info.cpp ${_zpt_win_dir}/profile_text.cpp)
foreach(_fuzzer win_profile_fuzz win_registry_fuzz win_version_note_fuzz)
  if(TARGET ${_fuzzer})
    zpt_module_includes(${_fuzzer})
  endif()
endforeach()
