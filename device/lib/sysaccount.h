#pragma once
// Shell accounts in "/etc/passwd" with crypt() hashes: setting a password, and checking one that
// arrives as clear text or as a credential block.
#include <cstddef>

// The first account whose user and group ids are both 0: 0 with its name, or -1.
int get_root_name(char* name, size_t size);
// A two-character salt.
void make_salt(char salt[3]);
// Rewrites "/etc/passwd" through "/etc/npasswd" with a new hash for the user (added when absent):
// 0, or -1 when the name is not a valid account name, no hash could be made or nothing was
// written.
int update_passwd(const char* user, const char* password);
// update_passwd for a password of at most 142 characters: 0, or -1.
int set_passwd(const char* user, const char* password);
// 1 when the password hashes to the account's hash; 0 otherwise (no account, no hash, a failed
// hash).
int check_passwd(const char* user, const char* password);
// check_passwd with the password taken from a 32-byte credential block.
int confirm_user(const char* user, const unsigned char block[32]);
