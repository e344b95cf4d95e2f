/* libTOPQM.so from C: the header compiles as C, the results carry their names and words, and
 * every call without a notify window answers with its code. */
#include <stdio.h>
#include <string.h>

#include "topqm/topqm.h"

static int failures = 0;

static void expectInt(const char* what, int got, int want) {
  if (got == want) return;
  fprintf(stderr, "%s: %d, expected %d\n", what, got, want);
  ++failures;
}

static void expectText(int result, const char* want) {
  const char* got = topqResultText(result);
  if (got && strcmp(got, want) == 0) return;
  fprintf(stderr, "topqResultText(%d): \"%s\", expected \"%s\"\n", result, got ? got : "(null)", want);
  ++failures;
}

int main(void) {
  expectInt("topqSearch without a window", topqSearch(0), TOPQ_ERR_NO_WINDOW);
  expectInt("topqRemoteScan without a window", topqRemoteScan("127.0.0.1", 1), TOPQ_ERR_NO_WINDOW);
  expectInt("topqReleaseNotifyWindow without a window", topqReleaseNotifyWindow(), TOPQ_ERR_NO_WINDOW_SET);
  expectText(TOPQ_OK, "success");
  expectText(TOPQ_ERR_NO_WINDOW_SET, "no notify window to release");
  expectText(TOPQ_ERR_NO_WINDOW, "no notify window is set");
  expectText(TOPQ_ERR_WINDOW_SET, "a notify window is already set");
  expectText(TOPQ_ERR_BAD_HOST, "the remote host cannot be used");
  expectText(TOPQ_ERR_NO_BUFFERS, "no buffer space or memory");
  expectText(48, "address in use");
  expectText(12345, "unknown result");
  expectInt("WM_TOPQ_NOTIFY", (int)WM_TOPQ_NOTIFY, 0x8A77);
  return failures == 0 ? 0 : 1;
}
