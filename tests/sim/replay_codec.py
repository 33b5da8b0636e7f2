"""Reads and writes replay files as docs/replay-format.md lays them out, so that tests
can change one thing in a replay (a press, the clock, the version, the name) and write it
back with a correct checksum. Written from the format's description alone; the one codec
of the Python tests (the world table's helpers use it too).

A replay reads as a dict. Its frames are the frames' samples, each a dict: close,
clock, mouse_x, mouse_y, cleared, presses, keys ({key: hits}), chars (list of codes).
Files of layout 1 read into the same samples; files are always written in layout 2."""

import struct
import zlib

NEWEST = 2
# The header's fixed fields in the file's order, per layout: (name, struct code).
_COMMON = [("magic", "4s"), ("version", "H"), ("flags", "H"), ("fingerprint", "Q"), ("rng", "Q"),
           ("screen", "B"), ("next_screen", "B"), ("fade_phase", "B"), ("reserved", "B"), ("fade", "f"),
           ("finish", "i"), ("frames", "I")]
FIELDS = {
    1: _COMMON + [("values", "I"), ("raw_size", "I"), ("packed_size", "I"), ("name_size", "B")],
    2: _COMMON + [("rules_version", "H"), ("reserved2", "H"), ("raw_size", "I"), ("packed_size", "I"),
                  ("name_size", "B"), ("race_size", "B")],
}
_STRUCTS = {v: struct.Struct("<" + "".join(code for _, code in f)) for v, f in FIELDS.items()}
ESCAPE = 27
# Layout 1's value kinds.
_CLOSE, _CLOCK, _MOUSE_X, _MOUSE_Y, _PRESSES, _KEY_HITS, _CHAR = range(7)
# Layout 2's frame flags.
_F_CLOSE, _F_CLEARED, _F_PRESSES, _F_KEYS, _F_CHARS = 1, 2, 4, 8, 16


def offset(field, version=NEWEST):
    """Where a header field begins in a layout."""
    at = 0
    for name, code in FIELDS[version]:
        if name == field:
            return at
        at += struct.calcsize("<" + code)
    raise KeyError(field)


def header(data):
    """The header's fields as a dict, and the header's size."""
    version = struct.unpack_from("<H", data, 4)[0]
    layout = _STRUCTS[version]
    fields = dict(zip((name for name, _ in FIELDS[version]), layout.unpack_from(data)))
    fields.setdefault("rules_version", 1)
    fields.setdefault("race_size", 0)
    return fields, layout.size


def time_ms(data):
    """The finishing time written in a replay's bytes."""
    return header(data)[0]["finish"]


def _varint(data, at):
    value, shift = 0, 0
    while True:
        b = data[at]
        at += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return value, at


def _put_varint(out, value):
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)


def _wrap32(v):
    return (v + 2**31) % 2**32 - 2**31


def _unzigzag(z):
    return (z >> 1) ^ -(z & 1)


def _zigzag(v):
    return ((v << 1) ^ (v >> 31)) & 0xFFFFFFFF


def sample(clock=0, mouse_x=0, mouse_y=0, close=False, cleared=False, presses=0, keys=None, chars=None):
    return {"close": close, "clock": clock, "mouse_x": mouse_x, "mouse_y": mouse_y, "cleared": cleared,
            "presses": presses, "keys": dict(keys or {}), "chars": list(chars or [])}


def _read_values(raw, frame_count):
    """Layout 1: each frame's values in the order read, as that frame's sample."""
    frames, at, previous, last = [], 0, [0] * 7, sample()
    for _ in range(frame_count):
        count = raw[at]
        at += 1
        frame = sample(last["clock"], last["mouse_x"], last["mouse_y"])
        for _ in range(count):
            kind = raw[at]
            at += 1
            key = 0
            if kind == _KEY_HITS:
                key = raw[at]
                at += 1
            zigzag, at = _varint(raw, at)
            previous[kind] = value = _wrap32(previous[kind] + _unzigzag(zigzag))
            if kind == _CLOSE:
                frame["close"] = value != 0
            elif kind in (_CLOCK, _MOUSE_X, _MOUSE_Y):
                frame[{_CLOCK: "clock", _MOUSE_X: "mouse_x", _MOUSE_Y: "mouse_y"}[kind]] = value
            elif kind == _PRESSES:
                frame["presses"] += max(value, 0)
            elif kind == _KEY_HITS and value > 0:
                frame["keys"][key] = frame["keys"].get(key, 0) + value
            elif kind == _CHAR and value:
                frame["chars"].append(value)
        frames.append(frame)
        last = frame
    return frames


def _read_samples(raw, frame_count):
    frames, at, last = [], 0, sample()
    for _ in range(frame_count):
        flags = raw[at]
        at += 1
        frame = sample(close=bool(flags & _F_CLOSE), cleared=bool(flags & _F_CLEARED))
        for field in ("clock", "mouse_x", "mouse_y"):
            z, at = _varint(raw, at)
            frame[field] = _wrap32(last[field] + _unzigzag(z))
        if flags & _F_PRESSES:
            frame["presses"], at = _varint(raw, at)
        if flags & _F_KEYS:
            count = raw[at] + 1
            at += 1
            for _ in range(count):
                key = raw[at]
                frame["keys"][key], at = _varint(raw, at + 1)
        if flags & _F_CHARS:
            count, at = _varint(raw, at)
            for _ in range(count):
                code, at = _varint(raw, at)
                frame["chars"].append(code)
        frames.append(frame)
        last = frame
    return frames


def read(data):
    """The replay as a dict (see the module's text)."""
    fields, at = header(data)
    name = data[at:at + fields["name_size"]].decode("utf-8")
    at += fields["name_size"]
    race = data[at:at + fields["race_size"]].decode("ascii")
    at += fields["race_size"]
    raw = zlib.decompress(data[at:at + fields["packed_size"]])
    reader = _read_values if fields["version"] == 1 else _read_samples
    return {"version": fields["version"], "rules_version": fields["rules_version"], "fingerprint": fields["fingerprint"],
            "rng": fields["rng"], "shell": (fields["screen"], fields["next_screen"], fields["fade_phase"], fields["fade"]),
            "finish": fields["finish"], "name": name, "race": race, "frames": reader(raw, fields["frames"])}


def write(replay, version=None, name=None):
    """The file's bytes (layout 2) for a replay dict as read() gives it; `version` and
    `name` (text or raw bytes) put another in the header."""
    raw, last = bytearray(), sample()
    for frame in replay["frames"]:
        keys = sorted((k, v) for k, v in frame["keys"].items() if v > 0)
        flags = ((_F_CLOSE if frame["close"] else 0) | (_F_CLEARED if frame["cleared"] else 0)
                 | (_F_PRESSES if frame["presses"] > 0 else 0) | (_F_KEYS if keys else 0)
                 | (_F_CHARS if frame["chars"] else 0))
        raw.append(flags)
        for field in ("clock", "mouse_x", "mouse_y"):
            _put_varint(raw, _zigzag(_wrap32(frame[field] - last[field])))
        if frame["presses"] > 0:
            _put_varint(raw, frame["presses"])
        if keys:
            raw.append(len(keys) - 1)
            for key, hits in keys:
                raw.append(key)
                _put_varint(raw, hits)
        if frame["chars"]:
            _put_varint(raw, len(frame["chars"]))
            for code in frame["chars"]:
                _put_varint(raw, code)
        last = frame
    packed = zlib.compress(bytes(raw), 9)
    name = replay["name"] if name is None else name
    name = name.encode("utf-8") if isinstance(name, str) else name
    race = replay.get("race", "").encode("ascii")
    screen, next_screen, fade_phase, fade = replay["shell"]
    values = dict(magic=b"MHRP", version=NEWEST if version is None else version, flags=0,
                  fingerprint=replay["fingerprint"], rng=replay["rng"], screen=screen, next_screen=next_screen,
                  fade_phase=fade_phase, reserved=0, fade=fade, finish=replay["finish"], frames=len(replay["frames"]),
                  rules_version=replay.get("rules_version", 1), reserved2=0, raw_size=len(raw),
                  packed_size=len(packed), name_size=len(name), race_size=len(race))
    out = _STRUCTS[NEWEST].pack(*(values[field] for field, _ in FIELDS[NEWEST])) + name + race + packed
    return out + struct.pack("<I", zlib.crc32(out))


def renamed(data, name):
    """The same game under another name (UTF-8 text or raw bytes), its checksum made right."""
    return write(read(data), name=name)


def with_checksum(body):
    """Bytes with a correct checksum appended to everything but their old one."""
    body = body[:-4]
    return body + struct.pack("<I", zlib.crc32(body))
