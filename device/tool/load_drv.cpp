// load_drv: loads the board's kernel modules (and sets the pins) for the configured camera model.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "device/lib/cmodel.h"
#include "device/lib/cutil_conf.h"
#include "device/platform/command_runner.h"
#include "device/tool/applets.h"

namespace mqt {

namespace {
const char* const kDir = "/dvs/extdrv";

bool is(const char* model, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (std::strcmp(model, n) == 0) return true;
  return false;
}

// The models behind the classes of the driver table.
const char* const kFourChannelUsb = "QS4000A";
}  // namespace

std::vector<std::string> driverCommands(const char* model) {
  std::vector<std::string> c;
  auto mod = [&](const char* ko) { c.push_back(std::string("/sbin/insmod ") + kDir + "/" + ko); };
  auto reg = [&](const char* op, const char* addr, const char* bits) {
    c.push_back(std::string("/bin/reg ") + op + " " + addr + " " + bits);
  };
  if (CMODEL_GetPlatform(model) == 0) {
    c.push_back("/sbin/insmod /dvs/Hi3512reg.ko");
    if (CMODEL_GetChannelCount(model) == 4) {
      mod("tw_2864.ko");
      mod("ise_2010.ko");
      if (std::strcmp(model, kFourChannelUsb) == 0) mod("hiusb.ko");
      return c;
    }
    if (is(model, {"QZ8110"})) {  // class A
      mod("tw_9910.ko");
    } else if (is(model, {"QC1000"})) {  // class B
      for (const char* m : {"tw_9910.ko", "tlv_320.ko", "ise_2010.ko", "hiusb.ko"}) mod(m);
    } else if (is(model, {"QC2100", "QC2110"})) {  // class C
      mod("tlv_320.ko");
      mod("ov_2643.ko");
    } else if (is(model, {"QD6100"})) {                      // class D
    } else if (is(model, {"QC3100", "QC3110", "QB7100"})) {  // class E
      mod("tw_9910.ko");
      mod("tlv_320.ko");
      if (std::strcmp(model, "QC3100") == 0) {
        reg("-c", "0x101E0020", "0x00100000");
        reg("-s", "0x101E5400", "0x00000002");
        reg("-c", "0x101E5008", "0x00000002");
      }
    } else {
      for (const char* m : {"tw_9910.ko", "tlv_320.ko", "ise_2010.ko"}) mod(m);
    }
    if (is(model, {"QC2100", "QC3110"})) mod("ds_1339.ko");
    return c;
  }
  reg("-c", "0x20110094", "0x00000001");
  reg("-c", "0x20110270", "0x00000004");
  mod("ds_1339.ko");
  if (is(model, {"QC5200"})) {  // class J1
    mod("tw_2864.ko");
  } else if (is(model, {"QC5300"})) {  // class J2
    reg("-s", "0x200F009C", "0x01");
    reg("-s", "0x20150400", "0x04");
    reg("-c", "0x20150010", "0x04");
    reg("-s", "0x200F00A0", "0x01");
    reg("-s", "0x20150400", "0x08");
    reg("-c", "0x20150020", "0x08");
    reg("-c", "0x200F00A4", "0x01");
    reg("-s", "0x20150400", "0x10");
    reg("-c", "0x20150040", "0x10");
    mod("gv_7601.ko");
    mod("tlv_320.ko");
  } else {
    mod("tlv_320.ko");
  }
  return c;
}

int load_drv_main(int, char**) {
  char model[64];
  std::snprintf(model, sizeof model, "%s", CMODEL_DEFAULT_NAME);
  CUTIL_GetConfValue("/etc/cam_model.conf", "cam_model", model, sizeof model);
  for (const std::string& line : driverCommands(model)) devplat::commandRunner().run(line);
  return 0;
}

}  // namespace mqt
