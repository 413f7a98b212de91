#!/usr/bin/python3
"""SMTP peers that misbehave on purpose, for the delivery client's deadlines.

  flood         greets with bytes without a line end, as fast as it can
  trickle       greets with bytes without a line end, one byte a second
  endless       a greeting of continuation lines that never ends, five a second
  silent        greets and answers EHLO, then reads but never answers
  stop-reading  answers up to DATA's 354, then reads nothing more
  drip          answers up to DATA's 354, then reads 200 bytes every 0.2 s

Prints READY when it listens, then one line per event (CONNECTED, EHLO,
DATA STARTED, CLIENT CLOSED). Every loop is bounded; ends on SIGTERM."""
import argparse
import signal
import socket
import sys
import threading
import time

import tcp_listener

stop = threading.Event()


def say(text):
    print(text, flush=True)


def send_until_closed(conn, chunks):
    """Sends each chunk (with its pause); notes when the client has gone."""
    try:
        for data, pause in chunks:
            if stop.is_set():
                return
            conn.sendall(data)
            if pause:
                time.sleep(pause)
    except OSError:
        say("CLIENT CLOSED")


def read_line(conn, buf):
    while b"\r\n" not in buf[0]:
        data = conn.recv(4096)
        if not data:
            return None
        buf[0] += data
    line, buf[0] = buf[0].split(b"\r\n", 1)
    return line.decode("latin-1")


def dialogue_to_data(conn):
    """A plain server up to the 354 of DATA; False when the client left."""
    buf = [b""]
    conn.sendall(b"220 hostile peer\r\n")
    while not stop.is_set():
        line = read_line(conn, buf)
        if line is None:
            say("CLIENT CLOSED")
            return False
        verb = line[:4].upper()
        if verb == "EHLO":
            say("EHLO")
            conn.sendall(b"250 hostile\r\n")
        elif verb == "DATA":
            conn.sendall(b"354 go ahead\r\n")
            say("DATA STARTED")
            return True
        elif verb == "QUIT":
            return False
        else:
            conn.sendall(b"250 ok\r\n")
    return False


def serve(conn, mode):
    say("CONNECTED")
    try:
        if mode == "flood":
            send_until_closed(conn, [(b"220-" + b"x" * 65536, 0)] + [(b"x" * 65536, 0)] * 20000)
        elif mode == "trickle":
            send_until_closed(conn, [(b"220 ", 0)] + [(b"x", 1.0)] * 120)
        elif mode == "endless":
            send_until_closed(conn, [(b"220-still greeting\r\n", 0.2)] * 600)
        elif mode == "silent":
            buf = [b""]
            conn.sendall(b"220 hostile peer\r\n")
            line = read_line(conn, buf)
            if line is not None and line[:4].upper() == "EHLO":
                say("EHLO")
                conn.sendall(b"250 hostile\r\n")
            for _ in range(600):
                if stop.is_set() or not conn.recv(4096):
                    say("CLIENT CLOSED")
                    break
        elif mode in ("stop-reading", "drip"):
            if dialogue_to_data(conn):
                for _ in range(600):
                    if stop.wait(0.2):
                        break
                    if mode == "drip" and not conn.recv(200):
                        say("CLIENT CLOSED")
                        break
    except OSError:
        say("CLIENT CLOSED")
    finally:
        conn.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--mode", required=True,
                   choices=["flood", "trickle", "endless", "silent", "stop-reading", "drip"])
    a = p.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    # A small receive window, so that a peer that stops reading fills it soon.
    listener = tcp_listener.listen(a.host, a.port, receive_buffer=4096)
    say("READY")
    tcp_listener.serve(listener, stop, serve, a.mode)

if __name__ == "__main__":
    sys.exit(main())
