"use strict";
// The page until the game's first frame: the game's name and a bar of the download, or,
// for a page opened as a file, what it needs instead. It starts the game's script itself,
// so that a page that cannot run it does not try.
var murkhollowLoading = (function () {
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const text = document.getElementById("loading-text");
  // Each download by its address: bytes so far, and the size when the server tells it
  // (a compressed download's size tells the compressed bytes, so it is known at its end).
  const downloads = {};
  // The bar's values as they were shown, and whether the bar still showed at the first
  // frame: what the page's tests read.
  const shown = [];
  let shownAtFirstFrame = null;

  function show() {
    let loaded = 0, total = 0;
    for (const url in downloads) {
      const download = downloads[url];
      if (download.total === null) continue;
      loaded += Math.min(download.loaded, download.total);
      total += download.total;
    }
    const busy = Object.values(downloads).some(d => d.total === null || d.loaded < d.total);
    if (total > 0) {
      bar.value = loaded / total;
      if (shown.length === 0 || shown[shown.length - 1] !== bar.value) shown.push(bar.value);
    }
    text.textContent = busy || total === 0 ? "Loading…" : "Starting…";
  }

  function note(url, loaded, total) {
    downloads[url] = {loaded: loaded, total: total};
    show();
  }

  // The program's WebAssembly comes by fetch: its bytes are counted as they arrive.
  const fetchBefore = window.fetch;
  window.fetch = function (resource, options) {
    const url = String(resource && resource.url || resource);
    if (!url.endsWith(".wasm")) return fetchBefore.apply(this, arguments);
    return fetchBefore.apply(this, arguments).then(response => {
      if (!response.ok || !response.body) return response;
      const encoded = response.headers.get("Content-Encoding");
      const length = Number(response.headers.get("Content-Length")) || null;
      const total = encoded ? null : length;
      let loaded = 0;
      note(url, 0, total);
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const {done, value} = await reader.read();
          if (done) {
            note(url, loaded, loaded);
            controller.close();
            return;
          }
          loaded += value.byteLength;
          note(url, loaded, total);
          controller.enqueue(value);
        },
        cancel(reason) { return reader.cancel(reason); },
      });
      return new Response(counted, {status: response.status, statusText: response.statusText,
                                    headers: response.headers});
    });
  };

  // The pictures come in one data file, whose loader reports "(loaded/total)".
  Module.setStatus = status => {
    const bytes = /\((\d+)\/(\d+)\)/.exec(status);
    if (bytes) note("murkhollow.data", Number(bytes[1]), Number(bytes[2]));
  };

  // The first frame takes the loading screen's place.
  const drawnBefore = murkhollowPage.drawn;
  murkhollowPage.drawn = function () {
    if (shownAtFirstFrame === null) {
      shownAtFirstFrame = !loading.hidden;
      loading.hidden = true;
    }
    return drawnBefore.apply(this, arguments);
  };
  // A notice (a start-up failure) replaces the loading screen too.
  const noticeBefore = murkhollowPage.notice;
  murkhollowPage.notice = function () {
    loading.hidden = true;
    return noticeBefore.apply(this, arguments);
  };

  if (location.protocol === "file:") {
    loading.hidden = true;
    document.getElementById("stage").hidden = true;
    document.getElementById("about").hidden = true;
    document.getElementById("no-server").hidden = false;
  } else {
    const script = document.createElement("script");
    script.src = "murkhollow.js";
    script.async = true;
    script.onerror = () => murkhollowPage.notice("Murkhollow cannot start: murkhollow.js cannot be loaded", false);
    document.body.appendChild(script);
  }

  return {
    shown: shown,
    shownAtFirstFrame: () => shownAtFirstFrame,
  };
})();
