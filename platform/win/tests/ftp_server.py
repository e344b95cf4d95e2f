#!/usr/bin/python3
# FTP server of the upload tests (pyftpdlib, Debian's python3). Writes its port to a file,
# logs every command it gets, and misbehaves on request.
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("--root", required=True)
p.add_argument("--port-file", required=True)
p.add_argument("--log", required=True)
p.add_argument("--user", default="root")
p.add_argument("--password", default="wasp")
p.add_argument("--cut-after", type=int, default=0, help="keep only N bytes of each upload, reply 226")
p.add_argument("--slow", type=int, default=0, help="accept N bytes a second")
a = p.parse_args()

log = open(a.log, "a", buffering=1)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        log.write(line.split(" ")[0] + (" " + arg if cmd not in ("PASS",) and arg else "") + "\n")
        return super().pre_process_command(line, cmd, arg)

    def on_file_received(self, path):
        # A server that says 226 for a store it did not finish (a full disk it ignores).
        if a.cut_after:
            os.truncate(path, a.cut_after)


auth = DummyAuthorizer()
auth.add_user(a.user, a.password, a.root, perm="elradfmwMT")
Handler.authorizer = auth
Handler.auth_failed_timeout = 0.1
if a.slow:
    ThrottledDTPHandler.read_limit = a.slow
    Handler.dtp_handler = ThrottledDTPHandler
server = FTPServer(("127.0.0.1", 0), Handler)
with open(a.port_file + ".tmp", "w") as f:
    f.write(str(server.address[1]))
os.rename(a.port_file + ".tmp", a.port_file)
server.serve_forever(timeout=0.2)
