#pragma once
// ZPTSendAudio: the talk-back sender. Flat functions over one program-wide record with a table
// of up to 16 devices: each gets a stream session with the talk-back flag, and the microphone
// is sent to it as MP3 (path 0: model K73M and every device not named below) or as voice-kit
// frames (paths 1 to 3: G.726, G.711 A-law, G.711 mu-law for the TUVA and PELON platforms).
// The functions may be called from any thread; SEND_Close also ends a SEND_Connect under way.
#include <cstdint>

extern "C" {

// 2, 0, 0, 4.
void SEND_GetVersion(int* major, int* minor, int* build, int* revision) noexcept;
// Clears the table and sets the record up (a record in use is closed first).
void SEND_Inititalize() noexcept;
// Appends a device; 0, or E_FAIL when 16 are pushed already or the record is not set up.
int SEND_PushServer(const char* address, std::uint16_t port, const char* id, const char* password) noexcept;
// Logs in every pushed device without a session, all within one bound of about 4 s, and starts
// the capture paths the logged-in devices need. A device that is not logged in by then keeps
// trying; when it gets in later it gets its own path. 0 when at least one device takes
// talk-back; -1 not set up, -2 the MP3 path's capture, -3 the G.726 path, -4 the G.711 path,
// -5 no device took talk-back.
int SEND_Connect() noexcept;
// Lets the capture paths send (0), or holds them (SEND_Pause); E_FAIL when not set up.
int SEND_Start() noexcept;
int SEND_Pause() noexcept;
// Ends the threads, the sessions, the captures and the encoders and clears the record;
// E_FAIL when not set up.
int SEND_Close() noexcept;

// For diagnostics and tools: the devices pushed, and device i's path (0..3, -1 before its login
// reply) and login (1 takes talk-back, 0 not logged in yet, -1 refused or failed for good).
int SEND_GetServerCount() noexcept;
int SEND_GetServerState(int index, int* path, int* login) noexcept;

}  // extern "C"
