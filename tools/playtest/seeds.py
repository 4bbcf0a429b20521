#!/usr/bin/env python3
"""Plays the bot over many seeds and sums up its reports by tier, for tuning the content by play.

    tools/playtest/seeds.py build/release/halvorn-playtest 1-20 --until run-won --difficulty hard

Each report line is kept in --out, so that a second call with --sum-only can sum it up again.
"""
import argparse
import concurrent.futures
import json
import statistics
import subprocess


def play(bot, seed, extra):
    command = [bot, "--workers", "0", "--seed", str(seed), *extra]
    lines = subprocess.run(command, capture_output=True, text=True).stdout.strip().splitlines()
    return seed, json.loads(lines[-1]) if lines else None


def spread(values, digits=0):
    return f"{statistics.mean(values):.{digits}f} [{min(values)}-{max(values)}]" if values else "-"


def sum_up(reports):
    reports = [report for report in reports if report]
    first = [report["fights"][0] for report in reports if report["fights"]]
    print(f"{len(reports)} seeds: {sum(report['reached'] == 'run-won' for report in reports)} runs won, "
          f"first fight won {sum(fight['won'] for fight in first)} of {len(first)}, "
          f"levels won {spread([report['levels_won'] for report in reports])}, "
          f"errors on {sum(report['errors'] > 0 for report in reports)}")
    tiers = {}
    for report in reports:
        for fight in report["fights"]:
            tiers.setdefault(fight["map"].split("/")[1] if fight["map"].count("/") > 1 else "final", []).append(fight)
    for tier, fights in tiers.items():
        won = [fight for fight in fights if fight["won"]]
        lost = [fight for fight in fights if not fight["won"]]
        print(f"  {tier:9} {len(won)} of {len(fights)} won ({sum(fight['boss_seconds'] > 0 for fight in lost)} lost to "
              f"the boss) | seconds {spread([fight['seconds'] for fight in won])} | in view "
              f"{spread([fight['most_in_view'] for fight in fights])} | alive {spread([fight['most_alive'] for fight in fights])}"
              f" | health at the boss {spread([fight['health_at_boss_percent'] for fight in fights])} %")
    # The tutorial's shop comes first in every run.
    visits = [bought for report in reports for bought in report["shop_purchases"][1:]]
    if visits:
        print(f"  shops: {len(visits)} visits, {spread(visits, 2)} bought a visit")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bot")
    parser.add_argument("seeds", help="first-last")
    parser.add_argument("--parallel", type=int, default=3)
    parser.add_argument("--out", default="seeds.jsonl")
    parser.add_argument("--sum-only", action="store_true")
    arguments, extra = parser.parse_known_args()
    if not arguments.sum_only:
        first, last = (int(part) for part in arguments.seeds.split("-"))
        with concurrent.futures.ThreadPoolExecutor(arguments.parallel) as pool, open(arguments.out, "w") as out:
            for seed, report in pool.map(lambda seed: play(arguments.bot, seed, extra), range(first, last + 1)):
                out.write(json.dumps({"seed": seed, "report": report}) + "\n")
    with open(arguments.out) as lines:
        sum_up([json.loads(line)["report"] for line in lines])


if __name__ == "__main__":
    main()
