"use strict";
// The race this page plays. A #race=CODE link opens the page in that race (#race=daily is
// today's race, the UTC day): every game of the visit is a game of it, on one course for
// every player. The page names the race beside the canvas with a link to challenge a
// friend, and offers the controls to pick a race (the world panel shows them). The game
// asks for murkhollowRace.code once, at start-up.
const murkhollowRace = (function () {
  const PICKED = /^[a-z0-9-]{1,32}$/;

  function pad(n) { return String(n).padStart(2, "0"); }
  function today() {
    const now = new Date();
    return "daily-" + now.getUTCFullYear() + "-" + pad(now.getUTCMonth() + 1) + "-" + pad(now.getUTCDate());
  }
  // A real UTC day, as the game checks it too.
  function realDay(code) {
    const m = /^daily-(\d{4})-(\d{2})-(\d{2})$/.exec(code);
    if (!m || +m[1] < 1970) return false;
    const day = new Date(Date.UTC(+m[1], +m[2] - 1, +m[3]));
    return day.getUTCFullYear() == +m[1] && day.getUTCMonth() == +m[2] - 1 && day.getUTCDate() == +m[3];
  }
  // The race code for what was typed, or null: "daily" is today's race.
  function resolve(text) {
    text = String(text).trim().toLowerCase();
    if (text == "daily") return today();
    if (text.startsWith("daily")) return realDay(text) ? text : null;
    return PICKED.test(text) ? text : null;
  }
  function linkTo(code) { return location.href.split("#")[0] + "#race=" + code; }

  const asked = /^#race=(.*)$/.exec(location.hash);
  let code = "";
  if (asked) {
    try {
      code = resolve(decodeURIComponent(asked[1])) || "";
    } catch (error) {
      code = "";
    }
  }
  // The game runs its own loop until it ends: another race is a new visit.
  function open(text) {
    const next = resolve(text);
    if (next === null) return false;
    location.hash = "#race=" + next;
    location.reload();
    return true;
  }
  window.addEventListener("hashchange", () => {
    const next = /^#race=(.*)$/.exec(location.hash);
    if (next && resolve(decodeURIComponent(next[1])) != code) location.reload();
  });

  const style = document.createElement("style");
  style.textContent = `
    #race { position: fixed; top: 0.5em; left: 0.5em; padding: 0.3em 0.6em; background: #111c;
            font-size: 15px; border-radius: 0.3em; z-index: 1; }
    #race a { color: #9cf; margin-left: 0.6em; }
    .race-pick input { font: inherit; width: 9em; }
    .race-pick button { margin-top: 0.3em; }`;
  document.head.appendChild(style);
  if (code) {
    const label = document.createElement("div");
    label.id = "race";
    label.append("Race " + code);
    const challenge = document.createElement("a");
    challenge.href = linkTo(code);
    challenge.textContent = "Challenge a friend";
    challenge.title = "A link to this race: whoever opens it plays the same course";
    challenge.addEventListener("click", event => {
      event.preventDefault();
      if (navigator.clipboard) navigator.clipboard.writeText(challenge.href).catch(() => {});
      challenge.textContent = "Link copied: " + challenge.href;
    });
    label.append(challenge);
    document.body.appendChild(label);
  }

  // "Today's race" and a field for a race's code, for a panel to show.
  function controls() {
    const box = document.createElement("form");
    box.className = "race-pick";
    box.innerHTML = '<button id="race-today" type="button">Today\'s race</button> ' +
      '<input id="race-code" placeholder="race code" maxlength="32" aria-label="Race code"> ' +
      '<button id="race-go" type="submit">Race</button> <span id="race-said" role="status"></span>';
    box.querySelector("#race-today").addEventListener("click", () => open("daily"));
    box.addEventListener("submit", event => {
      event.preventDefault();
      if (!open(box.querySelector("#race-code").value)) {
        box.querySelector("#race-said").textContent =
          "A race code is daily, daily-YYYY-MM-DD, or 1 to 32 of a-z, 0-9 and -.";
      }
    });
    return box;
  }

  return {code, today, resolve, open, controls};
})();
