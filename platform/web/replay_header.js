"use strict";
// The replay file's header for the page's scripts (docs/replay-format.md): the fixed
// fields of each layout in the file's order, read from that one list. ReplayHeader.read
// gives {version, finish, frames, nameLength, raceLength} or null for bytes that are no
// replay the page knows.
var ReplayHeader = (function () {
  const COMMON = [["magic", 4], ["version", 2], ["flags", 2], ["fingerprint", 8], ["rng", 8],
    ["screen", 1], ["nextScreen", 1], ["fadePhase", 1], ["reserved", 1], ["fade", 4], ["finish", 4],
    ["frames", 4]];
  const FIELDS = {
    1: COMMON.concat([["values", 4], ["rawSize", 4], ["packedSize", 4], ["nameLength", 1]]),
    2: COMMON.concat([["rulesVersion", 2], ["reserved2", 2], ["rawSize", 4], ["packedSize", 4],
      ["nameLength", 1], ["raceLength", 1]]),
  };
  function read(bytes) {
    if (!bytes || bytes.length < 6 || String.fromCharCode(...bytes.subarray(0, 4)) != "MHRP") return null;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    const fields = FIELDS[view.getUint16(4, true)];
    if (!fields) return null;
    const header = {raceLength: 0};
    let at = 0;
    for (const [name, size] of fields) {
      if (at + size > bytes.length) return null;
      if (size == 1) header[name] = view.getUint8(at);
      else if (size == 2) header[name] = view.getUint16(at, true);
      else if (size == 4) header[name] = name == "finish" ? view.getInt32(at, true) : view.getUint32(at, true);
      at += size;
    }
    return header;
  }
  return {read};
})();
