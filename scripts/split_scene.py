#!/usr/bin/env python3
"""Writes a scene file in the layout a diff reads line by line, and spreads
the gameplay scene over files of its own.

  scripts/split_scene.py assets/scenes/GamePlay.json
      GamePlay.json becomes a top file that includes GamePlay/templates.json,
      GamePlay/run.json, GamePlay/town.json, one file per level group,
      GamePlay/player.json, GamePlay/hud.json (and a file for any later run
      of objects whose group already has one), in the scene's object order.
  scripts/split_scene.py --layout-only assets/scenes/MainMenu.json
      the same file, in the same layout, not spread.
  scripts/split_scene.py --join assets/scenes/GamePlay.json > whole.json
      the scene as one file again.
  --out-dir DIR writes NAME.json and NAME/ into DIR instead of beside FILE.

The input may be one file or a scene already spread over includes: it is
read whole first, so running the tool again on its own output writes the
same files. In the layout every object sits on a line of its own with its
components (on lines of their own below it when the line would be long),
and its children follow on lines of their own, one indent deeper, so moving
one prop changes one line. Before anything is written the
pieces are joined again in memory and must give back the scene read.
"""

import argparse
import json
import os
import re
import sys

INDENT = "  "

# The top-level objects of a scene by name, first match wins, to the file
# they go in. An object no rule names goes with the object before it: a new
# object is written next to the group it belongs to.
GROUPS = {
    "GamePlay": [
        (r"Level(\d+)", lambda m: "level%02d" % int(m.group(1))),
        (r"GamePlay|RideCamera|LiftCamera|CameraLevel\d+|RideHold", "run"),
        (r"Town|WinPoint|TruckRoad", "town"),
        (r"Player", "player"),
        (r"Hud|RideCanvas|M_Camera|Sounds|FinishFx", "hud"),
    ],
}


class SceneError(Exception):
    pass


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


WIDE = 200  # an object line longer than this puts each of its components on a line of its own


def object_lines(obj, depth, out, tail=""):
    """One object on its own line(s): every key but its children inline,
    then each child on a line of its own, one indent deeper. A line that
    would be long gives each of the object's components a line of its own."""
    pad = INDENT * depth
    if not isinstance(obj, dict):
        out.append(pad + compact(obj) + tail)
        return
    kids = obj.get("children")
    kids = kids if isinstance(kids, list) and kids else None
    inline = {k: v for k, v in obj.items() if k != "children" or kids is None}
    comps = inline.get("components")
    split_comps = (isinstance(comps, list) and len(comps) > 0 and
                   len(pad) + len(compact(inline)) > WIDE)
    if split_comps:
        inline = {k: v for k, v in inline.items() if k != "components"}
    head = compact(inline)[:-1]
    if not split_comps and kids is None:
        out.append(pad + head + "}" + tail)
        return
    sep = ", " if len(head) > 1 else ""
    if split_comps:
        out.append(pad + head + sep + '"components": [')
        for i, c in enumerate(comps):
            out.append(pad + INDENT * 2 + compact(c) + ("," if i + 1 < len(comps) else ""))
        if kids is None:
            out.append(pad + INDENT + "]}" + tail)
            return
        out.append(pad + INDENT + '], "children": [')
    else:
        out.append(pad + head + sep + '"children": [')
    for i, kid in enumerate(kids):
        object_lines(kid, depth + 1, out, "," if i + 1 < len(kids) else "")
    out.append(pad + "]}" + tail)


def file_text(doc):
    """A scene file: its own keys first, then templates and objects, each
    template and object in the layout above."""
    lines = ["{"]
    keys = [k for k in doc if k not in ("templates", "objects")]
    body = []
    for k in keys:
        v = doc[k]
        if k == "include" and isinstance(v, list):
            inner = [INDENT * 2 + compact(p) + ("," if i + 1 < len(v) else "") for i, p in enumerate(v)]
            body.append([INDENT + '"include": ['] + inner + [INDENT + "]"])
        else:
            body.append([INDENT + compact(k) + ": " + compact(v)])
    if "templates" in doc:
        t = doc["templates"]
        part = [INDENT + '"templates": {']
        names = list(t)
        for i, name in enumerate(names):
            inner = []
            object_lines(t[name], 2, inner, "," if i + 1 < len(names) else "")
            inner[0] = INDENT * 2 + compact(name) + ": " + inner[0][len(INDENT) * 2:]
            part += inner
        part.append(INDENT + "}")
        body.append(part)
    if "objects" in doc:
        objs = doc["objects"]
        part = [INDENT + '"objects": [']
        for i, o in enumerate(objs):
            object_lines(o, 2, part, "," if i + 1 < len(objs) else "")
        part.append(INDENT + "]")
        body.append(part)
    for i, part in enumerate(body):
        if i + 1 < len(body):
            part[-1] += ","
        lines += part
    lines.append("}")
    return "\n".join(lines) + "\n"


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SceneError("%s: %s" % (path, e))


def read_scene(path, root=None, seen=None, top=True):
    """The scene as one document: includes read in, in order, before the
    file's own templates and objects, as the game reads them. Also the
    files read, top first."""
    root = root or os.path.dirname(os.path.abspath(path))
    seen = seen if seen is not None else []
    seen.append(os.path.abspath(path))
    doc = read_json(path)
    if not isinstance(doc, dict):
        raise SceneError("%s: not a scene file (an object)" % path)
    whole = {k: v for k, v in doc.items() if k not in ("include", "templates", "objects")} if top else {}
    templates, objects = {}, []

    def add_templates(more, where):
        for name, t in more.items():
            if name in templates:
                raise SceneError("%s: template %r is defined twice" % (where, name))
            templates[name] = t

    for rel in doc.get("include", []):
        inc = os.path.normpath(os.path.join(os.path.dirname(path), rel))
        if os.path.abspath(inc) in seen or not os.path.abspath(inc).startswith(root + os.sep):
            raise SceneError("%s: include %r is not a new file inside the scenes folder" % (path, rel))
        part, _ = read_scene(inc, root, seen, top=False)
        add_templates(part.get("templates", {}), inc)
        objects += part.get("objects", [])
    add_templates(doc.get("templates", {}), path)
    objects += doc.get("objects", [])
    if templates or "templates" in doc:
        whole["templates"] = templates
    if objects or "objects" in doc or top:
        whole["objects"] = objects
    return whole, seen


def group_of(rules, name, current):
    for pattern, group in rules:
        m = re.fullmatch(pattern, name or "")
        if m:
            return group(m) if callable(group) else group
    return current


def split(doc, scene):
    """The top file and the pieces, as (relative path, document) in order."""
    rules = GROUPS.get(scene, [])
    runs = []  # [group, objects]
    for obj in doc.get("objects", []):
        name = obj.get("name") if isinstance(obj, dict) else None
        g = group_of(rules, name, runs[-1][0] if runs else "scene")
        if not runs or runs[-1][0] != g:
            runs.append([g, []])
        runs[-1][1].append(obj)
    pieces = []
    used = set()
    if doc.get("templates"):
        pieces.append(("templates", {"templates": doc["templates"]}))
        used.add("templates")
    for g, objs in runs:
        # A group that comes back after others gets a file named after its first object.
        base = g
        if base in used:
            base = re.sub(r"[^a-z0-9]+", "-", str(objs[0].get("name", "objects")).lower()).strip("-") or "objects"
        fname, n = base, 2
        while fname in used:
            fname, n = "%s-%d" % (base, n), n + 1
        used.add(fname)
        pieces.append((fname, {"objects": objs}))
    top = {k: v for k, v in doc.items() if k not in ("templates", "objects")}
    top["include"] = ["%s/%s.json" % (scene, f) for f, _ in pieces]
    return top, [("%s/%s.json" % (scene, f), d) for f, d in pieces]


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("file")
    ap.add_argument("--out-dir")
    mode = ap.add_mutually_exclusive_group()
    mode.add_argument("--layout-only", action="store_true")
    mode.add_argument("--join", action="store_true")
    a = ap.parse_args(argv)
    try:
        doc, old_files = read_scene(a.file)
    except SceneError as e:
        print("split_scene: %s" % e, file=sys.stderr)
        return 2
    if a.join:
        sys.stdout.write(file_text(doc))
        return 0
    scene = os.path.splitext(os.path.basename(a.file))[0]
    out_dir = a.out_dir or os.path.dirname(os.path.abspath(a.file))
    if a.layout_only or not GROUPS.get(scene):
        top, pieces = doc, []
    else:
        top, pieces = split(doc, scene)
    # The pieces joined again must be the scene read, object for object.
    joined = {k: v for k, v in top.items() if k != "include"}
    templates, objects = {}, []
    for _, piece in pieces:
        templates.update(piece.get("templates", {}))
        objects += piece.get("objects", [])
    if pieces:
        if templates:
            joined["templates"] = templates
        joined["objects"] = objects
    if json.dumps(joined, sort_keys=True) != json.dumps(doc, sort_keys=True):
        print("split_scene: the pieces do not join back into %s; nothing written" % a.file, file=sys.stderr)
        return 1
    texts = []
    for rel, piece in pieces + [(scene + ".json", top)]:
        text = file_text(piece)
        if json.loads(text) != piece:
            print("split_scene: %s would not read back as written; nothing written" % rel, file=sys.stderr)
            return 1
        texts.append((os.path.join(out_dir, rel), text))
    if pieces:
        os.makedirs(os.path.join(out_dir, scene), exist_ok=True)
    # Pieces of an earlier split that this one no longer writes would linger as dead files.
    written = {os.path.abspath(p) for p, _ in texts}
    if not a.out_dir:
        for old in old_files:
            if old not in written and old != os.path.abspath(a.file):
                os.remove(old)
    for path, text in texts:
        write(path, text)
    for path, text in texts:
        print("%s: %d lines, longest %d" % (os.path.relpath(path), text.count("\n"),
                                           max(len(l) for l in text.split("\n"))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
