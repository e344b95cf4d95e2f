#pragma once
// The installer: checks the whole package, stops what holds /etc, writes the three images
// (erase, write, compare; three attempts each), remounts /etc and puts the device's settings back.
namespace mqt {

enum : int { FLASH_CHECK_MARKER = 1, FLASH_VERBOSE = 2, FLASH_FACTORY_DEFAULT = 4 };
// Results: 0 every image written and confirmed; -1 the package was refused (nothing on the
// device touched) or /etc could not be unmounted; -2 an image still failed after three attempts.
enum : int { FLASH_OK = 0, FLASH_REFUSED = -1, FLASH_FAILED = -2 };

int CFlash_QLVWrite(const char* package, const char* device1, const char* device2, const char* device3, int flags);

// The NAND variant (TUVA builds; no applet calls it).
int CFlash_QLVNandWrite(const char* package, const char* device1, const char* device2, const char* device3);
int CFlash_Nand_Erase(const char* device);
int CFlash_Nand_Write(const char* package, const char* device, long long offset, long long length, char mode);

}  // namespace mqt
