#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
# tintbox serve against scripted WebSocket clients on the loopback: strokes
# both ways and in order, cursors, chat and its history, SAUCE, a watcher,
# refusal, reconnecting, many joints by path, saving, and the faults a server
# on the network meets (malformed and oversized frames, floods, drops).
import asyncio, json, os, re, signal, subprocess, sys, tempfile, time
import websockets

PROGRAM = sys.argv[1]
FAILURES = []
SERVERS = []

# A run cut short (a time-out) leaves no server behind.
def end_servers(*_):
    for p in SERVERS:
        if p.poll() is None: p.kill()
    sys.exit(1)
signal.signal(signal.SIGTERM, end_servers)
signal.signal(signal.SIGINT, end_servers)

def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)

def msg(type_, **data):
    return json.dumps({"type": type_, "data": data})

class Server:
    def __init__(self, files, env=None, extra=()):
        self.dir = tempfile.mkdtemp(prefix="tintbox-serve-")
        self.log = open(os.path.join(self.dir, "log"), "w+")
        args = [PROGRAM, "serve"]
        for f, content, path in files:
            name = os.path.join(self.dir, f)
            if content is not None:
                with open(name, "wb") as out: out.write(content)
            args.append(name)
            if path: args += ["--path", path]
        args += ["--port", "0", *extra]
        e = dict(os.environ); e.update(env or {})
        self.proc = subprocess.Popen(args, stderr=self.log, stdin=subprocess.DEVNULL, env=e)
        SERVERS.append(self.proc)
        self.port = None
        for _ in range(100):
            m = re.search(r"on port (\d+)", self.text())
            if m: self.port = int(m.group(1)); break
            time.sleep(0.05)
        assert self.port, self.text()
    def text(self):
        self.log.flush(); self.log.seek(0); return self.log.read()
    def url(self, path): return "ws://127.0.0.1:%d/%s" % (self.port, path)
    def file(self, f): return os.path.join(self.dir, f)
    def stop(self, sig=signal.SIGTERM):
        self.proc.send_signal(sig); return self.proc.wait(10)

async def recv(ws, timeout=15):
    return json.loads(await asyncio.wait_for(ws.recv(), timeout))

async def recv_type(ws, type_, timeout=15):
    """The next message of a type, skipping others (joins, statuses)."""
    end = time.monotonic() + timeout
    while True:
        m = await recv(ws, max(0.01, end - time.monotonic()))
        if m["type"] == type_: return m

async def nothing_of(ws, type_, wait=0.3):
    try:
        while True:
            m = await recv(ws, wait)
            if m["type"] == type_: return False
    except (asyncio.TimeoutError, websockets.ConnectionClosed):
        return True

async def join(url, nick="al", group="g", password=""):
    ws = await websockets.connect(url, max_size=None)
    hello = {"group": group, "pass": password}
    if nick is not None: hello["nick"] = nick
    await ws.send(json.dumps({"type": 0, "data": hello}))
    return ws, await recv(ws)

def cell(doc, x, y):
    """A cell of a welcome's canvas, from its runs."""
    i = y * doc["columns"] + x
    out = []
    for layer in ("code", "fg", "bg"):
        at = 0
        for value, repeat in doc["compressed_data"][layer]:
            if at <= i <= at + repeat: out.append(value); break
            at += repeat + 1
    return tuple(out)

def draw(x, y, code, fg=7, bg=0, id_=0):
    return msg(9, id=id_, x=x, y=y, block={"code": code, "fg": fg, "bg": bg})

async def strokes_cursors_chat_sauce():
    s = Server([("art.ans", b"hello\r\n", None)])
    a, wa = await join(s.url("ART.ANS"), "al")
    check(wa["type"] == 0 and wa["data"]["id"] == 0, "a welcome with the first id")
    check(cell(wa["data"]["doc"], 0, 0) == (ord("h"), 7, 0), "the file's canvas")
    b, wb = await join(s.url("art.ans"), "bo")
    check([u["nick"] for u in wb["data"]["users"]] == ["al"], "the newcomer is told who is there")
    j = await recv_type(a, 2)
    check(j["data"]["nick"] == "bo" and j["data"]["id"] == 1, "JOIN told to the others")
    # Strokes both ways, in the order made.
    for i in range(300): await a.send(draw(i % 80, 2 + i // 80, 65 + i % 26, 4, 1))
    got = [await recv_type(b, 9) for _ in range(300)]
    check([(m["data"]["x"], m["data"]["y"]) for m in got] == [(i % 80, 2 + i // 80) for i in range(300)],
          "300 strokes arrive in order")
    check(all(m["data"]["id"] == 0 for m in got), "strokes say who made them")
    await b.send(draw(5, 10, 0xDB, 14, 0, id_=0))  # a wrong id is put right
    m = await recv_type(a, 9)
    check(m["data"]["id"] == 1 and m["data"]["block"]["code"] == 0xDB, "strokes the other way, with the sender's id")
    await a.send(msg(4, id=0, x=3, y=4))
    m = await recv_type(b, 4)
    check((m["data"]["x"], m["data"]["y"], m["data"]["id"]) == (3, 4, 0), "cursors are passed on")
    await a.send(msg(10, id=0, nick="al", group="g", text="hello bo"))
    m = await recv_type(b, 10)
    check(m["data"]["text"] == "hello bo", "chat is passed on")
    await a.send(msg(12, id=0, title="Joint", author="al", group="g", comments="first\nsecond"))
    m = await recv_type(b, 12)
    check(m["data"]["title"] == "Joint", "SAUCE is passed on")
    await a.send(msg(15, id=0, font_name="Amiga Topaz 1+"))
    await a.send(msg(14, id=0, value=True))
    check((await recv_type(b, 15))["data"]["font_name"] == "Amiga Topaz 1+", "CHANGE_FONT is passed on")
    check((await recv_type(b, 14))["data"]["value"] is True, "USE_9PX_FONT is passed on")
    # A watcher: the canvas and the strokes, no chat, no people.
    w, ww = await join(s.url("art.ans"), None)
    check("users" not in ww["data"] and "chat_history" not in ww["data"], "a watcher is sent no people and no chat")
    check(cell(ww["data"]["doc"], 5, 10) == (0xDB, 14, 0) and ww["data"]["doc"]["title"] == "Joint",
          "a watcher gets the canvas as it is now")
    check(ww["data"]["doc"]["font_name"] == "Amiga Topaz 1+" and ww["data"]["doc"]["use_9px_font"] is True,
          "the canvas keeps the font and its letter spacing")
    await a.send(draw(1, 1, 66))
    await a.send(msg(10, id=0, nick="al", group="g", text="not for watchers"))
    check((await recv_type(w, 9))["data"]["block"]["code"] == 66, "a watcher gets the strokes")
    await recv_type(b, 9)
    check(await nothing_of(w, 10), "a watcher gets no chat")
    await w.send(draw(0, 0, 90))
    check(await nothing_of(b, 9), "a watcher cannot draw")
    # A newcomer gets the chat so far; someone who drops is told as LEAVE.
    c, wc = await join(s.url("art.ans"), "cy")
    check([l["text"] for l in wc["data"]["chat_history"]] == ["hello bo", "not for watchers"], "the chat history")
    c.transport.abort()
    m = await recv_type(a, 3)
    check(m["data"]["id"] == 3, "a dropped connection is told as LEAVE")
    # Reconnecting: the canvas as the others left it.
    await b.close()
    b, wb = await join(s.url("art.ans"), "bo")
    check(cell(wb["data"]["doc"], 0, 2) == (65, 4, 1) and wb["data"]["id"] == 4, "back again: the canvas and a new id")
    await a.close(); await b.close(); await w.close()
    await asyncio.sleep(0.3)
    check("saved" in s.text() and "the last one left" in s.text(), "saved when the last one left")
    check(s.stop() == 0, "ends cleanly on SIGTERM")
    data = open(s.file("art.ans"), "rb").read()
    check(b"Joint" in data and b"SAUCE00" in data, "the file keeps the SAUCE fields")
    check(b"\xdb" in data, "the file keeps the strokes")
    record = data[-128:]
    check(record[:5] == b"SAUCE" and record[106:].rstrip(b"\0") == b"Amiga Topaz 1+" and (record[105] >> 1) & 3 == 2,
          "the file's record names the font and 9-pixel letters")
    # Served again, the file's font is the canvas's.
    again = Server([("art.ans", data, None)])
    d, wd = await join(again.url("art.ans"), "di")
    check(wd["data"]["doc"]["font_name"] == "Amiga Topaz 1+" and wd["data"]["doc"]["use_9px_font"] is True,
          "a file's font and letter spacing are the canvas's")
    await d.close()
    again.stop()
    log = s.text()
    check("al (" in log and "has joined" in log and "says: hello bo" in log and "has left" in log,
          "joins, chat and leaves are logged")

async def faults():
    s = Server([("f.bin", None, None)])
    a, _ = await join(s.url("f.bin"), "al")
    b, _ = await join(s.url("f.bin"), "bo")
    bad = ["", "not json", "[1,2]", msg(99), msg(9, x=1, y=1), msg(9, x=80, y=0, block={"code": 65, "fg": 7, "bg": 0}),
           msg(9, x=0, y=25, block={"code": 65, "fg": 7, "bg": 0}), msg(9, x=-1, y=0, block={"code": 65, "fg": 7, "bg": 0}),
           msg(9, x=0, y=0, block={"code": 65, "fg": 99, "bg": 0}), msg(2, id=7, nick="fake"), msg(4, x=500, y=0),
           msg(16, columns=2000, rows=25)]
    for frame in bad: await a.send(frame)
    await a.send(b"\x00binary")
    await a.send('{"type":10,"data":{"nick":"al","text":"' + "x" * (1 << 20) + '"}}')
    await a.send(draw(0, 0, 67))
    m = await recv_type(b, 9)
    check(m["data"]["block"]["code"] == 67, "after the bad frames a good one still passes")
    m = await recv_type(a, 16)
    check(m["type"] == 16 and m["data"]["columns"] == 80, "a canvas size the file cannot hold is put back")
    check(await nothing_of(b, 16), "and not passed on")
    log = s.text()
    for reason in ("not JSON", "not a message", "unknown type", "missing", "outside the canvas", "out of range",
                   "only the server sends", "a binary frame", "over 1 MB", "cannot hold"):
        check(reason in log, "logged: " + reason)
    # A flood: 100,000 strokes as fast as they go. The others are not held up.
    async def flood():
        frames = [draw(i % 80, (i // 80) % 24, 48 + i % 10) for i in range(100000)]
        for f in frames: await a.send(f)
    flooding = asyncio.create_task(flood())
    c, _ = await join(s.url("f.bin"), "cy")
    await asyncio.sleep(0.2)
    start = time.monotonic()
    await c.send(draw(79, 23, 0xB0))
    seen = False
    while time.monotonic() - start < 5 and not seen:
        m = await recv_type(b, 9, 10)
        seen = m["data"]["id"] == 2
    check(seen and time.monotonic() - start < 5, "a stroke gets through a flood within seconds")
    await flooding
    check("too fast" in s.text(), "the flood is logged")
    # The flood's strokes all land, in order: the last one is the canvas's.
    await a.send(msg(10, id=0, nick="al", group="g", text="flood over"))
    check((await recv_type(c, 10, 60))["data"]["text"] == "flood over", "the flood is read to its end")
    # Gone at once, with their backlog: a closing handshake would wait for it.
    for ws in (a, b, c): ws.transport.abort()
    await asyncio.sleep(0.5)
    check(s.proc.poll() is None, "the server is still there")
    s.stop(signal.SIGINT)
    data = open(s.file("f.bin"), "rb").read()
    i = 99999
    check(data[((i // 80) % 24 * 80 + i % 80) * 2] == 48 + i % 10, "the flood's last stroke is kept, saved on SIGINT")

async def passwords_and_paths():
    s = Server([("one.ans", b"1", None), ("two.ans", b"2", "Second")], env={"TINTBOX_JOINT_PASSWORD": "s3cret"})
    a, m = await join(s.url("one.ans"), "al", password="wrong")
    check(m["type"] == 1, "a wrong password is REFUSED")
    try:
        await asyncio.wait_for(a.recv(), 2); closed = False
    except websockets.ConnectionClosed:
        closed = True
    check(closed, "and the connection closed")
    w, m = await join(s.url("one.ans"), None)
    check(m["type"] == 1, "a watcher needs the password too")
    a, m = await join(s.url("one.ans"), "al", password="s3cret")
    b, m2 = await join(s.url("second"), "bo", password="s3cret")
    check(m["type"] == 0 and m2["type"] == 0, "the right password is welcomed, at either joint")
    check(cell(m2["data"]["doc"], 0, 0)[0] == ord("2"), "the second joint is the second file, by its own path")
    await a.send(draw(0, 0, 88))
    check(await nothing_of(b, 9), "strokes stay in their joint")
    try:
        await websockets.connect(s.url("nothing"))
        check(False, "an unknown path is turned away")
    except (websockets.InvalidStatusCode, websockets.InvalidHandshake, ConnectionError):
        pass
    await a.close(); await b.close()
    check("was refused: wrong password" in s.text(), "the refusal is logged")
    s.stop()

async def frames_of_every_size():
    """Frames of each of the protocol's three length forms, and many small ones
    gathered into few writes, arrive whole."""
    import random
    rng = random.Random(31)
    cells = bytes(rng.randrange(256) for _ in range(80 * 800 * 2))  # binary text, 80 columns
    s = Server([("big.bin", cells, None)])
    a, wa = await join(s.url("big.bin"), "al")
    doc = wa["data"]["doc"]
    check((doc["columns"], doc["rows"]) == (80, 800), "the tall canvas's size")
    for x, y in ((0, 0), (79, 0), (77, 400), (79, 799)):
        i = (y * 80 + x) * 2
        got = cell(doc, x, y)
        check(got[0] == cells[i] and got[1] == cells[i + 1] & 15, "cell %d,%d of a welcome over 64 kB" % (x, y))
    b, _ = await join(s.url("big.bin"), "bo")
    await recv_type(a, 2)
    text = "y" * 300  # over 125 bytes: the two-byte length
    await a.send(msg(10, id=0, nick="al", group="g", text=text))
    for i in range(2000): await a.send(draw(i % 80, i // 80, 65 + i % 26))
    m = await recv_type(b, 10)
    check(m["data"]["text"] == text, "a chat line over 125 bytes")
    got = [await recv_type(b, 9) for _ in range(2000)]
    check([(m["data"]["x"], m["data"]["y"]) for m in got] == [(i % 80, i // 80) for i in range(2000)],
          "2,000 strokes in a burst arrive whole and in order")
    await a.close(); await b.close()
    s.stop()

async def main():
    for t in (strokes_cursors_chat_sauce, faults, passwords_and_paths, frames_of_every_size):
        start = time.monotonic()
        await t()
        print("-- %s: %.1f s" % (t.__name__, time.monotonic() - start), flush=True)

try:
    asyncio.run(main())
finally:
    for p in SERVERS:
        if p.poll() is None: p.kill()
print("%d failed" % len(FAILURES))
sys.exit(1 if FAILURES else 0)
