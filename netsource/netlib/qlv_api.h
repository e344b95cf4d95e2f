#pragma once
// The stream client library's flat functions, as the source filter and the talk-back sender
// call them. Results: 0 success, negative codes for failure (see each function).
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/stream_session.h"

using QLVStreamSession = netlib::StreamSession;

// Null when a text is too long (alias 32+, user 16+, password 16+ characters).
QLVStreamSession* QLV_CreateStreamSession(const char* host, std::uint16_t port, const char* relayAlias,
                                          const char* user, const char* password, std::uint32_t streamFlags);
QLVStreamSession* QLV_CreateStreamSessionEx(const char* host, std::uint16_t port, std::uint8_t channel,
                                            const char* relayAlias, const char* user, const char* password,
                                            std::uint32_t streamFlags);
int QLV_DestroyStreamSession(QLVStreamSession* session);
int QLV_CloseStreamSession(QLVStreamSession* session);
// The result word of one step (netlib/session_result.h); -1 for a null session.
int QLV_StreamSessionStep(QLVStreamSession* session);
int QLV_WaitStreamSocket(QLVStreamSession* session, long seconds, long microseconds);
int QLV_RecvStreamMsg(QLVStreamSession* session);
int QLV_SendLogin(QLVStreamSession* session);
int QLV_SendLogout(QLVStreamSession* session);
int QLV_SendKeepAlive(QLVStreamSession* session);
// -1 null session, -2 no socket, -4 payload over 5100 bytes, -3 no free buffer, -5 send failure.
int QLV_SendControl(QLVStreamSession* session, const char command[4], const void* payload, std::size_t length);
// -1 null session, -2 no socket, -3 upload flag off, -4 over 5084 bytes, -5 send failure,
// 0 queued (or dropped for want of a buffer).
int QLV_SendAudio(QLVStreamSession* session, const void* data, std::size_t length);
int QLV_SendAudioEx(QLVStreamSession* session, const char codec[4], std::uint8_t channels, std::uint8_t bits,
                    std::uint16_t rateCode, const void* data, std::size_t length);

int QLV_ASyncConnectTCPSocket(int* socket, const char* host, std::uint16_t port);
int QLV_IsDottedIPv4(const char* text, std::size_t length);
void QLV_CloseTCPSocket(int socket);

void QLV_InitFastCopy();
void QLV_FastCopy(void* destination, const void* source, std::size_t length);

// Credential block (32 bytes, 14 caller bytes or null for zeros). -1 on a missing or too
// long password.
int QLV_MakeCredentialBlock(const char* password, std::uint8_t block[32], const std::uint8_t caller[14]);
// Writes exactly 64 upper-case hex digits, no terminator.
int QLV_CredentialToHex(const char* password, char hex[64], const std::uint8_t caller[14]);
// Copies the scrambled block and unscrambles the copy; the password is the text at offset 16.
int QLV_CredentialFromHex(const std::uint8_t block[32], std::uint8_t plain[32]);
// Two characters per byte; returns the bytes written (length / 2), 0 when a pointer is
// missing, -1 when the text has an odd length or a character that is not a hex digit.
int QLV_HexToBytes(const char* text, std::uint8_t* bytes, std::size_t textLength);
