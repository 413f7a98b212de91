#!/usr/bin/python3
"""An aiosmtpd server for the delivery tests: optional AUTH LOGIN, STARTTLS,
SIZE limit, scripted RCPT refusals and a delay before each message. Every
accepted message is written to the output folder as NNNN.eml (the bytes
received) with NNNN.json (envelope).
Prints READY when it listens; ends on SIGTERM."""
import argparse
import asyncio
import json
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Handler:
    def __init__(self, out, refuse, delay):
        self.out = out
        self.refuse = set(refuse)
        self.delay = delay
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return "550 5.1.1 no such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.delay:
            await asyncio.sleep(self.delay)
        with self.lock:
            self.count += 1
            n = self.count
        base = os.path.join(self.out, "%04d" % n)
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "tls": session.ssl is not None,
                       "auth": session.authenticated,
                       "options": envelope.mail_options}, f)
        os.rename(base + ".eml.part", base + ".eml")
        return "250 2.0.0 queued as %d" % n


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--auth", help="user:password")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--size", type=int, default=33554432)
    p.add_argument("--refuse", action="append", default=[])
    p.add_argument("--delay-ms", type=int, default=0, help="wait before taking each message")
    a = p.parse_args()

    kwargs = {"data_size_limit": a.size, "server_hostname": "peer.test"}
    if a.cert:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.cert, a.key)
        kwargs["tls_context"] = ctx
    if a.auth:
        user, password = a.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword)
                  and auth_data.login == user.encode() and auth_data.password == password.encode())
            return AuthResult(success=ok)

        kwargs["authenticator"] = authenticator
        kwargs["auth_require_tls"] = bool(a.cert)
    else:
        kwargs["auth_require_tls"] = False

    controller = Controller(Handler(a.out, a.refuse, a.delay_ms / 1000.0), hostname=a.host, port=a.port, **kwargs)
    controller.start()
    print("READY", flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
