#include "device_tools.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "win/binary_resource.h"

namespace mqt {

bool WriteDeviceTools(int projectCode, bool forUpdate, DeviceToolFiles& out, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    DeleteDeviceTools(out);
    return false;
  };
  if (projectCode != 0 && projectCode != 1) return fail("no device type is chosen");
  const bool tuva = projectCode == 0;
  // The program folder may be shared by several instances (and read-only): each writes into a
  // folder of its own.
  std::string tmpl = (std::filesystem::temp_directory_path() / "mqt-tools-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return fail("no folder for the device programs");
  out.folder = tmpl;
  struct Item {
    int id;
    const char* name;
    std::string* path;
  };
  Item items[] = {{tuva ? 140 : 138, "ucftpd", &out.server},
                  {tuva ? 141 : 139, "xupgrade", &out.upgrade},
                  {tuva ? 142 : 143, "xfactorydefault", &out.factory}};
  for (Item& item : items) {
    if (!forUpdate && std::string(item.name) != "xfactorydefault") continue;
    const std::string path = out.folder + "/" + item.name;
    if (win::ExtractBinaryResource("FIRMWARE", item.id, path) != 1)
      return fail(std::string("the program carries no ") + item.name + " for this device type (resource " +
                  std::to_string(item.id) + ")");
    *item.path = path;
  }
  return true;
}

void DeleteDeviceTools(DeviceToolFiles& files) {
  if (!files.folder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(files.folder, ec);
  }
  files = DeviceToolFiles{};
}

}  // namespace mqt
