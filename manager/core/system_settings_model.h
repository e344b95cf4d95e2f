#pragma once
// The system settings dialog's decisions: the password page's Apply against the password
// store, the new save folder's text and checks, and the remote-controller page's port and baud.
#include <array>
#include <cstdint>
#include <string>

#include "manager/core/companion_libraries.h"
#include "manager/core/serial_bridge.h"

namespace mgr {

// A box the page shows (text number, English default) and the field that gets the focus; an
// empty one means there is nothing to say.
struct PageMessage {
  int text = -1;  // -1: no box; 0: a text without a number (only its default)
  std::string defaultText;
  int focusId = 0;
  bool empty() const { return text < 0; }
};

struct PasswordApplyResult {
  int result = 0;  // 1 accepted, 0 the dialog stays
  PageMessage box;
};

// CPasswordPage::Apply: check clear switches the password off; else the password (at most 12
// characters), its confirmation, and the store's WritePasswd. After EnablePasswd the store's own
// flag is read back: a store that could not write its file (a full disk) keeps its old state,
// which is then said and the dialog stays.
PasswordApplyResult ApplyPasswordPage(bool enabled, const std::string& password, const std::string& confirmation,
                                      const SecureFunctions& store);

// A folder text as the dialog normalises it: split at "\", each part trimmed of spaces, empty
// parts dropped (runs of "\", a leading or trailing "\").
std::string NormaliseFolderText(const std::string& text);
// The example line of the dialog ("%s\2005\12\06\_FILENAME_.avi", without the folder when empty).
std::string SaveFolderExample(const std::string& normalised);

struct FolderCheck {
  PageMessage box;          // empty: accepted
  bool selectText = false;  // the edit's text is selected and scrolled into view
  std::string folder;       // the normalised name when accepted
};
// OK's checks of the change-save-folder dialog, in order: empty (after normalising too),
// 260 characters or more, characters a file name cannot hold, a part that begins or ends with a
// dot ("." and ".." among them).
FolderCheck CheckNewSaveFolder(const std::string& text);

// The remote-controller page. Baud rates by table (4800 ... 56000): the index of a typed rate,
// -1 for any other text.
constexpr std::array<std::uint32_t, 6> kBaudRates = {4800, 9600, 14400, 19200, 38400, 56000};
int BaudIndexOf(const std::string& typed);
// The byte sizes {5, 6, 7, 8} by index.
constexpr std::array<std::uint8_t, 4> kByteSizes = {5, 6, 7, 8};
// The port combo's selection for the saved "Serail Port" index: 0..8 for COM1..COM9, -1 (none)
// for anything else (9 and 10 load as valid indexes but name no listed port).
int SerialPortSelection(int savedIndex);

// The main window's own serial settings: the port and baud the page stored last, and the line's
// byte size (index into kByteSizes), parity and stop bits.
struct SerialChoice {
  int portIndex = 0;      // 0..8: COM1..COM9
  int baudIndex = 1;      // 9600
  int byteSizeIndex = 3;  // 8 bits
  std::uint8_t parity = 0;
  std::uint8_t stopBits = 0;
};

// The settings record CSerialPort::Open takes (serial_bridge.h).
SerialPortSettings SettingsOf(const SerialChoice& choice);

}  // namespace mgr
