"""Checks that the game's folders form layers: every #include of a game header names a
folder at or below the including file's own, so no include runs upward and none closes
a cycle between folders; and that only the platform's backends and decoder include the
system's window, GL and PNG headers.

    include_layers.py SOURCE_ROOT

Prints every include that breaks a rule and exits 1; exits 0 when there is none."""

import pathlib
import re
import sys

# Each folder with the folders it builds on directly, lowest first; it may include
# those and everything they may include. A new folder (a backend, a layer) goes here.
LAYERS = {
    "platform": [],
    "platform/png": ["platform"],
    "platform/sdl": ["platform"],
    "platform/headless": ["platform"],
    "platform/web": ["platform"],
    "platform/zlib": ["platform"],
    "records": ["platform"],
    "frame": ["records"],
    "playfield": ["frame"],
    "game": ["playfield"],
    "screens": ["game"],
    "app": ["screens"],
    # The simulator runs the game on the headless backend; the replay verifier
    # (library murkhollow_verify, sim/replay_verify.*) sits in the same layer.
    "sim": ["app", "platform/headless"],
}

# The game's entries alone pick a backend (the desktop's, the browser's); the rest of
# app/ knows none.
ENTRY_BACKENDS = {"app/main.cpp": ["platform/sdl"], "app/web_main.cpp": ["platform/web"]}

# System headers only the folder that wraps them may include.
SYSTEM_HEADERS = {
    re.compile(r"^(SDL2?/)?SDL[\w.]*\.h$"): "platform/sdl",
    re.compile(r"^GL/"): "platform/sdl",
    re.compile(r"^(png|pngconf)\.h$"): "platform/png",
    re.compile(r"^zlib\.h$"): "platform/zlib",
    re.compile(r"^(emscripten[\w./]*|GLES2/[\w.]+|stb_image(_write)?\.h)$"): "platform/web",
}

SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def allowed_below(folder):
    """The folders that files of `folder` may include, itself among them."""
    seen, todo = set(), [folder]
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(LAYERS[f])
    return seen


def layer_of(path):
    """The deepest layer folder holding `path` (a path relative to the root), or None."""
    parts = pathlib.PurePosixPath(path).parent.parts
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in LAYERS:
            return folder
    return None


def check(root):
    """Every broken rule under root, as messages."""
    root = pathlib.Path(root)
    problems = []
    top_folders = {f.split("/")[0] for f in LAYERS}
    for path in sorted(p for t in top_folders for p in (root / t).rglob("*") if p.suffix in SOURCE_SUFFIXES):
        rel = path.relative_to(root).as_posix()
        folder = rel.rsplit("/", 1)[0]
        if folder not in LAYERS:
            problems.append(f"{rel}: folder {folder}/ is in no layer; add it to LAYERS in {pathlib.Path(__file__).name}")
            continue
        may = allowed_below(folder).union(*(allowed_below(f) for f in ENTRY_BACKENDS.get(rel, [])))
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            if kind == "<":
                for pattern, owner in SYSTEM_HEADERS.items():
                    if pattern.search(name) and folder != owner:
                        problems.append(f"{rel}:{number}: <{name}> belongs in {owner}/ only")
                continue
            target = layer_of(name)
            if target is None or target in may:
                continue
            if folder in allowed_below(target):
                why = f"runs upward from {folder}/ to {target}/"
            else:
                why = f"runs sideways from {folder}/ to {target}/, which it does not build on"
            problems.append(f'{rel}:{number}: #include "{name}" {why}')
    return problems


def main():
    problems = check(sys.argv[1])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers; see the architecture section of README.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
