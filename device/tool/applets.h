#pragma once
// The applets: each takes (argument count, argument vector with argv[0] = its own name). The
// list is applets.def.
namespace mqt {

#define MQT_APPLET(name, function) int function(int argc, char** argv);
#define MQT_APPLET_FD(name, function) int function(int argc, char** argv);
#include "device/tool/applets.def"
#undef MQT_APPLET
#undef MQT_APPLET_FD

}  // namespace mqt
