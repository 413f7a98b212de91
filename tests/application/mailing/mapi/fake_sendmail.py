#!/usr/bin/python3
"""Stands in for the mail submission program. Writes its arguments and the
message it read to $FAKE_SENDMAIL_DIR (NNNN.json, NNNN.eml), then sleeps
$FAKE_SENDMAIL_SLEEP seconds and exits with $FAKE_SENDMAIL_EXIT.
With FAKE_SENDMAIL_NOREAD set it exits without reading its input.
FAKE_SENDMAIL_STDERR is written to its error output first.
FAKE_SENDMAIL_MODE misbehaves:
  close-stderr  closes its error output before it reads the message
  background    leaves a child that holds its error output for 30 s
  hang          starts a child, then neither reads nor ends
The pid of a child it starts is written to NNNN.child."""
import json
import os
import sys
import time

out = os.environ["FAKE_SENDMAIL_DIR"]
mode = os.environ.get("FAKE_SENDMAIL_MODE", "")
n = len([f for f in os.listdir(out) if f.endswith(".json")]) + 1
base = os.path.join(out, "%04d" % n)
with open(base + ".json", "w") as f:
    json.dump({"argv": sys.argv[1:]}, f)

sys.stderr.write(os.environ.get("FAKE_SENDMAIL_STDERR", ""))
sys.stderr.flush()


def start_child():
    pid = os.fork()
    if pid == 0:
        os.close(0)  # only the error output is held
        time.sleep(30)
        os._exit(0)
    with open(base + ".child", "w") as f:
        f.write(str(pid))


if mode == "close-stderr":
    os.close(2)
elif mode == "background":
    start_child()
elif mode == "hang":
    start_child()
    while True:
        time.sleep(1)

data = b"" if os.environ.get("FAKE_SENDMAIL_NOREAD") else sys.stdin.buffer.read()
with open(base + ".eml", "wb") as f:
    f.write(data)
time.sleep(float(os.environ.get("FAKE_SENDMAIL_SLEEP", "0")))
os._exit(int(os.environ.get("FAKE_SENDMAIL_EXIT", "0")))
