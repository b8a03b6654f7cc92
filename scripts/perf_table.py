#!/usr/bin/env python3
"""Prints the performance table: every benchmark of bench/ with its aim (bench/aims.txt),
and our moving sprites beside SDL's testsprite2. Reads what scripts/perf-table.sh wrote:
  perf_table.py AIMS RESULTS_DIR
RESULTS_DIR holds one Google Benchmark JSON file per executable and testsprite2.txt
(lines "SPRITES FPS"). An aim over COUNTER/COUNTER prints both counters and their ratio
(the game's start-up beside the bare SDL program's). The figures are printed; nothing
here passes or fails."""
import glob
import json
import os
import sys

UNIT_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
MEASURE_SCALE = {"time_ns": 1e9, "time_us": 1e6, "time_ms": 1e3}


def read_aims(path):
    aims = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            text, _, why = line.partition("#")
            parts = text.split()
            if len(parts) == 4:
                aims.append({"name": parts[0], "measure": parts[1], "op": parts[2], "value": float(parts[3]),
                             "why": why.strip()})
    return aims


def read_runs(folder):
    runs = []
    for path in sorted(glob.glob(os.path.join(folder, "*_bench.json"))):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            b["seconds"] = b["real_time"] * UNIT_SCALE[b.get("time_unit", "ns")]
            b["family"] = b["name"].split("/")[0]
            b["exe"] = os.path.basename(path)[: -len(".json")]
            runs.append(b)
    return runs


def read_testsprite(folder):
    out = {}
    path = os.path.join(folder, "testsprite2.txt")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2:
                    out[int(parts[0])] = float(parts[1])
    return out


def fmt_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def fmt_num(v):
    return f"{v:.3g}" if abs(v) < 1e4 else f"{v:,.0f}"


def met(value, op, aim):
    ok = {"<=": value <= aim, ">=": value >= aim, "==": value == aim}[op]
    return "yes" if ok else "NO"


def applies(aim, run):
    return aim["name"] == run["family"] or aim["name"] == run["name"] or run["name"].startswith(aim["name"] + "/")


def main():
    aims = read_aims(sys.argv[1])
    runs = read_runs(sys.argv[2])
    theirs = read_testsprite(sys.argv[2])
    rows = []
    by_name = {r["name"]: r for r in runs}
    for run in runs:
        mine = [a for a in aims if applies(a, run)]
        if not mine:
            rows.append((run["name"], fmt_time(run["seconds"]), "-", "no aim stated", ""))
        for a in mine:
            if a["measure"] == "reference":
                rows.append((run["name"], fmt_time(run["seconds"]), "-", a["why"] or "reference", ""))
            elif a["measure"] == "testsprite2":
                sprites = int(run["name"].split("/")[1])
                ours = 1.0 / run["seconds"]
                if sprites in theirs and theirs[sprites] > 0:
                    ratio = ours / theirs[sprites]
                    figure = f"ours {ours:,.0f} fps / testsprite2 {theirs[sprites]:,.0f} fps = {ratio:.2f}"
                    rows.append((run["name"], fmt_time(run["seconds"]), figure, f"ratio {a['op']} {fmt_num(a['value'])}",
                                 met(ratio, a["op"], a["value"])))
                else:
                    rows.append((run["name"], fmt_time(run["seconds"]), f"ours {ours:,.0f} fps; testsprite2 not run",
                                 f"ratio {a['op']} {fmt_num(a['value'])}", "?"))
            elif a["measure"] in MEASURE_SCALE:
                v = run["seconds"] * MEASURE_SCALE[a["measure"]]
                unit = a["measure"][len("time_"):]
                rows.append((run["name"], fmt_time(run["seconds"]), f"{fmt_num(v)} {unit}",
                             f"{a['op']} {fmt_num(a['value'])} {unit}", met(v, a["op"], a["value"])))
            elif "/" in a["measure"] and a["measure"] not in run:
                # Ours over a peer measured in the same run: two counters of the benchmark.
                top, _, bottom = a["measure"].partition("/")
                if top in run and bottom in run and float(run[bottom]) > 0:
                    ratio = float(run[top]) / float(run[bottom])
                    figure = f"{top} {fmt_num(float(run[top]))} / {bottom} {fmt_num(float(run[bottom]))} = {ratio:.2f}"
                    rows.append((run["name"], fmt_time(run["seconds"]), figure,
                                 f"ratio {a['op']} {fmt_num(a['value'])}", met(ratio, a["op"], a["value"])))
                else:
                    rows.append((run["name"], fmt_time(run["seconds"]), f"no counters {a['measure']}", "", "?"))
            elif a["measure"] in run:
                v = float(run[a["measure"]])
                rows.append((run["name"], fmt_time(run["seconds"]), f"{a['measure']} {fmt_num(v)}",
                             f"{a['measure']} {a['op']} {fmt_num(a['value'])}", met(v, a["op"], a["value"])))
            else:
                rows.append((run["name"], fmt_time(run["seconds"]), f"no counter {a['measure']}", "", "?"))
    for a in aims:
        if a["name"].startswith("ratio:"):
            first, _, second = a["name"][len("ratio:"):].partition("/")
            if first in by_name and second in by_name and by_name[second]["seconds"] > 0:
                ratio = by_name[first]["seconds"] / by_name[second]["seconds"]
                rows.append((f"{first} / {second}", "", f"{ratio:.3f}", f"{a['op']} {fmt_num(a['value'])}",
                             met(ratio, a["op"], a["value"])))

    head = ("Benchmark", "Time/iter", "Figure", "Aim", "Met")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(5)]
    line = "+".join("-" * (w + 2) for w in widths)
    print(line)
    print("|".join(f" {h:<{w}} " for h, w in zip(head, widths)))
    print(line)
    for r in rows:
        print("|".join(f" {str(c):<{w}} " for c, w in zip(r, widths)))
    print(line)


if __name__ == "__main__":
    main()
