#!/usr/bin/python3
"""Chromium's figures for scripts/web-bench.sh, one key=value a line.

    page_figures.py WEB RUNS SCRIPT...
first_frame_ms (page opened to the first menu frame, best of RUNS fresh
profiles), script_ms for each script named (the game's own run, headless,
best of RUNS), and drawn_frame_ms (the game's time for a drawn menu frame).

    page_figures.py --drawn swiftshader|mesa WEB SCRIPT...
the drawn frame of each script's level, on Chromium's SwiftShader or on ANGLE
over the system's Mesa GL: one script frame to each drawn one, each waited for
until it is on the canvas; renderer (the WebGL renderer's own name) and
drawn_ms SCRIPT=MEAN clear_ms=MEAN frames=N for each script: the mean of the
script's last 120 drawn frames, and of a clear and wait of the same canvas
before each frame (the floor under a drawn frame)."""
import os
import sys

sys.dont_write_bytecode = True   # nothing compiled left beside the tests' sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import run  # noqa: E402  (the browser tests' server and browser)

GAMEPLAY = 2   # the scene the levels are played in
RENDERER = """(() => { const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return 'no WebGL 2';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER); })()"""


def drawn(kind, web, scripts):
    server = run.PageServer(web)
    b = run.Browser(gl=run.Browser.MESA_GL if kind == "mesa" else run.Browser.SWIFTSHADER)
    try:
        b.open(server.url + "page.css")
        print("renderer=%s" % b.js(RENDERER))
        for script in scripts:
            code = run.run_script(b, server.url, script, seconds=600, extra="&quality=low&timedraw=1")
            if code != 0:
                raise SystemExit("%s: exit %d" % (script, code))
            count = b.js("Module.rmScriptDrawn[%d]" % GAMEPLAY)
            if not count:
                raise SystemExit("%s: no frame of the level was drawn" % script)
            figures = b.js("Module.rmScriptFigures")
            print("drawn_ms %s=%.2f clear_ms=%.2f frames=%d" % (
                script, figures["lastDrawnMs"], figures["clearMs"] / figures["drawn"], count))
    finally:
        b.close()
        server.close()


def main():
    if sys.argv[1] == "--drawn":
        return drawn(sys.argv[2], sys.argv[3], sys.argv[4:])
    web, runs, scripts = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    server = run.PageServer(web)
    try:
        first = []
        for _ in range(runs):
            b = run.Browser()
            try:
                b.open(server.url)
                first.append(b.first_frame())
                if len(first) == 1:
                    # The game's own time for a drawn frame, over a second of frames.
                    drawn_ms = b.wait("a second of frames", "Module.rmFrameMs() > 0 && Module.rmFrameMs()")
                    print("drawn_frame_ms=%.3f" % drawn_ms)
            finally:
                b.close()
        print("first_frame_ms=%.0f" % min(first))
        b = run.Browser()
        try:
            for script in scripts:
                best = None
                for _ in range(runs):
                    # Headless, in one go: the game's frames alone, nothing drawn.
                    code = run.run_script(b, server.url, script, extra="&draw=0")
                    if code != 0:
                        raise SystemExit("%s: exit %d" % (script, code))
                    ms = b.js("Module.rmRunMs")
                    best = ms if best is None else min(best, ms)
                print("script_ms %s=%.1f" % (script, best))
        finally:
            b.close()
    finally:
        server.close()


if __name__ == "__main__":
    main()
