#pragma once
// The applets: each takes (argument count, argument vector with argv[0] = its own name).
namespace mqt {

int qlv_arp_main(int argc, char** argv);
int load_drv_main(int argc, char** argv);
int get_boot_param_main(int argc, char** argv);
int init_upgrade_main(int argc, char** argv);
int upgrade_main(int argc, char** argv);
int xupgrade_main(int argc, char** argv);
int xfactorydefault_main(int argc, char** argv);
int xbootenv_main(int argc, char** argv);
int xgpio_main(int argc, char** argv);
int xi2c_main(int argc, char** argv);
int xkill_main(int argc, char** argv);
int xtime_main(int argc, char** argv);
int test_dio_main(int argc, char** argv);
int test_led_main(int argc, char** argv);
int test_rs485_main(int argc, char** argv);
int test_rs232_main(int argc, char** argv);
int test_sdcard_main(int argc, char** argv);
int test_usb_main(int argc, char** argv);
int test_key_main(int argc, char** argv);
int test_rtc_main(int argc, char** argv);
int test_send_watchdog_main(int argc, char** argv);
int test_audio_main(int argc, char** argv);
int get_cb_cam_info_main(int argc, char** argv);

}  // namespace mqt
