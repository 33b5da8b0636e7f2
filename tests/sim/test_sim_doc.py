"""docs/simulator.md lists exactly the commands the simulator accepts: every command word
of sim/sim_session.cpp has a row in the document's command table, every row names a
command the simulator knows, and the simulator answers none of them "unknown command".

    test_sim_doc.py SIM_BINARY SOURCE_ROOT"""

import pathlib
import re
import subprocess
import sys

# `if (command == "mouse")` and `} else if (command == "click")` in the interpreter.
ACCEPTED = re.compile(r'\bcommand == "([a-z]+)"')
# A row of the command table: | `frame [N]` | ...
ROW = re.compile(r"^\|\s*`([a-z]+)[^`]*`\s*\|")


def accepted_commands(root):
    return set(ACCEPTED.findall((root / "sim/sim_session.cpp").read_text(encoding="utf-8")))


def documented_commands(root):
    text = (root / "docs/simulator.md").read_text(encoding="utf-8")
    section = text.split("\n## Commands\n", 1)[1].split("\n## ", 1)[0]
    return {m.group(1) for line in section.splitlines() if (m := ROW.match(line))}


def unknown_to_simulator(binary, root, commands):
    """The commands the simulator answers with "unknown command" (argument errors are fine)."""
    script = "".join(f"{c}\n" for c in sorted(commands) if c not in ("quit", "frame", "close"))
    answer = subprocess.run([binary, "--dir", str(root)], input=script + "quit\n", capture_output=True,
                            text=True, timeout=120)
    return [line for line in answer.stdout.splitlines() if line.startswith("error unknown command")]


def main():
    binary, root = sys.argv[1], pathlib.Path(sys.argv[2])
    accepted, documented = accepted_commands(root), documented_commands(root)
    problems = []
    if len(accepted) < 10:
        problems.append(f"expected the interpreter's command words in sim/sim_session.cpp, found only {sorted(accepted)}")
    for c in sorted(accepted - documented):
        problems.append(f"the simulator accepts `{c}`, but docs/simulator.md has no row for it in Commands")
    for c in sorted(documented - accepted):
        problems.append(f"docs/simulator.md documents `{c}`, which sim/sim_session.cpp does not accept")
    problems += [f"the simulator rejects a documented command: {line}"
                 for line in unknown_to_simulator(binary, root, documented)]
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(f"all {len(accepted)} commands are documented")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
