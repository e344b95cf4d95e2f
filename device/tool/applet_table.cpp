#include "device/tool/applet_table.h"

#include <cstdio>
#include <cstring>

#include "device/tool/applets.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
#define MQT_APPLETS_HEAD                                                              \
  {"qlv_arp", qlv_arp_main}, {"load_drv", load_drv_main},                            \
      {"get_boot_param", get_boot_param_main}, {"init_upgrade", init_upgrade_main}, \
      {"upgrade", upgrade_main}, {"xupgrade", xupgrade_main}
#define MQT_APPLETS_TAIL                                                                                        \
  {"xbootenv", xbootenv_main}, {"xgpio", xgpio_main}, {"xi2c", xi2c_main}, {"xgpioi2c", xi2c_main},            \
      {"xkill", xkill_main}, {"xtime", xtime_main}, {"test_dio", test_dio_main}, {"test_led", test_led_main},  \
      {"test_rs485", test_rs485_main}, {"test_rs232", test_rs232_main}, {"test_sdcard", test_sdcard_main},     \
      {"test_usb", test_usb_main}, {"test_key", test_key_main}, {"test_rtc", test_rtc_main},                   \
      {"test_send_watchdog", test_send_watchdog_main}, {"test_audio", test_audio_main},                        \
      {"get_cb_cam_info", get_cb_cam_info_main}, { nullptr, nullptr }

const Applet kPlain[] = {MQT_APPLETS_HEAD, MQT_APPLETS_TAIL};
const Applet kFactoryDefault[] = {MQT_APPLETS_HEAD, {"xfactorydefault", xfactorydefault_main}, MQT_APPLETS_TAIL};
}  // namespace

const Applet* appletTable() { return toolTraits().factoryDefaultApplet ? kFactoryDefault : kPlain; }

std::vector<std::string> appletNames() {
  std::vector<std::string> names;
  for (const Applet* a = appletTable(); a->name != nullptr; ++a) names.emplace_back(a->name);
  return names;
}

int toolMain(int argc, char** argv, const char* buildStamp) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) return 0;
  const char* slash = std::strrchr(argv[0], '/');
  if (slash != nullptr) argv[0] = const_cast<char*>(slash + 1);
  for (const Applet* a = appletTable(); a->name != nullptr; ++a) {
    if (std::strcmp(a->name, argv[0]) == 0) {
      a->run(argc, argv);
      std::fflush(stdout);
      return 0;
    }
  }
  std::printf("MQT ver. 1.0.0 (%s) multi-call binary\n", buildStamp);
  std::printf("usage : [function] [arguments]...\n\ncurrently defined functions:\n");
  const char* sep = "";
  for (const Applet* a = appletTable(); a->name != nullptr; ++a) {
    std::printf("%s%s", sep, a->name);
    sep = ", ";
  }
  std::printf("\n");
  return 0;
}

}  // namespace mqt
