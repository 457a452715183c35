#!/usr/bin/env python3
"""Plays every shipped level with the bot and writes the designer's report, docs/levels-report.md.

    python3 tools/levelgen/report.py [--ballfall PATH] [--runs K] [--seed S] [--jobs J] [--out FILE]

It runs the game's level check (`ballfall --levels 1-N --runs K --seed S`: the whole game boots
headless for each run and the autoplay bot plays the level through the real input path), reads
its rows and writes a summary per block of ten levels (mean limit, moves used, share of the
limit, wins, the trend of the moves used) and one table line per level: the move limit, the mean
moves used and their share of it, wins of runs, the shots each win took, the mean game seconds,
next to what the level file asks (size, balls, colours, boxes).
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
                 r"cleared\s+(\d+)\s+game\s+([\d.]+) s\s+wall\s+([\d.]+) s"
                 r"(?:\s+time\s+([\d.]+)/(\d+) s)?")


def find_ballfall():
    for folder in sorted(ROOT.glob("build*")):
        candidate = folder / "app" / "ballfall"
        if candidate.is_file():
            return candidate
    return None


def level_ranges(count, jobs):
    """Splits levels 1..count into up to `jobs` runs of levels; the late, bigger levels take
    longer, so the ranges shrink toward the end."""
    jobs = max(1, min(jobs, count))
    weights = [1.0 + number / 10.0 for number in range(1, count + 1)]
    share = sum(weights) / jobs
    ranges, first, load = [], 1, 0.0
    for number, weight in enumerate(weights, 1):
        load += weight
        if load >= share and len(ranges) < jobs - 1:
            ranges.append((first, number))
            first, load = number + 1, 0.0
    if first <= count:
        ranges.append((first, count))
    return ranges


def run_check(ballfall, count, runs, seed, jobs=1):
    commands = [[str(ballfall), "--content", str(ROOT / "content"), "--levels", f"{a}-{b}",
                 "--runs", str(runs), "--seed", str(seed)] for a, b in level_ranges(count, jobs)]
    processes = []
    for command in commands:
        print("running: " + " ".join(command), file=sys.stderr)
        processes.append(subprocess.Popen(command, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE, text=True))
    rows = {}
    stdout, stderr = [], []
    for process in processes:
        out, err = process.communicate()
        stdout.append(out)
        stderr.append(err)
    for line in "".join(stdout).splitlines():
        match = ROW.search(line)
        if not match:
            continue
        level = int(match.group(1))
        rows.setdefault(level, []).append({
            "won": match.group(3).startswith("won"),
            "late": match.group(3) == "won late",
            "moves": int(match.group(4)),
            "max": int(match.group(5)),
            "cleared": int(match.group(6)),
            "game": float(match.group(7)),
            "wall": float(match.group(8)),
            "time": float(match.group(9)) if match.group(9) else None,
            "limit": int(match.group(10)) if match.group(10) else None,
            "nomatch": int(match.group(6)) == 0,
        })
    return rows, "".join(stdout) + "".join(stderr)


def mean(values):
    return sum(values) / len(values) if values else 0.0


NOTES = [
    "## The curve",
    "",
    "- 1 to 3 teach one thing each and can be lost: a ball clears only its own colour (House), "
    "a colour in pieces takes a shot for each piece (Castle), a box can ask for more than the "
    "biggest group holds (Crown). Their limits leave the bot one to three moves to spare, so "
    "careless shots lose.",
    "- From 4 on the levels stand in the order of the bot's measured shots (measured with a "
    "limit of 60), so the moves used rise through the set: two to four shots in the first "
    "area, about 30 at the end. Every tenth level starts a new area; every tenth from 15 on is "
    "a Blitz level, whose clock is about two and a half times the bot's second-best seconds "
    "to win (the bot shoots the moment its ball is ready; a player aims), so its share of the "
    "clock is lower than a level of moves' share of its limit.",
    "- The move limit of a level from 4 on is one more than the bot's second-best shots to win "
    "over the three seeds: the bot wins two runs of three and uses most of its moves. So that "
    "every block of ten is harder than the one before, a few levels of each later block (more "
    "the further on) have one more than the bot's best shots instead, whose second-best run "
    "then has no move to spare: the win rate falls block by block. The last "
    "shot seldom wins: its balls are still on their way when the moves run out, so a limit "
    "equal to the shots needed mostly loses (or wins late).",
    "- Moves used count a lost run at its limit, so the share of the limit is the pressure a "
    "player feels: 50 % or more from level 4 on.",
    "",
    "## What the numbers taught",
    "",
    "- A Multicolor box fills from the colours that have no box of their own: when a big group "
    "of a boxed colour clears, its balls all queue for that colour's box and hardly any "
    "overflow reaches the Multicolor box. Levels that counted on overflow stalled for minutes.",
    "- A stripe of one colour along the bottom that is missing from the rows the next ball is "
    "drawn from (3 to 6 from the bottom) costs many shots: the shooter keeps offering the "
    "other colours, which only plow into it. Full-width stripes under the picture make it "
    "worse: every shot lands in them.",
    "- A run without a single matching shot came from colours the shooter offers (it draws "
    "them evenly from the colours in rows 3 to 6, all present in the heap) that sit behind a "
    "bottom stripe of another colour, so no shot reaches them. The bottom rows of the levels "
    "from 61 on mix two colours; none of the 300 runs is without a match from level 4 on.",
    "- Asking for nearly every ball of a colour makes the last small groups cost the most; the "
    "boxes ask for 50 to 80 % of a colour.",
    "- The bot's shots vary a lot from seed to seed (the next colour is random); the curve is "
    "measured on the same three seeds the shipped-level test plays.",
    "",
]

AREA = 10  # levels per area: the game announces a new one every tenth level
FIRST_CURVE_LEVEL = 4  # levels 1 to 3 teach; the curve starts after them


def slope(points):
    """Least-squares slope of (x, y) points: the trend of a block, moves per level."""
    if len(points) < 2:
        return 0.0
    mx = mean([x for x, _ in points])
    my = mean([y for _, y in points])
    den = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / den if den else 0.0


def level_row(number, level, played):
    wins = [r for r in played if r["won"]]
    used = mean([r["moves"] for r in played])
    if level.mode == "Blitz":
        # On a clock the pressure is the time used: a lost run used all of it.
        share = mean([(r["time"] or 0) / level.time for r in played]) if level.time else 0.0
    else:
        share = used / level.moves if level.moves else 0.0
    shots = ", ".join(str(r["moves"]) + (" late" if r["late"] else "") for r in wins) or "-"
    moves = [r["moves"] for r in played]
    spread = (max(moves) - min(moves)) if moves else 0
    time_used = mean([r["time"] for r in played if r["time"] is not None])
    return {"number": number, "level": level, "played": played, "wins": wins, "used": used,
            "share": share, "shots": shots, "spread": spread,
            "nomatch": sum(1 for r in played if r["nomatch"]), "time": time_used}


def report_text(levels, rows, runs, seed, command_line):
    lines = [
        "# Levels report",
        "",
        "What the autoplay bot makes of every shipped level. The bot plays like a greedy player: "
        "for each ball it aims along straight lines and shoots at the biggest group of the "
        "ball's colour it can reach. Every level must be won at least once in its runs; the "
        "moves used (a lost run counts its whole limit) are the curve a player feels.",
        "",
        f"Regenerate with `python3 tools/levelgen/report.py` ({runs} runs per level, seeds "
        f"{seed} to {seed + runs - 1}; made {datetime.date.today().isoformat()} with "
        f"`{command_line}`).",
        "",
    ]
    table = [level_row(n, level, rows.get(n, [])) for n, level in enumerate(levels, 1)]

    lines += [
        "## Per block of ten",
        "",
        "Trend: the least-squares slope of the moves used over the block, in moves per level "
        f"(the first block from level {FIRST_CURVE_LEVEL}, after the teaching levels).",
        "",
        "| Levels | Mean limit | Mean moves used | Share of limit | Lowest share | Wins | "
        "Trend | Rises | Harder than the block before |",
        "|---|---:|---:|---:|---:|---|---:|---|---|",
    ]
    before = None  # (share, wins, played) of the block before
    for first in range(1, len(table) + 1, AREA):
        block = table[first - 1:first - 1 + AREA]
        curve = [row for row in block if row["number"] >= FIRST_CURVE_LEVEL]
        trend = slope([(row["number"], row["used"]) for row in curve])
        played = sum(len(row["played"]) for row in block)
        won = sum(len(row["wins"]) for row in block)
        share = mean([row["share"] for row in block])
        # Harder: a bigger share of the limit used, or fewer runs won.
        harder = "-" if before is None else (
            "yes" if share > before[0] or won / max(1, played) < before[1] / max(1, before[2])
            else "no")
        before = (share, won, played)
        lines.append(
            f"| {block[0]['number']}-{block[-1]['number']} | "
            f"{mean([row['level'].moves for row in block if row['level'].mode != 'Blitz']):.1f} | "
            f"{mean([row['used'] for row in block]):.1f} | "
            f"{mean([row['share'] for row in block]):.0%} | "
            f"{min(row['share'] for row in curve or block):.0%} | {won}/{played} | "
            f"{trend:+.2f} | {'yes' if trend > 0 else 'no'} | {harder} |")
    lines.append("")

    lines += [
        "## Per level",
        "",
        "Shots to win: the moves each won run used (late: the balls of the last shot filled "
        "the boxes after the moves ran out). No match: runs in which no shot matched at all. "
        "Spread: the most minus the fewest moves used over the seeds. A Blitz level has a "
        "clock (Moves shows it, as 40 s) instead of a move limit: its share is the time used, "
        "and Time used its mean seconds.",
        "",
        "| Level | Name | Size | Balls | Colours | Boxes | Moves | Mean moves used | Share | "
        "Wins | Shots to win | No match | Spread | Time used | Mean game s | Mean wall s |",
        "|---:|---|---|---:|---|---|---:|---:|---:|---|---|---:|---:|---:|---:|---:|",
    ]
    never = []
    for row in table:
        level, played = row["level"], row["played"]
        if not row["wins"]:
            never.append(row["number"])
        boxes = ", ".join(f"{c} {a}" for c, a in level.boxes)
        colours = len(level.picture_colours())
        limit = f"{level.time} s" if level.mode == "Blitz" else str(level.moves)
        time_used = f"{row['time']:.1f} s" if level.mode == "Blitz" else "-"
        lines.append(
            f"| {row['number']} | {level.name} | {level.width}x{level.height} | "
            f"{level.ball_count()} | {colours} | {boxes} | {limit} | {row['used']:.1f} | "
            f"{row['share']:.0%} | {len(row['wins'])}/{len(played)} | {row['shots']} | "
            f"{row['nomatch']} | {row['spread']} | {time_used} | "
            f"{mean([r['game'] for r in played]):.1f} | {mean([r['wall'] for r in played]):.2f} |")
    lines.append("")
    all_runs = [r for played in rows.values() for r in played]
    won = sum(1 for r in all_runs if r["won"])
    lines.append(f"Runs won: {won} of {len(all_runs)}. Levels never won: "
                 f"{', '.join(map(str, never)) if never else 'none'}. Total wall time "
                 f"{sum(r['wall'] for r in all_runs):.0f} s.")
    low = [row["number"] for row in table
           if row["number"] >= FIRST_CURVE_LEVEL and row["share"] < 0.5]
    single = [row["number"] for row in table
              if row["number"] >= FIRST_CURVE_LEVEL and any(r["moves"] == 1 for r in row["wins"])]
    nomatch = [row["number"] for row in table
               if row["number"] >= FIRST_CURVE_LEVEL and row["nomatch"]]
    lines.append(f"From level {FIRST_CURVE_LEVEL} on, levels with a run in which no shot matched: "
                 f"{', '.join(map(str, nomatch)) if nomatch else 'none'}. Spread of moves used "
                 f"over the seeds: mean {mean([row['spread'] for row in table]):.1f}, most "
                 f"{max(row['spread'] for row in table)} (level "
                 f"{max(table, key=lambda row: row['spread'])['number']}).")
    lines.append(f"From level {FIRST_CURVE_LEVEL} on, levels under half their limit: "
                 f"{', '.join(map(str, low)) if low else 'none'}; won in a single shot: "
                 f"{', '.join(map(str, single)) if single else 'none'}.")
    lines.append("")
    lines += NOTES
    return "\n".join(lines), never


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ballfall", type=pathlib.Path, help="the game (default: build*/app/ballfall)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=1,
                        help="play the levels in this many games side by side")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "docs" / "levels-report.md")
    args = parser.parse_args(argv)
    ballfall = args.ballfall or find_ballfall()
    if not ballfall or not ballfall.is_file():
        print("no ballfall executable: build it, or name it with --ballfall", file=sys.stderr)
        return 2
    levels = levelgen.load_levels()
    rows, output = run_check(ballfall, len(levels), args.runs, args.seed, args.jobs)
    if not rows:
        print(output, file=sys.stderr)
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
