// Runs a runner script in the web build under Node, as the page does with
// ?script=, and prints the best time of N fresh runs in milliseconds.
// Run from the build-web folder: node node_script.js SCRIPT [N]
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const [script, runs] = [process.argv[2], Number(process.argv[3] || 1)];
if (process.env.RM_NODE_ONE_RUN) {
  const text = fs.readFileSync(script);
  global.Module = {
    // Node has fetch, but not for files: the wasm is handed over as bytes.
    wasmBinary: fs.readFileSync("ride-missions.wasm"),
    print: () => {},
    printErr: (t) => process.stderr.write(t + "\n"),
    preRun: [() => { FS.mkdirTree("/page/" + path.dirname(script)); FS.writeFile("/page/" + script, text); }],
    onRuntimeInitialized: () => {
      const t0 = performance.now();
      const code = Module.callMain(["--headless", "--script", "/page/" + script]);
      const ms = performance.now() - t0;
      process.stdout.write(ms.toFixed(1) + " " + code + "\n");
      process.exit(0);
    },
  };
  // As a page would: the game's script at the top level, where it finds the
  // Module above.
  global.require = require;
  global.__dirname = process.cwd();
  require("vm").runInThisContext(fs.readFileSync("ride-missions.js", "utf8"), { filename: "ride-missions.js" });
} else {
  let best = Infinity;
  for (let i = 0; i < runs; i++) {
    const out = execFileSync(process.execPath, [__filename, script], { env: { ...process.env, RM_NODE_ONE_RUN: "1" } });
    best = Math.min(best, Number(String(out).split(" ")[0]));
  }
  process.stdout.write(best.toFixed(1) + "\n");
}
