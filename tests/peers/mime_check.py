#!/usr/bin/python3
"""Parses one Internet message with Python's email package and reports it.

usage: /usr/bin/python3 mime_check.py [--payload hex|base64|none] [--format json|lines] [FILE|-]

Reads FILE (or standard input when FILE is "-" or missing), parses it with
email.message_from_bytes(data, policy=email.policy.default) and prints:
  defects         every defect the parser attached to a part: "PATH: Name: text"
  header_defects  defects of single headers: {"part", "header", "defect"}
  tree            the content-type tree, e.g.
                  "multipart/mixed(multipart/alternative(text/plain,text/html),application/octet-stream)"
  header_names    the top-level header names in order
  headers         decoded subject, from, to, cc, bcc, reply-to (lists of {"name","address"}),
                  message-id, date, mime-version (absent headers are missing)
  decoded         every top-level header (first of each name, lower-case key) unfolded and
                  decoded with the older email.header API, as one text
  lines           max_length (bytes, without CRLF), all_ascii, bare_line_ends (CR or LF outside CRLF)
  leaves          per leaf part: path, content_type, charset, filename, disposition,
                  transfer_encoding, size, sha256, text (decoded, text parts only) and the
                  decoded payload as payload_hex or payload_base64
Part paths are "0" for the message, "0.1" for its first sub-part, "0.1.2" and so on.

--format lines prints the same data flattened, one "key=value" per line with the value
as a JSON literal (e.g. leaves.2.filename="a.txt"), for callers without a JSON parser.
Exit status: 0 when parsed (defects or not), 2 on bad usage or unreadable input.
"""
import argparse
import base64
import email
import email.header
import email.policy
import hashlib
import json
import sys


def addresses(msg, name):
    try:
        return [{"name": a.display_name, "address": a.addr_spec} for a in msg[name].addresses]
    except Exception as e:  # a header the parser could not read as addresses
        return [{"error": str(e)}]


def legacy_decode(raw):
    """RFC 2047 decoding of a whole raw header value with the older
    email.header API, which drops the white space between adjacent encoded
    words (the modern parser keeps a space there inside display names)."""
    try:
        unfolded = raw.replace("\r\n", "").replace("\n", "")
        return str(email.header.make_header(email.header.decode_header(unfolded)))
    except Exception as e:
        return "<undecodable: %s>" % e


def walk(part, path, out):
    out["defects"] += ["%s: %s: %s" % (path, type(d).__name__, d) for d in part.defects]
    for name, raw in part.raw_items():
        try:
            value = part.policy.header_fetch_parse(name, raw)
        except Exception as e:  # the parser gave up on this header
            out["header_defects"].append(
                {"part": path, "header": name, "defect": "ParseError: %s" % e})
            continue
        for d in getattr(value, "defects", ()):
            out["header_defects"].append(
                {"part": path, "header": name, "defect": "%s: %s" % (type(d).__name__, d)})
    ctype = part.get_content_type()
    if part.is_multipart():
        children = [walk(child, "%s.%d" % (path, i + 1), out)
                    for i, child in enumerate(part.iter_parts())]
        return "%s(%s)" % (ctype, ",".join(children))
    payload = part.get_payload(decode=True) or b""
    leaf = {
        "path": path,
        "content_type": ctype,
        "charset": part.get_content_charset(),
        "filename": part.get_filename(),
        "disposition": part.get_content_disposition(),
        "transfer_encoding": part.get("content-transfer-encoding"),
        "size": len(payload),
        "sha256": hashlib.sha256(payload).hexdigest(),
    }
    if part.get_content_maintype() == "text":
        try:
            leaf["text"] = part.get_content()
        except Exception as e:
            leaf["text_error"] = str(e)
    if out["payload_mode"] == "hex":
        leaf["payload_hex"] = payload.hex()
    elif out["payload_mode"] == "base64":
        leaf["payload_base64"] = base64.b64encode(payload).decode("ascii")
    out["leaves"].append(leaf)
    return ctype


def line_facts(data):
    lines = data.split(b"\r\n")
    return {
        "max_length": max((len(l) for l in lines), default=0),
        "all_ascii": all(b < 128 for b in data),
        "bare_line_ends": any(b"\r" in l or b"\n" in l for l in lines),
    }


def check(data, payload_mode):
    msg = email.message_from_bytes(data, policy=email.policy.default)
    out = {"defects": [], "header_defects": [], "leaves": [], "payload_mode": payload_mode}
    out["tree"] = walk(msg, "0", out)
    del out["payload_mode"]
    out["header_names"] = list(msg.keys())
    headers = {}
    decoded = {}
    for name in ("from", "to", "cc", "bcc", "reply-to"):
        if name in msg:
            headers[name] = addresses(msg, name)
    for name in ("subject", "message-id", "date", "mime-version"):
        if name in msg:
            try:
                headers[name] = str(msg[name])
            except Exception as e:
                headers[name] = "<unparsable: %s>" % e
    for name, raw in msg.raw_items():
        decoded.setdefault(name.lower(), legacy_decode(raw))
    out["headers"] = headers
    out["decoded"] = decoded
    out["lines"] = line_facts(data)
    return out


def flatten(value, prefix, lines):
    if isinstance(value, dict):
        for k, v in value.items():
            flatten(v, "%s.%s" % (prefix, k) if prefix else k, lines)
    elif isinstance(value, list):
        lines.append("%s.count=%d" % (prefix, len(value)))
        for i, v in enumerate(value):
            flatten(v, "%s.%d" % (prefix, i), lines)
    else:
        lines.append("%s=%s" % (prefix, json.dumps(value, ensure_ascii=False)))


def main():
    parser = argparse.ArgumentParser(usage=__doc__.split("\n\n")[1][len("usage: "):])
    parser.add_argument("--payload", choices=("hex", "base64", "none"), default="hex")
    parser.add_argument("--format", choices=("json", "lines"), default="json")
    parser.add_argument("file", nargs="?", default="-")
    args = parser.parse_args()
    try:
        if args.file == "-":
            data = sys.stdin.buffer.read()
        else:
            with open(args.file, "rb") as f:
                data = f.read()
    except OSError as e:
        print("mime_check: %s" % e, file=sys.stderr)
        return 2
    result = check(data, args.payload)
    if args.format == "json":
        json.dump(result, sys.stdout, ensure_ascii=False, indent=1)
        sys.stdout.write("\n")
    else:
        lines = []
        flatten(result, "", lines)
        sys.stdout.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
