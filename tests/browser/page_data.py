"""The reports and histories the page tests, the page figures and the README's
pictures are made of."""

import pathlib
import subprocess
import sys

import numpy

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "cli"))
from cli_support import report_text  # noqa: E402

MAKE_REPORT = HERE.parents[1] / "bench" / "make_report"

ANALYSED_TESTS = ["System noise", "Pulse response", "Geophone resistance", "Geophone leakage", "Ground noise",
                  "Geophone pulse", "Crossfeed isolation", "Channel gain matching", "Common mode rejection",
                  "DC offset", "Dynamic range", "Distortion"]


def make_bad_day(folder, boxes=25_000, share=0.2):
    """Twelve reports, one per analysed test type, `share` of their channels out of specification."""
    folder.mkdir(parents=True, exist_ok=True)
    running = []
    for index, test in enumerate(ANALYSED_TESTS):
        running.append(subprocess.Popen([MAKE_REPORT, "--boxes", str(boxes), "--test", test,
                                         "--out-of-spec", str(share), "--seed", str(index),
                                         folder / f"report{index + 1:02}.txt"]))
        if len(running) == 2:
            finished(running.pop(0))
    for process in running:
        finished(process)


def finished(process):
    if process.wait() != 0:
        raise RuntimeError(f"{process.args[0]} failed ({process.returncode})")


def days_of_history(folder, days=21, boxes=400, drifting=240):
    """`days` folders of a Geophone resistance and a DC offset report of `boxes` boxes each.

    Channel 1 of boxes 1..`drifting` creeps up toward the 980 Ohm limit
    from day 11 while staying inside it; box 300's channel 2 crosses it on
    the last days, box 301's channel 3 fails DC offset every fourth day and
    box 302's channel 4 every day, so that the page has every part to show.
    """
    generator = numpy.random.default_rng(20260201)
    folders = []
    for day in range(days):
        resistance = generator.normal(910, 5, size=(boxes, 4))
        offset = generator.normal(0, 0.3, size=(boxes, 4))
        if day >= 10:
            resistance[:drifting, 0] += 5 * (day - 9)
        if day >= 7:
            resistance[299, 1] += 8 * (day - 6)
        if day % 4 == 0:
            offset[300, 2] = 2.1
        offset[301, 3] = -1.9
        today = folder / f"2026-02-{day + 1:02}"
        today.mkdir(parents=True)
        date = f"02/{day + 1:02}/2026"
        for name, test, values, decimals in (("res.txt", "Geophone resistance", resistance, 1),
                                             ("dc.txt", "DC offset", offset, 2)):
            rows = [(box + 1, *(f"{value:.{decimals}f}" for value in values[box])) for box in range(boxes)]
            (today / name).write_bytes(report_text(test, rows, date=date))
        folders.append(today)
    return folders
