#!/usr/bin/python3
# The device bed's FTP server, installed as "/bin/ucftpd" in each device root: pyftpdlib under
# Debian's python3, one user with the device's administrator login, files stored with a fixed
# mode (0755 as the devices' server leaves them, or what --mode says).
import argparse
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("--user", default="root")
p.add_argument("--password", default="wasp")
p.add_argument("--mode", default="0755")
p.add_argument("--port", type=int, default=21)
a = p.parse_args()
mode = int(a.mode, 8)


class Handler(FTPHandler):
    def on_file_received(self, path):
        os.chmod(path, mode)


auth = DummyAuthorizer()
auth.add_user(a.user, a.password, "/", perm="elradfmwMT")
Handler.authorizer = auth
Handler.auth_failed_timeout = 0.2
server = FTPServer(("0.0.0.0", a.port), Handler)
server.serve_forever(timeout=0.5)
