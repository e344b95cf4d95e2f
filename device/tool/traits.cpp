#include "device/tool/traits.h"

namespace mqt {

namespace {
const ToolTraits kTable[] = {
    {ToolBuild::Kirvan,
     "KIRVAN",
     false,
     false,
     "/dev/hi3516_reg",
     "/dev/gpioi2c",
     "/dev/watchdog",
     2,
     {"/dev/mtd0", "/dev/mtd1", "/dev/mtd2", "/dev/mtd3"},
     "/dev/mtdblock3",
     true,
     true,
     true},
    {ToolBuild::Tuva,
     "TUVA",
     true,
     false,
     "/dev/misc/hi3512_reg",
     "/dev/misc/misc_gpio",
     "/dev/misc/watchdog",
     1,
     {"/dev/mtd/0", "/dev/mtd/1", "/dev/mtd/2", "/dev/mtd/3"},
     "/dev/mtdblock/3",
     false,
     false,
     false},
    {ToolBuild::TuvaFactoryDefault,
     "TUVA",
     true,
     true,
     "/dev/misc/hi3512_reg",
     "/dev/misc/misc_gpio",
     "/dev/misc/watchdog",
     1,
     {"/dev/mtd/0", "/dev/mtd/1", "/dev/mtd/2", "/dev/mtd/3"},
     "/dev/mtdblock/3",
     false,
     false,
     false},
    {ToolBuild::KirvanFactoryDefault,
     "KIRVAN",
     false,
     true,
     "/dev/hi3516_reg",
     "/dev/gpioi2c",
     "/dev/watchdog",
     2,
     {"/dev/mtd0", "/dev/mtd1", "/dev/mtd2", "/dev/mtd3"},
     "/dev/mtdblock3",
     true,
     true,
     true},
};
ToolBuild selected = ToolBuild::Kirvan;
}  // namespace

const ToolTraits& traitsOf(ToolBuild build) { return kTable[static_cast<int>(build)]; }
const ToolTraits& toolTraits() { return traitsOf(selected); }
void selectToolBuild(ToolBuild build) { selected = build; }

}  // namespace mqt
