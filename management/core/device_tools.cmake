# mqt_device_tool_resources(<target>): the device programs as "FIRMWARE" resources 138..143.
# MQT_DEVICE_TOOLS picks them: BED (default) the host builds of the device tool that the device
# bed runs, ARM the cross builds found in MQT_ARM_TOOL_DIR (mqttool-kirvan, mqttool-tuva,
# mqttool-tuva-fd, mqttool-kirvan-fd; the TUVA ones are EABI builds: the old ABI has no
# compiler here). The device FTP server is not part of this system: its resources are empty.
set(MQT_DEVICE_TOOLS BED CACHE STRING "Device programs carried by the management tool: BED or ARM")
set(MQT_ARM_TOOL_DIR "" CACHE PATH "Folder of the ARM device tool builds (MQT_DEVICE_TOOLS=ARM)")
function(mqt_device_tool_resources target)
  set(empty ${CMAKE_BINARY_DIR}/management_resources/empty_ftp_server)
  file(WRITE ${empty} "")
  if(MQT_DEVICE_TOOLS STREQUAL "ARM")
    set(dir ${MQT_ARM_TOOL_DIR})
    set(deps "")
  else()
    set(dir ${ZPT_PROGRAM_DIR})
    set(deps mqttool-kirvan mqttool-tuva mqttool-tuva-fd mqttool-kirvan-fd)
  endif()
  zpt_binary_resources(${target} TYPE FIRMWARE ENTRIES
    138 ${empty} 139 ${dir}/mqttool-kirvan 140 ${empty} 141 ${dir}/mqttool-tuva
    142 ${dir}/mqttool-tuva-fd 143 ${dir}/mqttool-kirvan-fd
    DEPENDS ${deps})
endfunction()
