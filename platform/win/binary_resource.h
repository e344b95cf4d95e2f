// Binary resources carried inside a program file (FindResource / LoadResource /
// SizeofResource of a custom type such as "FIRMWARE"). The bytes are put into the program
// at build time by zpt_binary_resources() (platform/win/resources.cmake) and registered
// when the program loads.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace win {

// Called by the generated registration code.
void RegisterBinaryResource(const char* type, int id, const std::uint8_t* begin, const std::uint8_t* end);

// False when the program carries no resource of that type and id. A resource may be empty.
bool FindBinaryResource(const std::string& type, int id, std::span<const std::uint8_t>& out);

// Writes the resource's bytes into path (created or emptied first, then replaced in one step,
// mode 0755 so that a program can be uploaded as it is). 1 written, 0 when the resource is
// missing or the file cannot be written.
int ExtractBinaryResource(const std::string& type, int id, const std::string& path);

}  // namespace win
