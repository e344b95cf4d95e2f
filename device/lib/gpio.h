#pragma once
// GPIO pins and pin multiplexing through the SoC register driver, and chip registers over the
// bit-banged I2C driver. Both drivers are reached through the platform's driver-node seam.
#include <cstdint>

// Register driver requests: {u32 physical address; u32 value}.
struct GPIO_RegRequest {
  uint32_t address;
  uint32_t value;
};
enum : unsigned long { GPIO_REG_SET = 1, GPIO_REG_CLEAR = 2, GPIO_REG_READ = 3 };
enum : unsigned long { GPIOI2C_READ = 1, GPIOI2C_WRITE = 3 };
constexpr int GPIO_GROUPS = 10;
extern const uint32_t GPIO_GROUP_BASE[GPIO_GROUPS];  // group 1..10

const char* gpio_device_path();
const char* gpioi2c_device_path();

int open_gpio();
int close_gpio(int fd);
// Drives a pin of group 1..10, bit 0..7, as an output: 0, or -1 (bad handle or bit; a group
// outside 1..10 changes nothing).
int set_gpio(int fd, int group, int bit, int value);
// Reads a pin as an input: the masked value read (non-zero when high), or -1.
int get_gpio(int fd, int group, int bit);
// Puts a pin into its GPIO function where the board needs it: 0, or -1.
int mux_gpio(int fd, int group, int bit);

int open_gpioi2c();
int close_gpioi2c(int fd);
// The register's byte, or -1 (bad handle, a device, register or value beyond 8 bits, or no answer).
int read_gpioi2c(int fd, int device, int reg);
int write_gpioi2c(int fd, int device, int reg, int value);
