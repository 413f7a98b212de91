#!/usr/bin/python3
"""Composes the messages of bench_compose with Python's email package.

usage: /usr/bin/python3 compose_python.py [--seconds S]
Prints one "key=value" line per case, in the same form as bench_compose.
"""
import argparse
import email.policy
import random
import time
from email.message import EmailMessage


def body():
    line = "Dear reader, this is line text of a newsletter with a few words: Grüße, €. \r\n"
    text = ""
    while len(text.encode()) < 20 * 1024:
        text += line
    return text.encode()[:20 * 1024].decode("utf-8", "ignore")


def compose(text, html, files):
    msg = EmailMessage(policy=email.policy.SMTP)
    msg["From"] = "Pellumo Bench <bench@example.org>"
    msg["To"] = "Recipient <rcpt@example.net>"
    msg["Subject"] = "Monthly news – Grüße"
    msg.set_content(text, charset="utf-8", cte="base64")
    msg.add_alternative(html, subtype="html", charset="utf-8", cte="base64")
    for name, data in files:
        msg.add_attachment(data, maintype="application", subtype="octet-stream", filename=name)
    return msg.as_bytes()


def time_per_run(seconds, work):
    work()
    runs = 0
    start = time.perf_counter()
    while True:
        work()
        runs += 1
        elapsed = time.perf_counter() - start
        if elapsed >= seconds and runs >= 3:
            return elapsed / runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=1.0)
    args = parser.parse_args()
    text = body()
    html = "<html><body><pre>" + text + "</pre></body></html>"
    rng = random.Random(1)
    for count, size in ((0, 0), (1, 100 * 1024), (10, 100 * 1024), (1, 5 << 20), (10, 5 << 20)):
        files = [("file%d.bin" % i, rng.randbytes(size)) for i in range(count)]
        raw = len(text.encode()) + len(html.encode()) + count * size
        out = compose(text, html, files)
        t = time_per_run(args.seconds, lambda: compose(text, html, files))
        print("case=%dx%d messages_per_s=%.3f out_mb_per_s=%.1f in_mb_per_s=%.1f message_bytes=%d"
              % (count, size, 1 / t, len(out) / t / 1e6, raw / t / 1e6, len(out)), flush=True)


if __name__ == "__main__":
    main()
