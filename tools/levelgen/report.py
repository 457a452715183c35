#!/usr/bin/env python3
"""Plays every shipped level with the bot and writes the designer's report, docs/levels-report.md.

    python3 tools/levelgen/report.py [--ballfall PATH] [--runs K] [--seed S] [--out FILE]

It runs the game's level check (`ballfall --levels 1-N --runs K --seed S`: the whole game boots
headless for each run and the autoplay bot plays the level through the real input path), reads
its rows and writes one table line per level: wins of runs, the mean moves used of the level's
limit, the mean game seconds, next to what the level file asks (size, balls, colours, boxes).
It exits non-zero when a level was never won, like the level check itself.
"""
import argparse
import datetime
import pathlib
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import levelgen  # noqa: E402

ROOT = levelgen.ROOT
ROW = re.compile(r"level\s+(\d+)\s+run\s+(\d+)\s+(won late|won|lost|unfinished)\s+moves\s+(\d+)/(\d+)\s+"
                 r"cleared\s+(\d+)\s+game\s+([\d.]+) s\s+wall\s+([\d.]+) s")


def find_ballfall():
    for folder in sorted(ROOT.glob("build*")):
        candidate = folder / "app" / "ballfall"
        if candidate.is_file():
            return candidate
    return None


def run_check(ballfall, count, runs, seed):
    command = [str(ballfall), "--content", str(ROOT / "content"), "--levels", f"1-{count}",
               "--runs", str(runs), "--seed", str(seed)]
    print("running: " + " ".join(command), file=sys.stderr)
    done = subprocess.run(command, capture_output=True, text=True)
    rows = {}
    for line in done.stdout.splitlines():
        match = ROW.search(line)
        if not match:
            continue
        level = int(match.group(1))
        rows.setdefault(level, []).append({
            "won": match.group(3).startswith("won"),
            "moves": int(match.group(4)),
            "max": int(match.group(5)),
            "cleared": int(match.group(6)),
            "game": float(match.group(7)),
            "wall": float(match.group(8)),
        })
    return rows, done


def mean(values):
    return sum(values) / len(values) if values else 0.0


NOTES = [
    "## The curve",
    "",
    "- 1 to 3: one colour, one box; the first shot clears the whole heap (70 to 120 balls).",
    "- 4: two colours and one Multicolor box, so every ball counts.",
    "- 5 to 7: two colours, a box for each.",
    "- 8 to 13: three colours, three boxes, up to 200 balls.",
    "- 14 to 22: four and five colours with a Multicolor box for the colours no box asks for.",
    "- 23 to 32: five colours, two or three boxes, the biggest heaps: 14 columns by 24 rows "
    "(336 positions) is the most the slot and the ceiling hold, so the set stops there rather "
    "than at 400 balls.",
    "",
    "Move limits come from the bot's spread over 18 seeds: twice its worst or more in the "
    "first levels, about its 90th percentile plus a few moves in the middle, and its 90th "
    "percentile plus one at the end. The bot's moves vary a lot from seed to seed (the next "
    "colour is random), so a level is tuned for most seeds, not only the three shown here.",
    "",
    "## What the numbers taught",
    "",
    "- A Multicolor box fills from the colours that have no box of their own: when a big group "
    "of a boxed colour clears, its balls all queue for that colour's box and hardly any "
    "overflow reaches the Multicolor box. Levels that counted on overflow stalled for minutes.",
    "- A stripe of one colour along the bottom that is missing from the rows the next ball is "
    "drawn from (3 to 6 from the bottom) costs many shots: the shooter keeps offering the "
    "other colours, which only plow into it.",
    "- Asking for nearly every ball of a colour makes the last small groups cost the most; the "
    "boxes ask for 50 to 75 % of a colour.",
    "",
]


def report_text(levels, rows, runs, seed, command_line):
    lines = [
        "# Levels report",
        "",
        "What the autoplay bot makes of every shipped level. The bot plays like a greedy player: "
        "for each ball it aims along straight lines and shoots at the biggest group of the "
        "ball's colour it can reach. Every level must be won at least once in its runs; the "
        "moves column is the curve a player feels.",
        "",
        f"Regenerate with `python3 tools/levelgen/report.py` ({runs} runs per level, seeds "
        f"{seed} to {seed + runs - 1}; made {datetime.date.today().isoformat()} with "
        f"`{command_line}`).",
        "",
        "| Level | Name | Size | Balls | Colours | Boxes | Wins | Mean moves used | "
        "Mean game s | Mean wall s |",
        "|---:|---|---|---:|---|---|---|---|---:|---:|",
    ]
    never = []
    for number, level in enumerate(levels, 1):
        played = rows.get(number, [])
        wins = [r for r in played if r["won"]]
        if not wins:
            never.append(number)
        moves = mean([r["moves"] for r in played])
        boxes = ", ".join(f"{c} {a}" for c, a in level.boxes)
        colours = len(level.picture_colours())
        lines.append(
            f"| {number} | {level.name} | {level.width}x{level.height} | {level.ball_count()} | "
            f"{colours} | {boxes} | {len(wins)}/{len(played)} | {moves:.1f} of {level.moves} | "
            f"{mean([r['game'] for r in played]):.1f} | {mean([r['wall'] for r in played]):.2f} |")
    lines.append("")
    all_runs = [r for played in rows.values() for r in played]
    won = sum(1 for r in all_runs if r["won"])
    lines.append(f"Runs won: {won} of {len(all_runs)}. Levels never won: "
                 f"{', '.join(map(str, never)) if never else 'none'}. Total wall time "
                 f"{sum(r['wall'] for r in all_runs):.0f} s.")
    lines.append("")
    lines += NOTES
    return "\n".join(lines), never


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ballfall", type=pathlib.Path, help="the game (default: build*/app/ballfall)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "docs" / "levels-report.md")
    args = parser.parse_args(argv)
    ballfall = args.ballfall or find_ballfall()
    if not ballfall or not ballfall.is_file():
        print("no ballfall executable: build it, or name it with --ballfall", file=sys.stderr)
        return 2
    levels = levelgen.load_levels()
    rows, done = run_check(ballfall, len(levels), args.runs, args.seed)
    if not rows:
        print(done.stdout + done.stderr, file=sys.stderr)
        print("the level check printed no rows", file=sys.stderr)
        return 2
    command_line = (f"ballfall --levels 1-{len(levels)} --runs {args.runs} --seed {args.seed}")
    text, never = report_text(levels, rows, args.runs, args.seed, command_line)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text)
    print(f"wrote {levelgen.shown(args.out)}", file=sys.stderr)
    if never:
        print(f"never won: {', '.join(map(str, never))}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
