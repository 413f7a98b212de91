#!/usr/bin/python3
"""Stands in for the mail submission program. Writes its arguments and the
message it read to $FAKE_SENDMAIL_DIR (NNNN.json, NNNN.eml), then sleeps
$FAKE_SENDMAIL_SLEEP seconds and exits with $FAKE_SENDMAIL_EXIT.
With FAKE_SENDMAIL_NOREAD set it exits without reading its input."""
import json
import os
import sys
import time

out = os.environ["FAKE_SENDMAIL_DIR"]
data = b"" if os.environ.get("FAKE_SENDMAIL_NOREAD") else sys.stdin.buffer.read()
n = len([f for f in os.listdir(out) if f.endswith(".json")]) + 1
base = os.path.join(out, "%04d" % n)
with open(base + ".eml", "wb") as f:
    f.write(data)
with open(base + ".json", "w") as f:
    json.dump({"argv": sys.argv[1:]}, f)
time.sleep(float(os.environ.get("FAKE_SENDMAIL_SLEEP", "0")))
sys.exit(int(os.environ.get("FAKE_SENDMAIL_EXIT", "0")))
