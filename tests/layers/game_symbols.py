"""Checks that the game's binary carries none of the simulator's or the headless backend's
code: no symbol of their types or files.

    game_symbols.py BINARY"""

import subprocess
import sys

# Names that only the simulator and the headless backend define.
FOREIGN = ["HeadlessBackend", "SimSession", "SimStateJson", "JsonWriter", "FloatText", "DrawStateText"]


def main():
    symbols = subprocess.run(["nm", "-C", sys.argv[1]], check=True, capture_output=True, text=True).stdout
    found = [line for line in symbols.splitlines() if any(name in line for name in FOREIGN)]
    for line in found:
        print("not the game's:", line)
    if not symbols.strip():
        print("no symbols read from", sys.argv[1])
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
