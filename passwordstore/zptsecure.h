#ifndef PASSWORDSTORE_ZPTSECURE_H
#define PASSWORDSTORE_ZPTSECURE_H
/* libZPTSecure.so: the manager's administrator password, stored as a digest bound to this PC's
 * network adapter in "password.ini" of the folder given to InitQlvSecure. A null text counts as
 * an empty one. A C header: C and C++ hosts include it alike. */

#ifndef ZPT_EXPORT
#define ZPT_EXPORT __attribute__((visibility("default")))
#endif
#ifndef ZPT_NOEXCEPT
#ifdef __cplusplus
#define ZPT_NOEXCEPT noexcept
#else
#define ZPT_NOEXCEPT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Results of every call. */
enum ZptSecureResult {
  ZPTSECURE_NO = 0,         /* no, or failed */
  ZPTSECURE_YES = 1,        /* yes, or done */
  ZPTSECURE_BAD_LENGTH = 11 /* a password length outside 4 to 12 characters */
};

ZPT_EXPORT int InitQlvSecure(const char* folder) ZPT_NOEXCEPT;
ZPT_EXPORT int IsEnablePasswd(void) ZPT_NOEXCEPT;
ZPT_EXPORT int EnablePasswd(int on) ZPT_NOEXCEPT;
ZPT_EXPORT int IsAdmin(const char* password) ZPT_NOEXCEPT;
ZPT_EXPORT int WritePasswd(const char* password, const char* confirmation) ZPT_NOEXCEPT;
ZPT_EXPORT int IsLanCard(void) ZPT_NOEXCEPT;

/* A result in words (English, never null). In the header: the library's exports stay its six. */
static inline const char* ZptSecureResultText(int result) {
  switch (result) {
    case ZPTSECURE_NO: return "no, or failed";
    case ZPTSECURE_YES: return "yes, or done";
    case ZPTSECURE_BAD_LENGTH: return "a password must have 4 to 12 characters";
    default: return "unknown result";
  }
}

#ifdef __cplusplus
}
#endif

#endif /* PASSWORDSTORE_ZPTSECURE_H */
