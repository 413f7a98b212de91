#!/usr/bin/python3
"""A DNS server whose UDP replies are always cut short (TC set, no answers),
so that a resolver has to ask again over TCP, where it behaves as told:

  refuse     nothing listens on TCP
  close      accepts, reads the query, closes without a reply
  silent     accepts, reads the query, never answers
  wrong-id   answers with another query's identifier
  truncated  answers over TCP with TC set again
  answer     answers with the whole MX set (MX 10 mx1.<name> ... MX 40 mx4.<name>)

Prints READY when it listens; ends on SIGTERM."""
import argparse
import signal
import socket
import struct
import sys
import threading

import tcp_listener

stop = threading.Event()


def question_end(query):
    pos = 12
    while query[pos] != 0:
        pos += 1 + query[pos]
    return pos + 5  # the zero byte, QTYPE, QCLASS


def labels(name):
    out = b""
    for part in name.split("."):
        out += bytes([len(part)]) + part.encode()
    return out + b"\0"


def reply(query, tc, answers=(), qid=None):
    qid = struct.unpack(">H", query[:2])[0] if qid is None else qid
    flags = 0x8180 | (0x0200 if tc else 0)
    head = struct.pack(">HHHHHH", qid, flags, 1, len(answers), 0, 0)
    body = query[12:question_end(query)]
    for pref, host in answers:
        data = struct.pack(">H", pref) + labels(host)
        body += b"\xc0\x0c" + struct.pack(">HHIH", 15, 1, 60, len(data)) + data
    return head + body


def qname(query):
    pos, parts = 12, []
    while query[pos] != 0:
        parts.append(query[pos + 1:pos + 1 + query[pos]].decode())
        pos += 1 + query[pos]
    return ".".join(parts)


def serve_udp(sock):
    sock.settimeout(0.2)
    while not stop.is_set():
        try:
            query, peer = sock.recvfrom(4096)
        except socket.timeout:
            continue
        sock.sendto(reply(query, True), peer)


def read_exactly(conn, n):
    data = b""
    while len(data) < n:
        more = conn.recv(n - len(data))
        if not more:
            return None
        data += more
    return data


def serve_tcp(conn, mode):
    try:
        conn.settimeout(30)
        size = read_exactly(conn, 2)
        query = size and read_exactly(conn, struct.unpack(">H", size)[0])
        if not query or mode == "close":
            return
        if mode == "silent":
            stop.wait(30)
            return
        name = qname(query)
        if mode == "wrong-id":
            out = reply(query, False, qid=(struct.unpack(">H", query[:2])[0] + 1) & 0xFFFF)
        elif mode == "truncated":
            out = reply(query, True)
        else:
            out = reply(query, False, [(10 * i, "mx%d.%s" % (i, name)) for i in range(1, 5)])
        conn.sendall(struct.pack(">H", len(out)) + out)
    except OSError:
        pass
    finally:
        conn.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--tcp", required=True,
                   choices=["refuse", "close", "silent", "wrong-id", "truncated", "answer"])
    a = p.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind((a.host, a.port))
    threading.Thread(target=serve_udp, args=(udp,), daemon=True).start()
    if a.tcp == "refuse":
        print("READY", flush=True)
        stop.wait(600)
        return
    listener = tcp_listener.listen(a.host, a.port)
    print("READY", flush=True)
    tcp_listener.serve(listener, stop, serve_tcp, a.tcp)


if __name__ == "__main__":
    sys.exit(main())
