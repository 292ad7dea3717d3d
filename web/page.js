// The page around the game: checks the browser can draw it, downloads the
// game's data (with a retry), keeps progress in IndexedDB, starts the game or
// a runner script, and wakes the sound on the first touch or key.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const script = params.get("script");
  const storeName = params.get("store");
  const cover = document.getElementById("cover");
  const message = document.getElementById("message");
  const bar = document.getElementById("bar");
  const retry = document.getElementById("retry");
  const fullscreen = document.getElementById("fullscreen");
  const opened = performance.now();
  const errors = [];

  function say(text, canRetry) {
    cover.classList.remove("gone");
    message.textContent = text;
    document.getElementById("progress").hidden = true;
    retry.hidden = !canRetry;
  }

  // A script's run ends with its exit code in the title, for whoever watches.
  function finishScript(code) {
    document.title = "exit " + code;
  }

  function fail(text, canRetry) {
    say(text, canRetry);
    if (script && !canRetry) finishScript(1);
  }

  // A script runs without WebGL 2 too, only undrawn, so only a visit needs it.
  if (!script && !document.createElement("canvas").getContext("webgl2")) {
    fail("Ride Missions cannot run in this browser: it needs WebGL 2, which is missing or turned off.\n" +
         "Try a current Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on in its settings.");
    return;
  }

  // Where progress is kept: one IndexedDB database per store name. A script
  // without a store plays on a fresh one that is gone at the end.
  const storeDir = storeName ? "/stores/" + storeName.replace(/[^A-Za-z0-9_.-]/g, "_")
                             : (script ? "" : "/progress");
  // The script, as the page's own file system sees it: paths in it that lead
  // to the game's scenes resolve as they do in the source tree.
  let scriptText = null, scriptPath = "";
  if (script) {
    const base = new URL(".", location.href).pathname;
    const url = new URL(script, location.href);
    scriptPath = "/page/" + (url.pathname.startsWith(base) ? url.pathname.slice(base.length) : url.pathname.replace(/^\//, ""));
  }

  const Module = window.Module = {
    canvas: document.getElementById("canvas"),
    print: (text) => console.log(text),
    printErr: (text) => { console.error(text); errors.push(text); if (errors.length > 20) errors.shift(); },
    setStatus: () => {},
    preRun: [mountStore, placeScript],
    onRuntimeInitialized: start,
    onAbort: (what) => fail("Ride Missions stopped: " + what + "\nReload the page to start again."),
    locateFile: (name) => name,
  };

  // ---- Progress in the browser's storage
  let storeRefused = false, flushing = false, flushAgain = false, lastStamp = "", retryAt = 0;

  function describe(err) {
    if (!err) return "";
    const text = String(err.message || err.name || err);
    if (/quota/i.test(text)) return "the browser's storage for this page is full";
    return "the browser keeps no storage for this page (" + text + ")";
  }

  function mountStore() {
    if (!storeDir) return;
    FS.mkdirTree(storeDir);
    if (!window.indexedDB) {
      storeRefused = true;
      Module.rmStorageProblem = "the browser keeps no storage for this page";
      return;
    }
    FS.mount(IDBFS, {}, storeDir);
    addRunDependency("store");
    FS.syncfs(true, (err) => {
      if (err) {
        // Private mode and the like: the game plays on from memory.
        storeRefused = true;
        Module.rmStorageProblem = describe(err);
        try { FS.unmount(storeDir); FS.mkdirTree(storeDir); } catch (e) { /* stays as it is */ }
      }
      lastStamp = stampOf(storeDir);
      removeRunDependency("store");
    });
  }

  function stampOf(dir) {
    let stamp = "";
    try {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const st = FS.stat(dir + "/" + name);
        stamp += name + ":" + st.size + ":" + st.mtime.getTime() + ";";
      }
    } catch (e) { /* no folder yet */ }
    return stamp;
  }

  // Called by the game after each frame's commit: copies the store into
  // IndexedDB when one of its files changed, one copy at a time.
  Module.rmFlushStore = function () {
    if (!storeDir || storeRefused) return;
    if (flushing) { flushAgain = true; return; }
    // After a refusal (a full quota) the copy is tried again once a second.
    if (retryAt && performance.now() < retryAt) return;
    const stamp = stampOf(storeDir);
    if (stamp === lastStamp) return;
    lastStamp = stamp;
    flushing = true;
    FS.syncfs(false, (err) => {
      flushing = false;
      const problem = describe(err);
      if (problem !== (Module.rmSaveProblem || "")) {
        Module.rmSaveProblem = problem;
        const text = allocateUTF8(problem);
        Module._rm_page_storage(text);
        _free(text);
      }
      if (err) { lastStamp = ""; retryAt = performance.now() + 1000; } else retryAt = 0;
      if (flushAgain) { flushAgain = false; Module.rmFlushStore(); }
      for (const done of flushWaiters.splice(0)) done(err);
    });
  };
  const flushWaiters = [];
  // Whether every change the game made is in IndexedDB (for tests).
  Module.rmStoreSettled = () => !flushing && (!storeDir || storeRefused || stampOf(storeDir) === lastStamp);
  function flushThen(done) {
    if (!storeDir || storeRefused) return done(null);
    lastStamp = "";
    flushWaiters.push(done);
    Module.rmFlushStore();
  }

  function placeScript() {
    if (!script) return;
    FS.mkdirTree(scriptPath.replace(/\/[^/]*$/, ""));
    FS.writeFile(scriptPath, scriptText);
  }

  // ---- Starting
  Module.rmFirstFrame = function () {
    cover.classList.add("gone");
    Module.rmFirstFrameMs = performance.now() - opened;
    console.log("page: first frame " + Math.round(Module.rmFirstFrameMs) + " ms after the page opened");
    if (matchMedia("(pointer: coarse)").matches && document.documentElement.requestFullscreen) fullscreen.hidden = false;
  };

  // A script draws between its frames unless asked not to (&draw=0, for
  // timing the game alone): then it runs headless, in one go.
  const drawScript = script && params.get("draw") !== "0";
  // &timedraw=1: one script frame to each drawn one, each waited for until
  // it is on the canvas, for timing a drawn frame.
  Module.rmTimeDrawing = !!params.get("timedraw");

  // The game's word that a drawn script has ended, with its figures: frames
  // run, frames drawn, and the milliseconds spent running and drawing.
  Module.rmScriptEnded = function (code, figures) {
    Module.rmRunMs = figures.runMs;
    Module.rmScriptFigures = figures;
    console.log("page: the script ran " + figures.frames + " frames and drew " + figures.drawn +
                " (" + Math.round(figures.runMs) + " ms running, " + Math.round(figures.drawMs) + " ms drawing)");
    flushThen(() => finishScript(code));
  };

  function start() {
    const args = script ? (drawScript ? ["--script", scriptPath] : ["--headless", "--script", scriptPath]) : [];
    if (storeDir) args.push("--data-dir", storeDir);
    // Straight into a level, as --level does on the desktop, and the trace
    // into the page's memory, where tests read it.
    if (params.get("level")) args.push("--level", params.get("level"));
    if (params.get("vehicle")) args.push("--vehicle", params.get("vehicle"));
    if (params.get("trace")) args.push("--trace", "/trace.jsonl");
    if (params.get("quality")) args.push("--quality", params.get("quality"));
    let code;
    const began = performance.now();
    try {
      code = Module.callMain(args);
      Module.rmRunMs = performance.now() - began;
    } catch (e) {
      if (e && e.name === "ExitStatus") code = e.status;
      else if (e !== "unwind") throw e;
    }
    if (script) {
      // A drawn script goes on in the browser's frames and says when it ends.
      if (code === undefined && drawScript) return;
      flushThen(() => finishScript(code === undefined ? 0 : code));
    } else if (code !== undefined) {
      fail("Ride Missions could not start:\n" + (errors.slice(-3).join("\n") || "exit " + code));
    }
  }

  // For tests: the scene on show and where an object is, [x, y, z] or null.
  Module.rmScene = () => Module._rm_page_scene();
  Module.rmWhere = function (name) {
    const text = allocateUTF8(name), out = _malloc(12);
    const found = Module._rm_page_position(text, out);
    const xyz = found ? Array.from(HEAPF32.subarray(out >> 2, (out >> 2) + 3)) : null;
    _free(text); _free(out);
    return xyz;
  };
  // The game's own time for its frames, drawing included, in milliseconds:
  // the mean of the last second's frames.
  Module.rmFrameMs = () => Module._rm_page_frame_ms();
  Module.rmTrace = () => { try { return FS.readFile("/trace.jsonl", { encoding: "utf8" }); } catch (e) { return ""; } };

  // ---- Downloads, with a way to try again
  function download(url, onProgress) {
    return fetch(url).then((response) => {
      if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
      const total = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !total) return response.arrayBuffer();
      const reader = response.body.getReader();
      const chunks = [];
      let got = 0;
      const pump = () => reader.read().then(({ done, value }) => {
        if (done) {
          const all = new Uint8Array(got);
          let at = 0;
          for (const c of chunks) { all.set(c, at); at += c.length; }
          return all.buffer;
        }
        chunks.push(value);
        got += value.length;
        onProgress(got / total);
        return pump();
      });
      return pump();
    });
  }

  function load() {
    say("Loading Ride Missions…", false);
    document.getElementById("progress").hidden = false;
    const jobs = [download("ride-missions.data", (f) => { bar.style.width = Math.round(f * 100) + "%"; })];
    if (script) jobs.push(fetch(new URL(script, location.href)).then((r) => {
      if (!r.ok) throw new Error(script + ": " + r.status + " " + r.statusText);
      return r.text();
    }));
    Promise.all(jobs).then(([data, text]) => {
      scriptText = text;
      Module.getPreloadedPackage = () => data;
      const tag = document.createElement("script");
      tag.src = "ride-missions.js";
      tag.onerror = () => fail("The game could not be downloaded. Check the connection and try again.", true);
      document.body.appendChild(tag);
    }).catch((e) => {
      console.error("page: " + e.message);
      if (script && /\.rms/.test(e.message)) { console.error("ride-missions: cannot read " + script); finishScript(2); }
      fail("The game's data could not be downloaded (" + e.message + ").\nCheck the connection and try again.", true);
    });
  }
  retry.addEventListener("click", load);

  // ---- Sound may start only once the player has touched or pressed something
  function wakeSound() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  for (const type of ["pointerdown", "touchend", "keydown", "mousedown"])
    window.addEventListener(type, wakeSound, { capture: true, passive: true });

  // ---- Phones: full screen, held in landscape
  fullscreen.addEventListener("click", () => {
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    }).catch(() => {});
  });
  document.addEventListener("fullscreenchange", () => { fullscreen.hidden = !!document.fullscreenElement; });

  load();
})();
