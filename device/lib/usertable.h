#pragma once
// The device's service users in "/etc/qlvpasswd": at most five, one line each,
// "name/credential block as 64 hex digits/enabled/right1/right2/right3/". Passwords rest in the
// file only as credential blocks; in memory they are clear text. The file is private (0600).
#include <cstddef>
#include <cstdint>

constexpr int USERTABLE_MAX = 5;
constexpr int USERTABLE_NAME_MAX = 15;
constexpr int USERTABLE_PASSWORD_MAX = 15;

struct USERTABLE_USER {
  char name[USERTABLE_NAME_MAX + 1];
  char password[32];
  uint8_t enabled, right1, right2, right3;
};

struct USERTABLE {
  uint8_t count;
  USERTABLE_USER user[USERTABLE_MAX];
  int (*reload)(USERTABLE*);
  int (*check)(USERTABLE*, const char*, const void*, int);
  int (*add_user)(USERTABLE*, const char*, const char*, int, int, int, int);
  int (*delete_user)(USERTABLE*, const char*);
  int (*change_password)(USERTABLE*, const char*, const char*);
  int (*set_rights)(USERTABLE*, const char*, int, int, int, int);
};

// A user name the table and the password file can hold: 1..15 characters, none of '/', ':' or a
// control character.
bool USERTABLE_ValidName(const char* name);

int USERTABLE_Init(USERTABLE* t);
int USERTABLE_Load(USERTABLE* t);
// -1 missing name or password; -3 no such user; -2 wrong password; -4 not enabled; else the
// rights mask (bit 0 right 1, bit 1 right 2, bit 2 right 3). With is_block the password is a
// 32-byte credential block.
int USERTABLE_Check(USERTABLE* t, const char* name, const void* password, int is_block);
int USERTABLE_AddUser(USERTABLE* t, const char* name, const char* password, int enabled, int r1, int r2, int r3);
int USERTABLE_DeleteUser(USERTABLE* t, const char* name);
int USERTABLE_ChangePassword(USERTABLE* t, const char* name, const char* password);
int USERTABLE_SetRights(USERTABLE* t, const char* name, int enabled, int r1, int r2, int r3);
// 0; -1 when the temporary file cannot be written; -ENOENT when the rename fails.
int USERTABLE_Save(USERTABLE* t);

// Credential block helpers on the shared block of the suite (ids: 14 bytes or null for zeros).
int scramble_passwd(const char* password, char hex_out[65], const unsigned char* ids);
int scramble_passwd_raw(const char* password, unsigned char block_out[32], const unsigned char* ids);
int unscramble_passwd(const unsigned char block[32], unsigned char plain_out[32]);
// Bytes from hex digits of either case: the byte count, or -1 for an odd length or a non-digit.
int hex_to_bytes(const char* text, unsigned char* out, size_t text_length);
// Upper-case hex of n bytes with a terminator (out: 2n + 1).
void bytes_to_hex(const unsigned char* in, size_t n, char* out);
