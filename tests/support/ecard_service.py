#!/usr/bin/env python3
"""A stand-in for the e-mail web service, for tests only.

Usage: ecard_service.py NAMESPACE CERTIFICATE SCRIPT LOGDIR

Serves HTTP on 127.0.0.1 on a port of the system's choosing, which it prints as "PORT n" on its
first line. Every POST is checked and decoded on its own terms (its own HTTP reading, XML
parsing and AES through the openssl command, named by $DULCETTA3_OPENSSL or found on the path),
logged to LOGDIR/request-N.log (one line per item: its name, a tab, its bytes in hexadecimal) and
answered as the next line of SCRIPT says (the last line repeats). The script's words:

  status=N       the answer document <response><status>N</status></response>
  answer=HEX     the answer document given as bytes
  pretty=1       line breaks and indentation in the answer document
  http=N         the status line's code (default 200, or 500 with fault=1)
  body=HEX       the HTTP body given as bytes, in place of the envelope
  fault=1        a SOAP 1.1 fault
  chunked=1      the body in chunks
  redirect=PATH  302 with that Location
  silent=1       read the request, answer nothing, hold the connection for at most 30 s

It ends when killed or when 120 s pass without a request, and never reads its standard input.
"""

import base64
import binascii
import os
import select
import socket
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

SOAP_ENV = "http://schemas.xmlsoap.org/soap/envelope/"
IDLE_SECONDS = 120
READ_SECONDS = 10
SILENT_SECONDS = 30
INNER_FIELDS = ["id", "toname", "toaddr", "fromname", "fromaddr", "title", "email", "password"]


class Log:
    def __init__(self):
        self.items = []

    def add(self, name, value):
        if isinstance(value, str):
            value = value.encode("latin-1", "replace")
        self.items.append((name, value))

    def check(self, name, ok):
        self.add("check:" + name, "true" if ok else "false")
        return ok

    def write(self, folder, number):
        path = os.path.join(folder, "request-%d.log" % number)
        with open(path + ".tmp", "w", encoding="ascii") as out:
            for name, value in self.items:
                out.write("%s\t%s\n" % (name, value.hex()))
        os.replace(path + ".tmp", path)


def read_request(conn):
    """The request line, the headers (name, value) and the body, or None."""
    data = b""
    deadline = time.monotonic() + READ_SECONDS
    while b"\r\n\r\n" not in data:
        chunk = receive(conn, deadline)
        if not chunk:
            return None
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    headers = []
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers.append((name.strip(), value.strip()))
    length = 0
    for name, value in headers:
        if name.lower() == "content-length":
            length = int(value) if value.isdigit() else 0
    while len(body) < length:
        chunk = receive(conn, deadline)
        if not chunk:
            return None
        body += chunk
    return lines[0], headers, body[:length]


def receive(conn, deadline):
    left = deadline - time.monotonic()
    if left <= 0 or not select.select([conn], [], [], left)[0]:
        return b""
    try:
        return conn.recv(65536)
    except OSError:
        return b""


def header(headers, wanted):
    for name, value in headers:
        if name.lower() == wanted.lower():
            return value
    return None


def decrypt(hex_text, certificate):
    program = os.environ.get("DULCETTA3_OPENSSL") or "openssl"
    key = certificate.encode("latin-1").hex()
    done = subprocess.run([program, "enc", "-d", "-aes-128-ecb", "-nopad", "-K", key],
                          input=binascii.unhexlify(hex_text), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=READ_SECONDS)
    if done.returncode != 0:
        return None
    return done.stdout


def parse(text):
    """The root element of an XML text, or None when it does not parse."""
    try:
        return ET.fromstring(text)
    except ET.ParseError:
        return None


def check_request(request, ns, certificate, log):
    line, headers, body = request
    parts = line.split(" ")
    log.add("method", parts[0])
    log.add("path", parts[1] if len(parts) > 1 else "")
    for name, value in headers:
        log.add("header:" + name, value)
    log.check("soapaction", header(headers, "SOAPAction") == '"%sfunc1"' % ns)
    log.check("contenttype", header(headers, "Content-Type") == "text/xml; charset=utf-8")
    log.add("body", body)
    envelope = parse(body)
    if envelope is None:
        log.check("envelope", False)
        return
    children = list(envelope)
    method = None
    if (envelope.tag == "{%s}Envelope" % SOAP_ENV and len(children) == 1
            and children[0].tag == "{%s}Body" % SOAP_ENV and len(children[0]) == 1):
        method = children[0][0]
    params = list(method) if method is not None else []
    ok = (method is not None and method.tag == "{%s}func1" % ns and len(params) == 2
          and params[0].tag == "{%s}xml" % ns and params[1].tag == "{%s}ImgIn" % ns)
    if not log.check("envelope", ok):
        return
    try:
        picture = base64.b64decode(params[1].text or "", validate=True)
        log.check("imgin", True)
        log.add("image", picture)
    except binascii.Error:
        log.check("imgin", False)
    outer_text = params[0].text or ""
    log.add("outer", outer_text)
    outer = parse(outer_text)
    fields = list(outer) if outer is not None else []
    if not log.check("outer", outer is not None and outer.tag == "parameters"
                     and [f.tag for f in fields] == ["id", "data"]):
        return
    log.add("id", fields[0].text or "")
    data = fields[1].text or ""
    hex_ok = len(data) % 32 == 0 and len(data) > 0 and all(c in "0123456789ABCDEF" for c in data)
    if not log.check("hex", hex_ok):
        return
    plain = decrypt(data, certificate)
    if not log.check("decrypt", plain is not None):
        return
    inner_text = plain.rstrip(b"\0")
    log.add("inner", inner_text)
    inner = parse(inner_text.decode("latin-1"))
    names = [f.tag for f in inner] if inner is not None else []
    if not log.check("inner", inner is not None and inner.tag == "parameters"
                     and names == INNER_FIELDS):
        return
    for field in inner:
        log.add("field:" + field.tag, field.text or "")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def answer_for(words, ns):
    """The status code, the extra headers and the body of the reply."""
    if "redirect" in words:
        return int(words.get("http", "302")), [("Location", words["redirect"])], b""
    fault = words.get("fault") == "1"
    code = int(words.get("http", "500" if fault else "200"))
    if "body" in words:
        return code, [], bytes.fromhex(words["body"])
    if fault:
        body = ('<?xml version="1.0" encoding="utf-8"?>'
                '<soap:Envelope xmlns:soap="%s"><soap:Body><soap:Fault>'
                '<faultcode>soap:Server</faultcode><faultstring>Stand-in fault</faultstring>'
                '<faultactor>%sfunc1</faultactor><detail><reason>scripted</reason></detail>'
                '</soap:Fault></soap:Body></soap:Envelope>' % (SOAP_ENV, ns))
        return code, [], body.encode("utf-8")
    if "answer" in words:
        document = bytes.fromhex(words["answer"]).decode("latin-1")
    elif words.get("pretty") == "1":
        status = ("  <status>%s</status>\n" % words["status"]) if "status" in words else ""
        document = "<response>\n" + status + "</response>\n"
    else:
        status = ("<status>%s</status>" % words["status"]) if "status" in words else ""
        document = "<response>" + status + "</response>"
    body = ('<?xml version="1.0" encoding="utf-8"?>'
            '<soap:Envelope xmlns:soap="%s" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'
            ' xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>'
            '<func1Response xmlns="%s"><func1Result>%s</func1Result></func1Response>'
            '</soap:Body></soap:Envelope>' % (SOAP_ENV, ns, escape(document)))
    return code, [], body.encode("utf-8")


def reply(conn, words, ns):
    code, headers, body = answer_for(words, ns)
    head = "HTTP/1.1 %d Stand-in\r\nContent-Type: text/xml; charset=utf-8\r\n" % code
    for name, value in headers:
        head += "%s: %s\r\n" % (name, value)
    if words.get("chunked") == "1":
        head += "Transfer-Encoding: chunked\r\n"
        payload = b""
        for at in range(0, len(body), 7):
            piece = body[at:at + 7]
            payload += b"%x\r\n" % len(piece) + piece + b"\r\n"
        payload += b"0\r\n\r\n"
    else:
        head += "Content-Length: %d\r\n" % len(body)
        payload = body
    head += "Connection: close\r\n\r\n"
    conn.settimeout(READ_SECONDS)
    conn.sendall(head.encode("latin-1") + payload)


def hold_silently(conn):
    deadline = time.monotonic() + SILENT_SECONDS
    while receive(conn, deadline):
        pass


def read_script(path):
    lines = []
    with open(path, encoding="ascii") as script:
        for line in script:
            words = {}
            for word in line.split():
                key, _, value = word.partition("=")
                words[key] = value
            lines.append(words)
    return lines or [{}]


def main():
    if len(sys.argv) != 5:
        sys.stderr.write("usage: ecard_service.py NAMESPACE CERTIFICATE SCRIPT LOGDIR\n")
        return 2
    ns, certificate, script_path, log_folder = sys.argv[1:]
    script = read_script(script_path)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    served = 0
    last = time.monotonic()
    while time.monotonic() - last < IDLE_SECONDS:
        if not select.select([listener], [], [], 1.0)[0]:
            continue
        conn, _ = listener.accept()
        last = time.monotonic()
        with conn:
            request = read_request(conn)
            if request is None:
                continue
            words = script[min(served, len(script) - 1)]
            served += 1
            log = Log()
            try:
                check_request(request, ns, certificate, log)
            except Exception as error:  # a checker fault shows in the log, the server goes on
                log.add("error", repr(error))
            log.write(log_folder, served)
            try:
                if words.get("silent") == "1":
                    hold_silently(conn)
                else:
                    reply(conn, words, ns)
            except OSError:
                pass
        last = time.monotonic()
    return 0


if __name__ == "__main__":
    sys.exit(main())
