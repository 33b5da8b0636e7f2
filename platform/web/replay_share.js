"use strict";
// Replays in the page, outside the game's canvas: "Watch my best run", "Copy a link to this
// run" after a finished game, "Open a replay file" (or a file dropped on the page), and
// opening a shared link. A link carries the replay file (whose frames are already zlib-
// packed) in its fragment, base64url-coded: #run=...; no server is involved. A run from a
// link or a file is watched without touching the visitor's own table. The game asks
// murkhollowShare.request() once after start-up what to watch; a replay it cannot play
// comes back through refused(), and the game is then played as usual.
var murkhollowShare = (function () {
  const WATCH_FILE = "/shared-run.mhr";
  const bar = document.createElement("div");
  bar.id = "share";
  bar.innerHTML =
    '<button id="share-best" type="button" hidden>Watch my best run</button>' +
    '<button id="share-link" type="button" hidden>Copy a link to this run</button>' +
    '<button id="share-open" type="button">Open a replay file</button>' +
    '<input id="share-file" type="file" accept=".mhr" hidden>' +
    '<span id="share-status" role="status"></span>';
  const message = document.createElement("div");
  message.id = "share-message";
  message.hidden = true;
  message.setAttribute("role", "alert");
  const style = document.createElement("style");
  // The bar lies under the canvas, in the page's margin around the game; a message about
  // a link lies over it until closed.
  style.textContent =
    "#share { position: fixed; top: 0; left: 0; right: 0; z-index: -1; display: flex; gap: 0.5em;" +
    " padding: 4px; font: 14px sans-serif; }" +
    "#share button { font: inherit; cursor: pointer; }" +
    "#share-message { position: fixed; top: 0; left: 0; right: 0; z-index: 10; padding: 0.6em 1em;" +
    " background: #5a1e1e; color: #fff; font: 16px sans-serif; cursor: pointer; }" +
    "#share-message[hidden], #share [hidden] { display: none; }";
  document.head.appendChild(style);
  document.body.appendChild(bar);
  document.body.appendChild(message);
  const $ = id => document.getElementById(id);

  let pending = null;        // what the game should watch: {file: bytes} or {row: "1"}
  let lastFinished = null;   // the bytes of the last finished game's replay

  function toBase64Url(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 == 1) throw new Error("it is not base64url text");
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return Uint8Array.from(binary, c => c.charCodeAt(0));
  }
  function showMessage(text) {
    message.textContent = text + " (click to close)";
    message.hidden = false;
  }
  message.addEventListener("click", () => { message.hidden = true; });

  // A finished game's replay has a finishing time of 0 or more.
  function finished(bytes) {
    const header = ReplayHeader.read(bytes);
    return header != null && header.finish >= 0;
  }
  function linkTo(bytes) {
    return location.href.split("#")[0] + "#run=" + toBase64Url(bytes);
  }
  function watchNow(hash) {
    // The game runs its own loop until it ends: a new visit starts the watching afresh.
    location.hash = hash;
    location.reload();
  }

  // A link's run, read before the game starts.
  const hash = location.hash;
  if (hash.startsWith("#run=")) {
    try {
      pending = {file: fromBase64Url(hash.substring(5))};
      if (pending.file.length == 0) throw new Error("it holds no replay");
    } catch (e) {
      pending = null;
      showMessage("This link's run cannot be played: " + e.message + ". Here is the game to play instead.");
    }
  } else if (hash == "#best") {
    pending = {row: "1"};
  }

  $("share-best").addEventListener("click", () => watchNow("#best"));
  $("share-link").addEventListener("click", async () => {
    const link = linkTo(lastFinished);
    $("share-link").dataset.link = link;
    try {
      await navigator.clipboard.writeText(link);
      $("share-status").textContent = "Link copied.";
    } catch (e) {
      // Without clipboard access the link is shown to copy by hand.
      $("share-status").textContent = link;
    }
  });
  $("share-open").addEventListener("click", () => $("share-file").click());
  async function open(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    watchNow("#run=" + toBase64Url(bytes));
  }
  $("share-file").addEventListener("change", event => {
    if (event.target.files.length) open(event.target.files[0]);
  });
  document.addEventListener("dragover", event => event.preventDefault());
  document.addEventListener("drop", event => {
    event.preventDefault();
    if (event.dataTransfer.files.length) open(event.dataTransfer.files[0]);
  });

  return {
    // What the game should watch (see web_page.h); a file is written for it to read.
    request() {
      this.refresh();
      try { this.stored("replays/last.mhr", false); } catch (e) {}
      if (!pending) return "";
      if (pending.row) return pending.row;
      FS.writeFile(WATCH_FILE, pending.file);
      return WATCH_FILE;
    },
    refused(problem) {
      const why = problem.startsWith(WATCH_FILE + ": ") ? problem.substring(WATCH_FILE.length + 2) : problem;
      const what = pending && pending.row ? "Your best run" : "This link's run";
      showMessage(what + " cannot be played: " + why + ". Here is the game to play instead.");
      pending = null;
    },
    // A stored file changed: offer the best run once the table has one, and a link to the
    // last game once it was finished.
    stored(path, removed) {
      if (!path.startsWith("replays/")) return;
      if (path == "replays/last.mhr" && !removed) {
        const bytes = FS.readFile(path);
        lastFinished = finished(bytes) ? bytes : null;
        $("share-link").hidden = !lastFinished;
        $("share-status").textContent = "";
      }
      this.refresh();
    },
    refresh() {
      let entries = [];
      try { entries = FS.readdir("replays").filter(name => /^[0-9a-f]{16}\.mhr$/.test(name)); } catch (e) {}
      $("share-best").hidden = entries.length == 0;
    },
    // The watched run's frames are over; the page shows its time (tests read watched).
    over(finishMs, frames) {
      this.watched = {finish: finishMs, frames: frames};
      $("share-status").textContent = finishMs >= 0
        ? "Watched a run finished in " + (finishMs / 1000).toFixed(2) + " s. Escape leaves."
        : "Watched a run left before its end. Escape leaves.";
    },
    watched: null,
  };
})();
