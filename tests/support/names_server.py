#!/usr/bin/env python3
"""A stand-in for the MusicBrainz and gnudb servers on 127.0.0.1, for tests.

    names_server.py DATA_DIR LOG_FILE

Listens on an ephemeral port of 127.0.0.1 and prints it as the first line of standard output.
Answers from recorded files in DATA_DIR:
    /ws/2/discid/<id>...          mb-<id>.json, else 404
    /cddb?cmd=cddb+query+<id>+... cddb-query-<id>.txt, else cddb-query-202.txt
    /cddb/<name>?cmd=cddb+query.. cddb-query-<name>.txt (a fixed answer for any disc)
    /cddb...?cmd=cddb+read+<c>+<id> cddb-read-<c>-<id>.txt, else 401 entry not found
    /slow/<rest>                  the answer of /<rest>, 30 seconds late
Every request is written to LOG_FILE as "<path> | <User-Agent>".
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse

DATA = sys.argv[1]
LOG = sys.argv[2]
log_lock = threading.Lock()


def recorded(name):
    path = os.path.join(DATA, name)
    if os.path.basename(path) != name or not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with log_lock, open(LOG, "a") as f:
            f.write("%s | %s\n" % (self.path, self.headers.get("User-Agent", "")))
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        if path.startswith("/slow/"):
            time.sleep(30)
            path = path[5:]
        if path.startswith("/ws/2/discid/"):
            body = recorded("mb-%s.json" % path[len("/ws/2/discid/"):])
            if body is None:
                self.answer(404, b'{"error": "Not Found", "help": "For usage, please see: https://musicbrainz.org/development/mmd"}', "application/json")
            else:
                self.answer(200, body, "application/json")
            return
        if path.startswith("/cddb"):
            words = urllib.parse.parse_qs(url.query).get("cmd", [""])[0].split()
            body = None
            if words[:2] == ["cddb", "query"] and len(words) > 2:
                fixed = path[len("/cddb/"):] if path.startswith("/cddb/") else ""
                body = recorded("cddb-query-%s.txt" % (fixed or words[2])) or recorded("cddb-query-202.txt")
            elif words[:2] == ["cddb", "read"] and len(words) > 3:
                body = recorded("cddb-read-%s-%s.txt" % (words[2], words[3])) or b"401 Specified CDDB entry not found.\r\n"
            else:
                body = b"500 Command syntax error.\r\n"
            self.answer(200, body, "text/plain; charset=UTF-8")
            return
        self.answer(404, b"not here", "text/plain")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
