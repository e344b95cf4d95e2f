#pragma once
// libZPTSecure.so: the manager's administrator password, stored as a digest bound to this PC's
// network adapter in "password.ini" of the folder given to InitQlvSecure. Results are 1 (yes,
// done), 0 (no, failed) and 11 (a password length outside 4 to 12 characters). A null text
// counts as an empty one.
extern "C" {
__attribute__((visibility("default"))) int InitQlvSecure(const char *folder);
__attribute__((visibility("default"))) int IsEnablePasswd(void);
__attribute__((visibility("default"))) int EnablePasswd(int on);
__attribute__((visibility("default"))) int IsAdmin(const char *password);
__attribute__((visibility("default"))) int WritePasswd(const char *password, const char *confirmation);
__attribute__((visibility("default"))) int IsLanCard(void);
}
