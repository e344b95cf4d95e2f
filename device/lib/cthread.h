#pragma once
// A worker thread with start and stop handshakes. The state the two threads share lives in a
// block the worker co-owns, so a stop that times out and a record freed afterwards never leave
// the worker reading freed memory. The argument itself stays the caller's to keep alive.

enum CTHREAD_State {
  CTHREAD_NEW,
  CTHREAD_STARTING,
  CTHREAD_RUNNING,
  CTHREAD_STOPPING,
  CTHREAD_STOPPED,
  CTHREAD_FAILED
};

struct CTHREAD_Shared;
using CTHREAD_Fn = int (*)(void*);

struct CTHREAD {
  CTHREAD_Shared* shared;
  int (*deinit)(CTHREAD*);
  int (*start)(CTHREAD*);
  int (*stop)(CTHREAD*);
};

// Stores argument and callbacks (any may be null); state NEW. 0, or -1.
int CTHREAD_Init(CTHREAD* t, void* argument, CTHREAD_Fn init, CTHREAD_Fn loop, CTHREAD_Fn exit);
// Starts the worker and waits up to 3 s for it to run: 0; -1 when no thread could be made;
// -ENOENT when it did not reach RUNNING (its init failed or it was too slow).
int CTHREAD_Start(CTHREAD* t);
// Asks the worker to end and waits up to 3 s: 0, or -1 (timed out, or the start had failed).
int CTHREAD_Stop(CTHREAD* t);
// Stop, then the record lets go of the shared block.
int CTHREAD_Deinit(CTHREAD* t);
int CTHREAD_GetState(const CTHREAD* t);
