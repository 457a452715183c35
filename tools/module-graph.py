#!/usr/bin/env python3
"""Writes the map's module graph from the build's own graph, or checks that the map still has it.

The build writes BUILD/module-graph.txt when it is configured (cmake/Ballfall.cmake):
    python3 tools/module-graph.py BUILD/module-graph.txt --write   # rewrite the map's section
    python3 tools/module-graph.py BUILD/module-graph.txt --check   # exit 1 when the map drifted
"""
import argparse
import pathlib
import sys

BEGIN = "<!-- module graph: written by tools/module-graph.py from the build; do not edit by hand -->"
END = "<!-- end of module graph -->"
MAP = pathlib.Path(__file__).resolve().parent.parent / "docs" / "ARCHITECTURE.md"


def read_graph(path):
    deps, reached = {}, set()
    for line in pathlib.Path(path).read_text().splitlines():
        name, _, rest = line.partition(":")
        if name == "game reaches":
            reached = set(rest.split())
        elif name:
            deps[name.strip()] = rest.split()
    return deps, reached


def section(deps, reached):
    lines = [BEGIN, "", "| module | links (modules of the project) |", "|---|---|"]
    for name in sorted(deps, key=lambda n: (not n.startswith("engine_"), n)):
        if name.startswith("fixtures_"):
            continue
        on = ", ".join(f"`{d}`" for d in deps[name]) or "(the libraries only)"
        lines.append(f"| `{name}` | {on} |")
    unused = sorted(n for n in deps if n not in reached and not n.startswith("fixtures_"))
    lines.append("")
    if unused:
        names = ", ".join(f"`{n}`" for n in unused)
        lines.append(f"Kept for later and unused by the game (only tests link them): {names}.")
    else:
        lines.append("Every module is linked by the game.")
    lines += ["", END]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("graph", help="BUILD/module-graph.txt")
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = MAP.read_text()
    if BEGIN not in text or END not in text:
        print(f"{MAP}: the module graph's markers are missing", file=sys.stderr)
        return 1
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    new = head + section(*read_graph(args.graph)) + tail
    if args.write:
        MAP.write_text(new)
        return 0
    if new != text:
        print("docs/ARCHITECTURE.md: the module graph differs from the build's; run "
              f"python3 tools/module-graph.py {args.graph} --write", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
