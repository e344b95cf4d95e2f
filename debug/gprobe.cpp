// libgProbe.so: the stand-in for the outside debug library. It exports
// udp_printf only (see gprobe.map); the sender itself is zpt_udpprintf.
#include "debug/udp_printf.h"

// Keeps the linker from dropping the archive member that holds udp_printf.
extern "C" int (*const gprobe_keep_udp_printf)(const char*, const char*, ...) = &udp_printf;
