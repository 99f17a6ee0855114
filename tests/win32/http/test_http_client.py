"""The Win32 backend's HTTP client under Wine against servers on 127.0.0.1.

Each case serves one behaviour (a page at once, a redirect, a body too
large, a server that never answers or trickles) and runs the probe, which
prints what the client gave back, how long it took and how often the timer
of its thread ticked meanwhile.
"""

import argparse
import http.server
import json
import socket
import subprocess
import sys
import threading
import time
import unittest

PAGE = "Zelkoraお知らせ：新版<BR>e-stop：none".encode("cp932")
ARGS = None


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/sjis":
            self.send_body(200, PAGE, "text/html; charset=Shift_JIS")
        elif self.path == "/plain":
            self.send_body(200, PAGE, "text/html")
        elif self.path == "/big":
            self.send_body(200, b"a" * 5000, "text/html")
        elif self.path == "/missing":
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path in ("/redirect", "/loop"):
            self.send_response(302)
            self.send_header("Location", "/sjis" if self.path == "/redirect" else "/loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_body(404, b"none", "text/plain")


class SlowServer:
    """Accepts and then never answers, or answers one byte a second."""

    def __init__(self, trickle_headers=False, trickle_body=False):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(4)
        self.port = self.sock.getsockname()[1]
        self.trickle_headers = trickle_headers
        self.trickle_body = trickle_body
        self.stop = threading.Event()
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        self.sock.settimeout(0.2)
        while not self.stop.is_set():
            try:
                conn, _ = self.sock.accept()
            except socket.timeout:
                continue
            threading.Thread(target=self.answer, args=(conn,), daemon=True).start()

    def answer(self, conn):
        head = b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n"
        try:
            if self.trickle_body:
                conn.sendall(head)
            while not self.stop.is_set():
                if self.trickle_headers:
                    conn.sendall(head[:1])
                    head = head[1:] or b"x"
                elif self.trickle_body:
                    conn.sendall(b"x")
                time.sleep(1)
        except OSError:
            pass
        finally:
            conn.close()

    def close(self):
        self.stop.set()
        self.sock.close()


def probe(url, *limits):
    out = subprocess.run([ARGS.wine, ARGS.probe, url, *map(str, limits)], capture_output=True, timeout=120)
    lines = out.stdout.decode("utf-8", "replace").strip().splitlines()
    if not lines:
        raise AssertionError("the probe printed nothing: " + out.stderr.decode("utf-8", "replace"))
    return json.loads(lines[-1])


class HttpClient(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = "http://127.0.0.1:%d" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def test_a_page_comes_as_bytes_and_as_text_of_its_declared_charset(self):
        r = probe(self.base + "/sjis")
        self.assertTrue(r["ok"], r)
        self.assertEqual(r["status"], 200)
        self.assertEqual(r["charset"], "shift_jis")
        self.assertEqual(bytes.fromhex(r["body"]), PAGE)
        self.assertEqual(bytes.fromhex(r["text"]).decode("utf-8"), PAGE.decode("cp932"))

    def test_without_a_charset_bytes_that_are_no_utf8_are_code_page_932(self):
        r = probe(self.base + "/plain")
        self.assertTrue(r["ok"], r)
        self.assertEqual(r["charset"], "")
        self.assertEqual(bytes.fromhex(r["body"]), PAGE)
        self.assertEqual(bytes.fromhex(r["text"]).decode("utf-8"), PAGE.decode("cp932"))

    def test_a_redirect_is_followed_but_not_without_end(self):
        self.assertTrue(probe(self.base + "/redirect")["ok"])
        self.assertFalse(probe(self.base + "/loop")["ok"])

    def test_a_body_above_the_bound_or_an_error_without_one_is_no_answer(self):
        self.assertFalse(probe(self.base + "/big", 40000, 1000)["ok"])
        self.assertTrue(probe(self.base + "/big", 40000, 5000)["ok"])
        self.assertFalse(probe(self.base + "/missing")["ok"])

    def test_no_server_listening_fails_at_once(self):
        sock = socket.socket()
        sock.bind(("127.0.0.1", 0))
        port = sock.getsockname()[1]
        sock.close()
        r = probe("http://127.0.0.1:%d/" % port)
        self.assertFalse(r["ok"])
        self.assertLess(r["ms"], 5000)

    def test_a_stalling_or_trickling_server_is_given_up_at_the_whole_fetch_limit(self):
        for name, server in (("never answers", SlowServer()),
                             ("trickles its headers", SlowServer(trickle_headers=True)),
                             ("trickles its body", SlowServer(trickle_body=True))):
            with self.subTest(name):
                try:
                    r = probe("http://127.0.0.1:%d/" % server.port, 6000)
                finally:
                    server.close()
                self.assertFalse(r["ok"], r)
                # Given up within the limit, not long before it.
                self.assertGreaterEqual(r["ms"], 5000, r)
                self.assertLessEqual(r["ms"], 6000 + 250, r)
                # 30 ms ticks kept coming while the client waited.
                self.assertGreater(r["ticks"], 6000 // 30 // 2, r)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--wine", default="wine")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
