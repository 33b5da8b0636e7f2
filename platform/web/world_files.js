"use strict";
// Runs from any game for the world panel: a replay file opened in the panel or dropped on
// it (one the desktop game kept in its replays/ folder, or a copy) is offered for sending
// like the page's own last game. A file dropped elsewhere on the page is watched
// (replay_share.js).
(function () {
  const panel = document.getElementById("world");
  if (!panel || typeof murkhollowWorld == "undefined") return;
  const MAX_REPLAY_BYTES = 256 * 1024;  // the table takes no larger body

  const style = document.createElement("style");
  style.textContent = `
    #world.dropping { outline: 3px dashed #9cf; outline-offset: -3px; }
    #world-file-row small { display: block; color: #aaa; }`;
  document.head.appendChild(style);

  const row = document.createElement("label");
  row.id = "world-file-row";
  row.innerHTML = 'Send a replay file <input id="world-file" type="file" accept=".mhr">' +
    "<small>or drop one here; the desktop game keeps them in its replays folder</small>";
  panel.insertBefore(row, panel.querySelector("#world-said"));
  const input = row.querySelector("#world-file");
  const said = panel.querySelector("#world-said");

  async function open(file) {
    if (!file || panel.hidden) return;
    if (file.size > MAX_REPLAY_BYTES) {
      said.textContent = file.name + " is larger than a replay can be.";
      return;
    }
    try {
      murkhollowWorld.offer(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch (error) {
      said.textContent = file.name + " cannot be read.";
    }
  }

  input.addEventListener("change", () => {
    open(input.files[0]);
    input.value = "";  // the same file chosen again is offered again
  });

  // A file dropped on the panel is the panel's: the page's own drop (watching) never sees it.
  function carriesFiles(event) {
    return event.dataTransfer && [...event.dataTransfer.types].includes("Files");
  }
  panel.addEventListener("dragover", event => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.stopPropagation();
    event.dataTransfer.dropEffect = "copy";
    panel.classList.add("dropping");
  });
  panel.addEventListener("dragleave", event => {
    if (!panel.contains(event.relatedTarget)) panel.classList.remove("dropping");
  });
  panel.addEventListener("drop", event => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.stopPropagation();
    panel.classList.remove("dropping");
    open(event.dataTransfer.files[0]);
  });
})();
