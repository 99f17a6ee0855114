"""A notice server on 127.0.0.1 for the end-to-end tests (standard library only).

It answers every GET with one page, or misbehaves as a test asks: it accepts
and never answers ("stall"), or sends the headers and then trickles the body
one byte every few seconds ("trickle"). Each byte comes within the client's
receive time-out, so only the fetch's whole-fetch limit ends a trickle.
"""

from __future__ import annotations

import socket
import threading

PAGE_PATH = "/zelkora/start-up0002.html"


class NoticeServer:
    def __init__(self, page: bytes = b"", content_type: str = "text/html; charset=Shift_JIS",
                 mode: str = "answer", trickle_s: float = 5.0):
        if mode not in ("answer", "stall", "trickle"):
            raise ValueError(mode)
        self.page = page
        self.content_type = content_type
        self.mode = mode
        self.trickle_s = trickle_s
        self.paths: list[str] = []
        self._stop = threading.Event()
        self._sock = socket.socket()
        self._sock.bind(("127.0.0.1", 0))
        self._sock.listen(8)
        self._sock.settimeout(0.2)
        self.port = self._sock.getsockname()[1]
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    @property
    def base_url(self) -> str:
        return f"http://127.0.0.1:{self.port}"

    def __enter__(self) -> "NoticeServer":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def close(self) -> None:
        self._stop.set()
        self._thread.join(5)
        self._sock.close()

    def _serve(self) -> None:
        while not self._stop.is_set():
            try:
                conn, _ = self._sock.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            threading.Thread(target=self._answer, args=(conn,), daemon=True).start()

    def _read_request(self, conn: socket.socket) -> str | None:
        conn.settimeout(10)
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = conn.recv(4096)
            if not chunk:
                return None
            data += chunk
        parts = data.split(b"\r\n", 1)[0].split()
        return parts[1].decode("latin-1") if len(parts) >= 2 else None

    def _answer(self, conn: socket.socket) -> None:
        try:
            path = self._read_request(conn)
            if path is None:
                return
            self.paths.append(path)
            if self.mode == "stall":
                self._stop.wait()
                return
            status = b"200 OK" if path == PAGE_PATH else b"404 Not Found"
            body = self.page if path == PAGE_PATH else b""
            head = (b"HTTP/1.1 " + status + b"\r\nContent-Type: " + self.content_type.encode("latin-1") +
                    b"\r\nContent-Length: " + str(len(body)).encode() + b"\r\nConnection: close\r\n\r\n")
            if self.mode == "answer":
                conn.sendall(head + body)
                return
            conn.sendall(head)
            for i in range(len(body)):
                if self._stop.wait(self.trickle_s):
                    return
                conn.sendall(body[i:i + 1])
        except OSError:
            pass
        finally:
            conn.close()
