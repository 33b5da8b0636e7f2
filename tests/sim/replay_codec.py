"""Reads and writes replay files as docs/replay-format.md lays them out, so that tests
can change one thing in a replay (a press, the clock, the version) and write it back
with a correct checksum. Written from the format's description alone."""

import struct
import zlib

HEADER = struct.Struct("<4sHHQQBBBBfiIIIIB")
CLOSE, CLOCK, MOUSE_X, MOUSE_Y, PRESSES, KEY_HITS, CHAR = range(7)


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


def read(data):
    """The replay as a dict; frames are lists of [kind, key, value]."""
    fields = HEADER.unpack_from(data)
    (magic, version, flags, fingerprint, rng, screen, next_screen, fade_phase, reserved, fade,
     finish, frame_count, value_count, raw_size, packed_size, name_size) = fields
    name = data[HEADER.size:HEADER.size + name_size].decode("utf-8")
    packed = data[HEADER.size + name_size:HEADER.size + name_size + packed_size]
    raw = zlib.decompress(packed)
    frames, at, previous = [], 0, [0] * 7
    for _ in range(frame_count):
        count = raw[at]
        at += 1
        frame = []
        for _ in range(count):
            kind = raw[at]
            at += 1
            key = 0
            if kind == KEY_HITS:
                key = raw[at]
                at += 1
            zigzag, at = _varint(raw, at)
            delta = (zigzag >> 1) ^ -(zigzag & 1)
            previous[kind] = _wrap32(previous[kind] + delta)
            frame.append([kind, key, previous[kind]])
        frames.append(frame)
    return {"version": version, "fingerprint": fingerprint, "rng": rng,
            "shell": (screen, next_screen, fade_phase, fade), "finish": finish, "name": name,
            "frames": frames}


def write(replay, version=None):
    """The file's bytes for a replay dict as read() gives it."""
    raw, previous = bytearray(), [0] * 7
    for frame in replay["frames"]:
        raw.append(len(frame))
        for kind, key, value in frame:
            raw.append(kind)
            if kind == KEY_HITS:
                raw.append(key)
            delta = _wrap32(value - previous[kind])
            _put_varint(raw, ((delta << 1) ^ (delta >> 31)) & 0xFFFFFFFF)
            previous[kind] = value
    packed = zlib.compress(bytes(raw), 9)
    name = replay["name"].encode("utf-8")
    screen, next_screen, fade_phase, fade = replay["shell"]
    values = sum(len(f) for f in replay["frames"])
    out = HEADER.pack(b"MHRP", replay["version"] if version is None else version, 0,
                      replay["fingerprint"], replay["rng"], screen, next_screen, fade_phase, 0, fade,
                      replay["finish"], len(replay["frames"]), values, len(raw), len(packed), len(name))
    out += name + packed
    return out + struct.pack("<I", zlib.crc32(out))


def with_checksum(body):
    """Bytes with a correct checksum appended to everything but their old one."""
    body = body[:-4]
    return body + struct.pack("<I", zlib.crc32(body))
