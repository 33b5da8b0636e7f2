"""Checks that the game's folders form layers: every #include of a game header names a
folder at or below the including file's own, so no include runs upward and none closes
a cycle between folders; and that only the platform's backends and decoder include the
system's window, GL and PNG headers.

    include_layers.py SOURCE_ROOT LAYER_TABLE

LAYER_TABLE is layers.txt of a build folder: the layers as cmake/layers.cmake declares
them, one line each, `layer FOLDER BELOW...` (the folders it builds on directly) and
`entry FILE BELOW...` (a program's main file, which may also include the backend it
picks). Prints every include that breaks a rule and exits 1; exits 0 when there is none."""

import pathlib
import re
import sys


class Layers:
    """The layer table: each folder with the folders it builds on directly, and the
    entries (main files) with the folders they may include beyond their own."""

    def __init__(self, text):
        self.below, self.entries = {}, {}
        for line in text.splitlines():
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            kind, name, below = words[0], words[1], words[2:]
            table = self.below if kind == "layer" else self.entries
            table[name] = table.get(name, []) + below

    def allowed_below(self, folder):
        """The folders that files of `folder` may include, itself among them."""
        seen, todo = set(), [folder]
        while todo:
            f = todo.pop()
            if f not in seen:
                seen.add(f)
                todo.extend(self.below.get(f, []))
        return seen

    def may_include(self, path):
        """The folders the file at `path` (relative to the root) may include."""
        folder = path.rsplit("/", 1)[0]
        return self.allowed_below(folder).union(*(self.allowed_below(f) for f in self.entries.get(path, [])))

    def layer_of(self, path):
        """The deepest layer folder holding `path` (a path relative to the root), or None."""
        parts = pathlib.PurePosixPath(path).parent.parts
        for n in range(len(parts), 0, -1):
            folder = "/".join(parts[:n])
            if folder in self.below:
                return folder
        return None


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


def check(root, layers):
    """Every broken rule under root, as messages, for the Layers given."""
    root = pathlib.Path(root)
    problems = []
    top_folders = {f.split("/")[0] for f in layers.below}
    for path in sorted(p for t in top_folders for p in (root / t).rglob("*") if p.suffix in SOURCE_SUFFIXES):
        rel = path.relative_to(root).as_posix()
        folder = rel.rsplit("/", 1)[0]
        if folder not in layers.below:
            problems.append(f"{rel}: folder {folder}/ is in no layer; declare it in cmake/layers.cmake")
            continue
        may = layers.may_include(rel)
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
            target = layers.layer_of(name)
            if target is None or target in may:
                continue
            if folder in layers.allowed_below(target):
                why = f"runs upward from {folder}/ to {target}/"
            else:
                why = f"runs sideways from {folder}/ to {target}/, which it does not build on"
            problems.append(f'{rel}:{number}: #include "{name}" {why}')
    return problems


def main():
    layers = Layers(pathlib.Path(sys.argv[2]).read_text(encoding="utf-8"))
    problems = check(sys.argv[1], layers)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers; see the architecture section of README.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
