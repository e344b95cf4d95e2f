#pragma once
// The hardware watchdog the upgrader keeps fed, reached through the platform's watchdog seam.
struct CWATCHDOG {
  int (*close)(CWATCHDOG*);
  int (*kick)(CWATCHDOG*);
  int (*disable)(CWATCHDOG*);
  int (*set_timeout)(CWATCHDOG*, int seconds);
  int fd;       // -1 while closed
  int timeout;  // seconds
};

// Fills the slots and opens the node of this build with a 30 s time-out; a node that cannot be
// opened leaves fd at -1 (kicks then do nothing). 0, or -1 when it could not be opened.
int CWATCHDOG_Init(CWATCHDOG* w);
int CWATCHDOG_Close(CWATCHDOG* w);
int CWATCHDOG_Kick(CWATCHDOG* w);
int CWATCHDOG_Disable(CWATCHDOG* w);
int CWATCHDOG_SetTimeout(CWATCHDOG* w, int seconds);
