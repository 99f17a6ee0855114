"""The Win32 backend's HTTP client under Wine against servers on 127.0.0.1.

Each case serves one behaviour (a page at once, redirects, a body too large,
a server that never answers or trickles) and runs the probe, which prints
what the client gave back, how long it took, how often the timer of its
thread ticked meanwhile, every use the client made of a closed WinHTTP
handle, and how soon the process's threads were back to their number
before the fetch. How long the give-ups take is measured in
bench/http_fetch_bench.py, not here.
"""

import argparse
import http.server
import json
import socket
import subprocess
import sys
import threading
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

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        if self.path == "/sjis" or self.path == "/hops/0":
            self.send_body(200, PAGE, "text/html; charset=Shift_JIS")
        elif self.path == "/plain":
            self.send_body(200, PAGE, "text/html")
        elif self.path == "/big":
            self.send_body(200, b"a" * 5000, "text/html")
        elif self.path == "/missing":
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path.startswith("/hops/"):
            # /hops/N answers after N redirects.
            self.redirect("/hops/%d" % (int(self.path[len("/hops/"):]) - 1))
        elif self.path == "/loop":
            self.redirect("/loop")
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
            except OSError:
                return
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
                self.stop.wait(1)
        except OSError:
            pass
        finally:
            conn.close()

    def close(self):
        self.stop.set()
        self.sock.close()


def probe(url, **options):
    """Runs the probe; options are its whole=, body=, redirects=, receive=, end= and watch=.

    A probe that printed nothing never reached its first line: a start that
    Wine loses now and then on a loaded machine, tried again; one that
    started and gave no result fails the test.
    """
    args = ["%s=%d" % item for item in options.items()]
    lost = []
    for _ in range(3):
        out = subprocess.run([ARGS.wine, ARGS.probe, url, *args], capture_output=True, timeout=120)
        lines = out.stdout.decode("utf-8", "replace").strip().splitlines()
        if lines:
            break
        lost.append(f"exit code {out.returncode}: " + out.stderr.decode("utf-8", "replace"))
    else:
        raise AssertionError("the probe never started: " + "; ".join(lost))
    result = json.loads(lines[-1])
    if result == {"started": True}:
        raise AssertionError(f"the probe started and gave no result (exit code {out.returncode}): "
                             + out.stderr.decode("utf-8", "replace"))
    return result


# The watch lasts 1.5 s: threads left after a second count as outliving the fetch.
THREADS_BACK_MS = 1000
# WinHTTP's access type that finds the proxy as the system does (Windows 8.1 and later).
AUTOMATIC_PROXY = 4


class HttpClient(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = "http://127.0.0.1:%d" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def assert_nothing_outlives_the_fetch(self, r):
        """No WinHTTP handle used after its close, none left open, no call after the return,
        and the threads outside the system's pool back to their number within a second."""
        self.assertGreater(r["calls"], 0, r)
        self.assertEqual(r["closed_handle_uses"], 0, r)
        self.assertEqual(r["handles_left_open"], 0, r)
        self.assertEqual(r["calls_after_return"], 0, r)
        self.assertGreaterEqual(r["threads_back_ms"], 0, r)
        self.assertLessEqual(r["threads_back_ms"], THREADS_BACK_MS, r)

    def test_a_page_comes_as_bytes_and_as_text_of_its_declared_charset(self):
        r = probe(self.base + "/sjis")
        self.assertTrue(r["ok"], r)
        # WinHTTP was loaded by the fetch itself, and its functions found then were used.
        self.assertFalse(r["winhttp_loaded_before"], r)
        self.assertGreater(r["functions_watched"], 0, r)
        self.assertEqual(r["charset"], "shift_jis")
        self.assertEqual(bytes.fromhex(r["body"]), PAGE)
        self.assertEqual(bytes.fromhex(r["text"]).decode("utf-8"), PAGE.decode("cp932"))
        self.assert_nothing_outlives_the_fetch(r)
        # The request's handle was let go before the fetch returned.
        self.assertEqual(r["closing_notices"], 1, r)
        self.assertEqual(r["closing_after_return"], 0, r)

    def test_the_session_finds_its_proxy_as_the_system_does(self):
        # Behind a company proxy the page, and with it the emergency stop, still comes.
        self.assertEqual(probe(self.base + "/sjis")["session_access"], AUTOMATIC_PROXY)

    def test_without_a_charset_bytes_that_are_no_utf8_are_code_page_932(self):
        r = probe(self.base + "/plain")
        self.assertTrue(r["ok"], r)
        self.assertEqual(r["charset"], "")
        self.assertEqual(bytes.fromhex(r["body"]), PAGE)
        self.assertEqual(bytes.fromhex(r["text"]).decode("utf-8"), PAGE.decode("cp932"))

    def test_redirects_are_followed_up_to_the_limit(self):
        for path, limit, answered in (("/hops/3", 3, True),
                                      ("/hops/4", 3, False),
                                      ("/loop", 3, False)):
            with self.subTest(path=path, limit=limit):
                r = probe(self.base + path, redirects=limit)
                self.assertEqual(r["ok"], answered, r)
                if answered:
                    self.assertEqual(bytes.fromhex(r["body"]), PAGE)

    def test_a_body_above_the_bound_or_an_error_without_one_is_no_answer(self):
        self.assertFalse(probe(self.base + "/big", body=1000)["ok"])
        self.assertTrue(probe(self.base + "/big", body=5000)["ok"])
        self.assertFalse(probe(self.base + "/missing")["ok"])

    def test_no_server_listening_fails_at_once(self):
        sock = socket.socket()
        sock.bind(("127.0.0.1", 0))
        port = sock.getsockname()[1]
        sock.close()
        r = probe("http://127.0.0.1:%d/" % port)
        self.assertFalse(r["ok"])
        self.assertLess(r["ms"], 5000)

    def test_a_stalling_or_trickling_server_is_cancelled_at_the_whole_fetch_limit(self):
        # A limit below the step time-outs of 10 s: only the whole-fetch limit ends these,
        # by closing the request while a receive is pending.
        bound_ms = 6000
        for name, server in (("never answers", SlowServer()),
                             ("trickles its headers", SlowServer(trickle_headers=True)),
                             ("trickles its body", SlowServer(trickle_body=True))):
            with self.subTest(name):
                try:
                    r = probe("http://127.0.0.1:%d/" % server.port, whole=bound_ms)
                finally:
                    server.close()
                self.assertFalse(r["ok"], r)
                # Given up by the limit, with a generous margin on either side.
                self.assertGreater(r["ms"], bound_ms // 2, r)
                self.assertLess(r["ms"], bound_ms + 5000, r)
                # 30 ms ticks kept coming while the client waited.
                self.assertGreater(r["ticks"], bound_ms // 30 // 4, r)
                self.assert_nothing_outlives_the_fetch(r)

    def test_the_program_ending_cancels_a_pending_receive_at_once(self):
        server = SlowServer()
        end_ms = 1000
        try:
            r = probe("http://127.0.0.1:%d/" % server.port, end=end_ms)
        finally:
            server.close()
        self.assertFalse(r["ok"], r)
        # Far sooner than any of the fetch's own time-outs (10 s a step, 40 s in all).
        self.assertLess(r["ms"], end_ms + 2000, r)
        # Once the pump said the program ends, it was not asked again.
        self.assertEqual(r["pumps_after_end"], 1, r)
        self.assert_nothing_outlives_the_fetch(r)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--wine", default="wine")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
