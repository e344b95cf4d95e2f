#pragma once
// What differs between the tool's builds, in one table: device nodes, the partitions, the clock
// setting and which applets do real work. The logic is one source; it asks toolTraits().
namespace mqt {

// KirvanFactoryDefault: the newer KIRVAN build that the management tool carries for its
// factory default (the KIRVAN build with `xfactorydefault` after `xupgrade`).
enum class ToolBuild { Kirvan, Tuva, TuvaFactoryDefault, KirvanFactoryDefault };

struct ToolTraits {
  ToolBuild build;
  const char* platformName;  // "KIRVAN" or "TUVA"
  bool tuva;
  bool factoryDefaultApplet;  // `xfactorydefault` in the table
  const char* registerDevice;
  const char* i2cDevice;
  const char* watchdogDevice;  // the upgrader's hardware watchdog
  int watchdogUnitSeconds;     // the driver counts its time-out in these units
  const char* mtd[4];          // flash partitions 0..3
  const char* etcBlockDevice;  // what /etc is mounted from
  bool liveBoardTests;         // test_dio, test_led, test_key, test_rtc, test_audio do work
  bool serialPinSetup;         // the serial tests set the port pins first
  bool usbPowerSetup;          // test_usb switches the port's power on first
};

// The traits of this executable's build (chosen once by its entry point).
const ToolTraits& toolTraits();
void selectToolBuild(ToolBuild build);
const ToolTraits& traitsOf(ToolBuild build);

}  // namespace mqt
