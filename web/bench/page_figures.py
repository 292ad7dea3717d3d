#!/usr/bin/python3
"""Chromium's figures for scripts/web-bench.sh, one key=value a line:
first_frame_ms (page opened to the first menu frame, best of N fresh
profiles), script_ms for each script named (the game's own run, best of N),
and drawn_frame_ms (the game's time for a drawn menu frame)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import run  # noqa: E402  (the browser tests' server and browser)


def main():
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
                    drawn = b.wait("a second of frames", "Module.rmFrameMs() > 0 && Module.rmFrameMs()")
                    print("drawn_frame_ms=%.3f" % drawn)
            finally:
                b.close()
        print("first_frame_ms=%.0f" % min(first))
        b = run.Browser()
        try:
            for script in scripts:
                best = None
                for _ in range(runs):
                    code = run.run_script(b, server.url, script)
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
