#!/usr/bin/python3
# The reference: a raw-socket client that logs in to a device shell and reads /usr/version,
# answering option requests and dropping terminal escapes as plainly as possible. Prints the best time of N runs.
import re
import socket
import sys
import time

host, prompt, n = sys.argv[1], sys.argv[2].encode(), int(sys.argv[3])


def strip(data, sock):
    out, i = bytearray(), 0
    while i < len(data):
        c = data[i]
        if c == 255 and i + 2 < len(data) and data[i + 1] in (251, 252, 253, 254):
            verb, opt = data[i + 1], data[i + 2]
            answer = {253: 252, 251: 253 if opt in (1, 3) else 254}.get(verb)
            if answer:
                sock.sendall(bytes([255, answer, opt]))
            i += 3
        else:
            out.append(c)
            i += 1
    return re.sub(rb"\x1b\[[0-9;?]*[@-~]", b"", bytes(out))


def until(sock, buf, want):
    while not buf.rstrip().endswith(want):
        chunk = sock.recv(4096)
        if not chunk:
            raise SystemExit("closed")
        buf += strip(chunk, sock)
    return b""


best = 1e9
for _ in range(n):
    t = time.perf_counter()
    s = socket.create_connection((host, 23))
    until(s, b"", b"login:")
    s.sendall(b"root\r\n")
    until(s, b"", b"Password:")
    s.sendall(b"wasp\r\n")
    until(s, b"", prompt)
    s.sendall(b"cat /usr/version; echo END''X\r\n")
    buf = b""
    while b"\nENDX" not in buf.replace(b"\r", b""):
        buf += strip(s.recv(4096), s)
    s.close()
    best = min(best, time.perf_counter() - t)
print("seconds=%.4f" % best)
