#!/usr/bin/env python3
"""Prints the README's tables from a folder written by bench/run-all.sh.

Each program's JSON holds every repetition; the fastest repetition of each
case is taken (its wall time, the mean over that repetition's iterations).
A case of the program's own routine is paired with the raw engine's case of
the same name and engine; the few whose raw side is named otherwise are
listed below. Cases with no raw side go to the second table.
"""
import json
import pathlib
import re
import sys

RAW_SIDES = {"Raw", "Direct", "Motor"}
# (program, layer case) -> raw case, where the names differ.
OTHER_RAW = {
    ("InvoicingBench", "Layer/ActualizaTotales100"): "Direct/Totales100",
    ("EnlaceBench", "Layer/Enlace10000"): "Direct/Marcas10000",
    ("GeneraPeriodicasBench", "Genera/10000x3"): "Direct/Genera10000x3",
    ("GeneraPeriodicasBench", "Emite/10000"): "Direct/Emite10000",
    ("ReportBench", "BM_ReportToPdf"): "BM_RawQPainterPdf",
    ("ReportBench", "BM_ReportExpressionsToPdf"): "BM_RawQPainterExpressionsPdf",
}
# Programs whose raw side paints what their `Grid` cases paint: only those
# cases are paired with it; their `Layer` cases (the rows read, nothing
# painted) have no raw side of their own.
PAINTED = {"GridBench", "EscritorioVistasBench"}
ENGINES = {"sqlite": "SQLite", "postgres": "PostgreSQL"}
UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def parse(name):
    """(case, engine, extra args) of a benchmark's name."""
    parts = [p for p in name.split("/") if not re.match(r"(iterations|repeats|min_time):|real_time$", p)]
    engine, case, args = None, [], []
    for p in parts:
        if p in ENGINES:
            engine = p
        elif engine:
            args.append(p)  # the arguments follow the engine
        else:
            case.append(p)
    # The first argument of a run is its engine (0 SQLite, 1 PostgreSQL).
    return "/".join(case), engine or "sqlite", tuple(args[1:])


def ms(t, unit):
    return t * UNITS[unit]


def fmt(v):
    if v >= 100:
        return f"{v:,.0f} ms"
    if v >= 10:
        return f"{v:.1f} ms"
    if v >= 1:
        return f"{v:.2f} ms"
    return f"{v * 1000:.0f} µs"


def main(folder):
    folder = pathlib.Path(folder)
    loads = {}
    for line in (folder / "carga.log").read_text().splitlines():
        m = re.match(r"(\S+) rc=(\d+) reps=(\d+) segundos=(\d+) carga_antes=(\S+) \S+ \S+ carga_despues=(\S+)", line)
        if m:
            loads[m[1]] = (int(m[2]), int(m[3]), int(m[4]), m[5], m[6])
    pairs, alone, failed = [], [], []
    for prog in sorted(loads):
        rc, reps, secs, before, after = loads[prog]
        load = f"{float(before):.1f}–{float(after):.1f}"
        path = folder / f"{prog}.json"
        if not path.exists() or path.stat().st_size == 0:
            failed.append((prog, f"did not run: exit {rc}, no results"))
            continue
        try:
            data = json.loads(path.read_text())
        except json.JSONDecodeError:
            # a program that stopped halfway leaves its results unfinished
            failed.append((prog, f"exit {rc} after {secs} s; its results file is unfinished"))
            continue
        date = data["context"]["date"][:16].replace("T", " ")
        best, errors = {}, {}
        for b in data["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            key = parse(b["run_name"])
            if b.get("error_occurred"):
                errors[key] = b.get("error_message", "error")
                continue
            t = ms(b["real_time"], b["time_unit"])
            best[key] = min(t, best.get(key, t))
        if rc != 0:
            failed.append((prog, f"exit {rc} after {secs} s; cases with results are in the tables"))
        for key, msg in errors.items():
            failed.append((prog, f"{key[0]} ({key[1]}) did not run: {msg}"))
        raws = {k for k in best if k[0].split("/")[0] in RAW_SIDES or k[0].startswith("BM_RawQPainter")}
        for key in sorted(best, key=lambda k: (k[0], k[2], k[1] != "sqlite")):
            if key in raws:
                continue
            case, engine, extra = key
            raw = OTHER_RAW.get((prog, case))
            if raw is None and not (prog in PAINTED and not case.startswith("Grid/")):
                side, _, rest = case.partition("/")
                raw = next((r[0] for r in raws if r[0].split("/", 1)[-1] == rest and r[1:] == key[1:]), None)
            rk = (raw, engine, extra) if raw else None
            if rk in best:
                pairs.append((prog, case, ENGINES[engine], best[key], best[rk], load, date))
            else:
                # The arguments tell cases apart only where a case has several.
                several = len({k[2] for k in best if k[0] == case}) > 1
                label = case + ("/" + "/".join(extra) if extra and several else "")
                alone.append((prog, label, ENGINES[engine], best[key], load, date))
    print("| Benchmark program | case | engine | layer time | raw time | ratio layer/raw | load | date (UTC) |")
    print("|---|---|---|---|---|---|---|---|")
    for prog, label, eng, lt, rt, load, date in pairs:
        print(f"| {prog} | `{label}` | {eng} | {fmt(lt)} | {fmt(rt)} | {lt / rt:.2f} | {load} | {date} |")
    print()
    print("| Benchmark program | case (no raw side) | engine | time | load | date (UTC) |")
    print("|---|---|---|---|---|---|")
    for prog, label, eng, lt, load, date in alone:
        print(f"| {prog} | `{label}` | {eng} | {fmt(lt)} | {load} | {date} |")
    for prog, msg in failed:
        print(f"\n{prog}: {msg}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
