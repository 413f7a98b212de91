#!/usr/bin/python3
"""The plain way to send a mailing from Python: smtplib, one connection per
message, CONCURRENCY threads each going through its share in a loop.

usage: smtplib_loop.py HOST PORT MESSAGES SIZE CONCURRENCY
"""
import smtplib
import sys
import threading

host, port, count, size, concurrency = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])

header = (b"From: Bench <bench@a.test>\r\nTo: r@b.test\r\nSubject: Run bench\r\n"
          b"MIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n")
line = b"The quick brown fox jumps over the lazy dog, line by line.\r\n"
body = (line * (size // len(line) + 1))[: max(0, size - len(header))]
message = header + body
failures = []


def work(n):
    for _ in range(n):
        try:
            with smtplib.SMTP(host, port) as smtp:
                smtp.sendmail("bench@a.test", ["r@b.test"], message)
        except (smtplib.SMTPException, OSError) as e:
            failures.append(str(e))


shares = [count // concurrency + (1 if i < count % concurrency else 0) for i in range(concurrency)]
threads = [threading.Thread(target=work, args=(n,)) for n in shares if n]
for t in threads:
    t.start()
for t in threads:
    t.join()
print("sent %d failed %d" % (count - len(failures), len(failures)))
sys.exit(1 if failures else 0)
