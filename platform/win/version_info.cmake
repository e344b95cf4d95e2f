# Makes zpt_version_info() available to every module (platform modules are added first) and
# gives the version-information tests a sample deliverable to read.
include(${CMAKE_SOURCE_DIR}/cmake/version_info.cmake)

function(_zpt_win_version_sample)
  if(TARGET win_child_version_sample)
    zpt_version_info(win_child_version_sample
      DESCRIPTION "Version sample = test; \"quoted\" \\ back"
      ORIGINAL_NAME "VersionSample.exe"
      FILE_VERSION 4.1.2.3
      PRODUCT_VERSION 4.1
      COMPANY "ZPT Test Company"
      COPYRIGHT "Copyright (C) ZPT")
  endif()
  if(TARGET win_tests)
    zpt_version_info(win_tests DESCRIPTION "Platform layer tests" ORIGINAL_NAME "win_tests")
  endif()
endfunction()
# The sample is built by tests/, which is added after this file is read.
cmake_language(DEFER CALL _zpt_win_version_sample)
