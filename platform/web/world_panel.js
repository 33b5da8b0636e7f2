"use strict";
// The world table beside the game: the ten best runs from the server that serves the
// page, refreshed after each game, and "Send to the world table" after a finished game,
// or for a replay file opened in the panel or dropped on it (world_files.js). A game without a
// name of its own is sent under the name typed in the panel.
// A page from a static host has no /api/table: the panel then never shows.
(function () {
  // The replay the game keeps of its last game, in the game's own folder; its header is
  // read by replay_header.js (the finishing time is -1 when unfinished, the name's length
  // 0 until a name is confirmed).
  const LAST_REPLAY = "replays/last.mhr";

  const style = document.createElement("style");
  style.textContent = `
    #world { position: fixed; top: 0; right: 0; bottom: 0; width: 16em; box-sizing: border-box;
             padding: 0.8em; overflow-y: auto; font-size: 15px; background: #111; user-select: text; }
    body.world #stage, body.world #about { margin-right: 16em; }
    #world h2 { font-size: 1.1em; margin: 0 0 0.5em; }
    #world ol { padding-left: 1.8em; margin: 0; }
    #world li { margin: 0.15em 0; }
    #world .time { float: right; font-variant-numeric: tabular-nums; }
    #world a { color: #9cf; }
    #world button { font: inherit; margin-top: 0.8em; padding: 0.3em 0.8em; cursor: pointer; }
    #world label { display: block; margin-top: 0.8em; }
    #world input { font: inherit; width: 100%; box-sizing: border-box; }
    #world-said { min-height: 1.5em; margin-top: 0.5em; }
    #world-tabs button { margin: 0 0.3em 0.5em 0; padding: 0.2em 0.5em; }
    #world-tabs button[aria-selected=true] { font-weight: bold; }`;
  document.head.appendChild(style);

  const panel = document.createElement("aside");
  panel.id = "world";
  panel.hidden = true;
  panel.innerHTML = '<h2>World table</h2><div id="world-tabs" role="tablist"></div><ol id="world-rows"></ol>' +
    '<label id="world-name-row" hidden>Name for the table <input id="world-name" maxlength="20"></label>' +
    '<button id="world-send" type="button" hidden>Send to the world table</button>' +
    '<p id="world-said" role="status"></p>';
  document.body.appendChild(panel);
  const rows = panel.querySelector("#world-rows");
  const send = panel.querySelector("#world-send");
  const said = panel.querySelector("#world-said");
  const nameRow = panel.querySelector("#world-name-row");
  const nameField = panel.querySelector("#world-name");
  // The game reads the keyboard from the whole window and keeps the keys it takes from the
  // page: a name typed here is the panel's alone.
  nameField.addEventListener("keydown", event => {
    event.stopPropagation();
    if (event.key == "Enter") send.click();
  });
  // A name refused by the table's rules may be typed again and sent again.
  nameField.addEventListener("input", () => { send.disabled = false; });
  // A table per race (page_race.js): this page's race, or today's, first; free play beside it.
  const races = typeof murkhollowRace != "undefined" ? murkhollowRace : null;
  const tabs = races ? [races.code || races.today(), ""] : [""];
  let shown = tabs[0];
  for (const race of tabs) {
    const tab = document.createElement("button");
    tab.type = "button";
    tab.setAttribute("role", "tab");
    tab.dataset.race = race;
    tab.textContent = !race ? "Free play" : race == races.today() ? "Today's race" : "Race " + race;
    tab.addEventListener("click", () => { shown = race; refresh(); });
    panel.querySelector("#world-tabs").appendChild(tab);
  }
  if (races) panel.appendChild(races.controls());

  // 83450 ms as "1:23.45", the game's own way of showing a time.
  function clock(ms) {
    const hundredths = Math.floor(ms / 10);
    const seconds = Math.floor(hundredths / 100);
    return Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0") + "." +
      String(hundredths % 100).padStart(2, "0");
  }

  // A run's replay: played in the page when the page has its replay player (which plays
  // the replay a #run= link carries, base64url-coded), otherwise a file to open with the
  // desktop game (murkhollow --replay FILE).
  function playLink(row) {
    const link = document.createElement("a");
    link.href = "api/runs/" + encodeURIComponent(row.id);
    link.download = "murkhollow-" + row.rank + ".mhr";
    link.textContent = "watch";
    link.addEventListener("click", async event => {
      if (typeof murkhollowShare == "undefined") return;
      event.preventDefault();
      const answer = await fetch(link.href);
      if (!answer.ok) return;
      const bytes = new Uint8Array(await answer.arrayBuffer());
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      // The game runs its own loop until it ends: a new visit watches the run afresh.
      location.hash = "#run=" + btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
      location.reload();
    });
    return link;
  }

  // Names are set as text, never as markup.
  async function refresh() {
    let table;
    try {
      const answer = await fetch("api/table?limit=10" + (shown ? "&race=" + encodeURIComponent(shown) : ""),
        {cache: "no-store"});
      const json = answer.ok && (answer.headers.get("Content-Type") || "").startsWith("application/json");
      table = json ? await answer.json() : null;
    } catch (error) {
      table = null;
    }
    if (!table) {
      // No world table behind this page (a static host): the panel stays away.
      if (panel.hidden) panel.dataset.state = "absent";
      return;
    }
    for (const tab of panel.querySelectorAll("#world-tabs button")) {
      tab.setAttribute("aria-selected", String(tab.dataset.race == shown));
    }
    rows.replaceChildren(...table.rows.map(row => {
      const item = document.createElement("li");
      const time = document.createElement("span");
      time.className = "time";
      time.textContent = clock(row.time_ms);
      item.append(time, document.createTextNode(row.name + " "), playLink(row));
      return item;
    }));
    panel.hidden = false;
    panel.dataset.state = "shown";
    document.body.classList.add("world");
    window.dispatchEvent(new Event("resize"));  // the page fits the canvas to the room left
  }

  // The game's files live in the module's file system once it runs.
  function lastReplay() {
    try {
      return typeof FS != "undefined" ? FS.readFile(LAST_REPLAY) : null;
    } catch (error) {
      return null;  // no game played yet
    }
  }

  // The replay the button sends: the page's last game, or a file opened in the panel or
  // dropped on it, `from` naming it (null for the page's own game).
  let offered = null;
  function offer(replay, from) {
    const header = ReplayHeader.read(replay);
    const usable = header != null && header.finish >= 0;
    const named = usable && header.nameLength > 0;
    offered = usable ? replay : null;
    send.hidden = panel.hidden || !usable;
    send.disabled = false;
    nameRow.hidden = send.hidden || named;
    if (panel.hidden) return;
    if (header == null) {
      said.textContent = from ? from + " is not a replay file." : "";
    } else if (!usable) {
      said.textContent = from ? from + " is a game that was not finished: it has no time to enter." : "";
    } else {
      const time = clock(header.finish);
      // The page's own game may still be asking for its name (a time in the player's ten
      // best): the name confirmed there then replaces this offer.
      said.textContent = named ? (from ? from + ": " + time + " by " + header.name + "." : "")
        : from ? from + ": a game of " + time + " without a name: type the name to enter it under."
        : "A game of " + time + " without a name: enter it in the game when asked, or type it here.";
    }
  }

  // A game has ended when its replay is written anew (again when its name is entered).
  let lastSeen = null;
  function watchGames() {
    const replay = lastReplay();
    const changed = replay && (!lastSeen || replay.length != lastSeen.length ||
      replay.some((byte, i) => byte != lastSeen[i]));
    if (changed) {
      lastSeen = replay;
      refresh();
      // A finished game that enters the player's own ten best has a name once it is
      // confirmed in the game; one that does not is sent under the name typed here.
      offer(replay, null);
    }
  }

  send.addEventListener("click", async () => {
    const replay = offered;
    if (!replay) return;
    if (!nameRow.hidden && !nameField.value) {
      said.textContent = "Type the name to enter the game under.";
      nameField.focus();
      return;
    }
    send.disabled = true;
    said.textContent = "Sending...";
    try {
      const query = nameRow.hidden ? "" : "?name=" + encodeURIComponent(nameField.value);
      const answer = await fetch("api/runs" + query, {method: "POST", body: replay,
        headers: {"Content-Type": "application/octet-stream"}});
      const body = await answer.json();
      if (answer.status == 201 || answer.status == 200) {
        said.textContent = (answer.status == 201 ? "Entered at rank " : "Already entered, at rank ") +
          body.rank + " with " + clock(body.time_ms) + ".";
        send.hidden = nameRow.hidden = true;
        if (races) shown = races.code;  // the table the run went into: this page's race, or free play
      } else {
        said.textContent = "Not entered: " + body.error;
        send.disabled = answer.status == 422;  // the same run would be refused again
      }
    } catch (error) {
      said.textContent = "The world table cannot be reached.";
      send.disabled = false;
    }
    refresh();
  });

  // For the panel's other scripts.
  window.murkhollowWorld = {offer};

  refresh();
  setInterval(watchGames, 1000);
})();
