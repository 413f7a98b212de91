#!/usr/bin/python3
"""A report endpoint on 127.0.0.1 for the error report tests.

usage: report_responder.py PORT MODE
  MODE ok      answers 200
       fail    answers 500
       silent  reads the request and never answers

Prints "listening" once bound, then one JSON line per request: the method,
path, headers (lower-case names), the raw body and its form fields as
Python's own parser reads them.
"""
import http.server
import json
import sys
import time
import urllib.parse

PORT = int(sys.argv[1])
MODE = sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        try:
            fields = urllib.parse.parse_qs(body.decode("ascii"), keep_blank_values=True, strict_parsing=True)
        except (UnicodeDecodeError, ValueError) as e:
            fields = {"__error__": [str(e)]}
        record = {
            "method": self.command,
            "path": self.path,
            "headers": {k.lower(): v for k, v in self.headers.items()},
            "body": body.decode("latin-1"),
            "fields": fields,
        }
        print(json.dumps(record), flush=True)
        if MODE == "silent":
            time.sleep(20)
            return
        answer = b"thank you" if MODE == "ok" else b"broken"
        self.send_response(200 if MODE == "ok" else 500)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", PORT), Handler)
print("listening", flush=True)
server.serve_forever()
