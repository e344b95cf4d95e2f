// xgpio, xi2c / xgpioi2c: one GPIO pin or one I2C register from the shell.
#include <cstdio>
#include <cstdlib>

#include "device/lib/gpio.h"
#include "device/tool/applets.h"

namespace mqt {

int xgpio_main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::printf("Usage : \n");
    std::printf("    GET : %s  group_no  bit_no \n", argv[0]);
    std::printf("    SET : %s  group_no  bit_no  0/1 \n", argv[0]);
    std::exit(0);
  }
  int group = std::atoi(argv[1]), bit = std::atoi(argv[2]);
  int fd = open_gpio();
  if (fd < 0) return -1;
  if (argc == 3) {
    int v = get_gpio(fd, group, bit);
    if (v < 0) std::printf("Error : get '%d'\n", v);
    else std::printf("%d \n", v != 0 ? 1 : 0);
  } else {
    set_gpio(fd, group, bit, std::atoi(argv[3]));
  }
  close_gpio(fd);
  return 0;
}

int xi2c_main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::printf("Usage : \n");
    std::printf("    GET : %s  device_addr  reg_addr \n", argv[0]);
    std::printf("    SET : %s  device_addr  reg_addr  reg_value \n", argv[0]);
    std::exit(0);
  }
  int device = static_cast<int>(std::strtol(argv[1], nullptr, 0));
  int reg = static_cast<int>(std::strtol(argv[2], nullptr, 0));
  int fd = open_gpioi2c();
  if (fd < 0) return -1;
  if (argc == 3) std::printf("0x%02X\n", read_gpioi2c(fd, device, reg) & 0xFF);
  else write_gpioi2c(fd, device, reg, static_cast<int>(std::strtol(argv[3], nullptr, 0)));
  close_gpioi2c(fd);
  return 0;
}

}  // namespace mqt
