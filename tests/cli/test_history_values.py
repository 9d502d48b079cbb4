"""The history keeps every value: a box's days, the watch list, recurrence
labels, retests, a history of the older schema, and recording under
pressure (two recorders at once, a full disk)."""

import datetime
import json
import os
import pathlib
import random
import sqlite3
import struct
import subprocess
import unittest
import xml.etree.ElementTree

import jsonschema

from cli_support import ROOT, CommandTest, report_text, run

SCHEMAS = {name: json.loads((ROOT / "docs" / f"vorna-analyse-{name}.schema.json").read_text())
           for name in ("history", "history-box", "history-watch")}
RESISTANCE = "Geophone resistance"  # limits 820..980 Ohm
FIRST_DAY = datetime.date(2026, 2, 1)


def single(text):
    """The single-precision value a report's text reads as."""
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def report_date(day):
    """The date as a report writes it (M/D/Y) of day number `day` from FIRST_DAY."""
    return (FIRST_DAY + datetime.timedelta(days=day)).strftime("%m/%d/%Y")


def history_date(day):
    return (FIRST_DAY + datetime.timedelta(days=day)).strftime("%d-%m-%Y")


class HistoryValuesTest(CommandTest):
    def setUp(self):
        super().setUp()
        self.db = self.folder / "history.db"

    def day_report(self, day, rows, test=RESISTANCE, name="res.txt"):
        """Writes a report of `rows` dated `day` into its own folder; returns the path."""
        return self.write(f"day{day:03}/{name}", report_text(test, rows, date=report_date(day)))

    def record(self, *paths):
        code, out, err = run("-q", "--history", self.db, *paths)
        self.assertIn(code, (0, 1), err)
        self.assertEqual(err, "")

    def answer(self, schema, *args):
        code, out, err = run("history", self.db, "--json", "-", *args)
        self.assertEqual(code, 0, err)
        document = json.loads(out)
        jsonschema.Draft202012Validator(SCHEMAS[schema]).validate(document)
        return document

    def test_every_value_reads_back_as_the_reports_single_precision_value(self):
        generator = random.Random(21)
        written = {}  # day -> [box, v1..v4] texts of box 1001
        for day in range(22):
            rows = []
            for box in (1001, 1002, 1003):
                values = [f"{generator.uniform(830, 970):.{generator.randint(1, 5)}f}" for _ in range(4)]
                rows.append((box, *values))
            written[day] = rows[0][1:]
            # A few days in one run, the others one by one.
            self.day_report(day, rows)
        self.record(*(self.folder / f"day{day:03}" for day in range(10)))
        for day in range(10, 22):
            self.record(self.folder / f"day{day:03}")
        document = self.answer("history-box", "--box", "1001")
        [test] = document["tests"]
        self.assertEqual(test["test_name"], RESISTANCE)
        self.assertEqual([d["test_date"] for d in test["days"]], [history_date(day) for day in range(22)])
        for day, entry in zip(range(22), test["days"]):
            self.assertEqual([single(v) for v in entry["values"]], [single(text) for text in written[day]])
            self.assertEqual((entry["limit_low"], entry["limit_high"], entry["value_scale"]), (820, 980, 1))
        # The file keeps about four bytes a value: box numbers are shared.
        with sqlite3.connect(self.db) as db:
            self.assertEqual(db.execute("SELECT count(*) FROM box_sets").fetchone(), (1,))
            self.assertEqual(db.execute("SELECT sum(length(box_values)) FROM report_values").fetchone(), (22 * 3 * 16,))
        code, out, err = run("history", self.db, "--box", "1001", "--since", history_date(20))
        self.assertEqual(code, 0, err)
        self.assertIn(history_date(20), out)
        self.assertNotIn(history_date(19), out)
        code, out, err = run("history", self.db, "--box", "4711")
        self.assertEqual((code, out), (0, "No recorded day holds box 4711.\n"))

    def drifting_history(self):
        """25 days: box 701's channel 1 creeps from 900 toward the 980 limit
        while still in specification; box 702 stays level with noise."""
        generator = random.Random(7)
        for day in range(25):
            drift = 0 if day < 12 else 5 * (day - 11)
            rows = [(701, f"{900 + drift + generator.gauss(0, 1.5):.1f}", "900.0", "901.0", "899.0"),
                    (702, f"{900 + generator.gauss(0, 1.5):.1f}", "900.0", "901.0", "899.0")]
            self.day_report(day, rows)
        self.record(*(self.folder / f"day{day:03}" for day in range(25)))

    def test_a_drifting_channel_is_on_the_watch_list_and_a_level_one_not(self):
        self.drifting_history()
        watch = self.answer("history-watch", "--watch")["watch"]
        self.assertEqual([(e["box"], e["channel"], e["toward"]) for e in watch], [(701, 1, "high")])
        [entry] = watch
        self.assertEqual(entry["latest_date"], history_date(24))
        self.assertEqual(entry["limit"], 980)
        self.assertLess(entry["latest_value"], 980)
        # The run on the list started after the drift did, and the line
        # over the last days reaches the limit within a few weeks.
        since = datetime.datetime.strptime(entry["since"], "%d-%m-%Y").date()
        crossing = datetime.datetime.strptime(entry["crossing"], "%d-%m-%Y").date()
        self.assertGreater(since, FIRST_DAY + datetime.timedelta(days=12))
        self.assertGreater(crossing, FIRST_DAY + datetime.timedelta(days=24))
        self.assertLess(crossing, FIRST_DAY + datetime.timedelta(days=40))
        code, out, err = run("history", self.db, "--watch")
        self.assertEqual(code, 0, err)
        self.assertIn("701", out)
        self.assertNotIn("702", out)
        # Another test has nothing on its list.
        self.assertEqual(self.answer("history-watch", "--watch", "--test", "Geophone leakage")["watch"], [])

    def test_the_history_page_shows_the_watch_list_with_trends_recurrences_shares_and_most_failing_days(self):
        self.drifting_history()
        # Box 703 fails on the last three days: recurring.
        for day in (25, 26, 27):
            self.day_report(day, [(701, "975.0", "900.0", "901.0", "899.0"), (702, "900.0", "900.0", "901.0", "899.0"),
                                  (703, "700.0", "900.0", "901.0", "899.0")])
        self.record(*(self.folder / f"day{day:03}" for day in (25, 26, 27)))
        page = self.folder / "history.html"
        code, out, err = run("history", self.db, "--html", page)
        self.assertEqual((code, err), (0, ""))
        text = page.read_text(encoding="utf-8")
        self.assertNotIn("<script", text)
        watch = text[text.index('<table id="watch">'):text.index("</table>", text.index('<table id="watch">'))]
        self.assertEqual(watch.count('<svg class="trend"'), watch.count("<tr>") - 1)
        self.assertIn("<td>Geophone resistance</td>", watch)
        recurring = text[text.index('<table id="recurring">'):]
        self.assertIn('<td class="number">703</td><td>Geophone resistance</td><td>recurring</td>', recurring)
        self.assertEqual(text.count('<figure class="chart">'), 1)
        most = text[text.index('<table id="most-days">'):]
        self.assertIn('<td class="number">703</td><td class="number">3</td>', most)
        code, out, err = run("history", self.db, "--html", page, "--watch")
        self.assertEqual(code, 64)

    def test_each_recurrence_label_on_the_latest_test_day(self):
        # Pass P / fail F per day, per box: the label of the last day.
        plans = {801: "PPPF", 802: "PFFF", 803: "FPPF", 804: "PPFP", 805: "PPPP", 806: "FPPP"}
        expected = {801: "new", 802: "recurring", 803: "relapsed", 804: "fixed", 806: None}
        for day in range(4):
            rows = [(box, "700.0" if plan[day] == "F" else "900.0", "900.0", "900.0", "900.0")
                    for box, plan in plans.items()]
            self.day_report(day, rows)
        self.record(*(self.folder / f"day{day:03}" for day in range(4)))
        boxes = self.answer("history")["boxes"]
        labels = {b["box"]: [(l["test_name"], l["label"]) for l in b["labels"]] for b in boxes}
        for box, label in expected.items():
            with self.subTest(box=box):
                self.assertEqual(labels[box], [(RESISTANCE, label)] if label else [])
                [test] = self.answer("history-box", "--box", str(box))["tests"]
                self.assertEqual(test["label"], label)
        self.assertNotIn(805, labels)
        code, out, err = run("history", self.db)
        self.assertIn(f"relapsed: {RESISTANCE}", out)

    def test_a_retest_recorded_later_on_the_same_day_counts_for_its_boxes(self):
        self.day_report(0, [(901, "900.0", "900.0", "900.0", "900.0"), (902, "900.0", "900.0", "900.0", "900.0")])
        self.day_report(1, [(901, "700.0", "900.0", "900.0", "900.0"), (902, "700.0", "900.0", "900.0", "900.0")])
        # The retest of box 901 after its repair, the same day, in a later run.
        retest = self.day_report(1, [(901, "901.5", "900.0", "900.0", "900.0")], name="retest.txt")
        self.record(self.folder / "day000", self.folder / "day001" / "res.txt")
        self.record(retest)
        [test] = self.answer("history-box", "--box", "901")["tests"]
        self.assertEqual([d["values"][0] for d in test["days"]], [900, single("901.5")])
        self.assertEqual(test["days"][1]["file"], str(retest))
        self.assertEqual((test["days"][1]["failing_channels"], test["label"]), ([], None))
        # Box 902, not in the retest, keeps the day's first report.
        [test] = self.answer("history-box", "--box", "902")["tests"]
        self.assertEqual((test["days"][1]["values"][0], test["label"]), (700, "new"))
        # Within one report a box met twice counts by its last line; in one
        # run the later input counts.
        self.day_report(2, [(903, "700.0", "900.0", "900.0", "900.0"), (903, "905.0", "900.0", "900.0", "900.0")],
                        name="a.txt")
        self.day_report(2, [(904, "700.0", "900.0", "900.0", "900.0")], name="b.txt")
        self.day_report(2, [(904, "906.0", "900.0", "900.0", "900.0")], name="c.txt")
        self.record(*(self.folder / "day002" / name for name in ("a.txt", "b.txt", "c.txt")))
        for box, value in ((903, 905), (904, 906)):
            [test] = self.answer("history-box", "--box", str(box))["tests"]
            self.assertEqual([d["values"][0] for d in test["days"]], [value])

    def test_a_history_of_the_older_schema_keeps_its_failures_and_gains_values(self):
        with sqlite3.connect(self.db) as db:
            db.executescript(
                "CREATE TABLE reports (id INTEGER PRIMARY KEY, hash TEXT NOT NULL UNIQUE, file TEXT NOT NULL,"
                " test_name TEXT NOT NULL, test_date TEXT NOT NULL, day TEXT NOT NULL, unit TEXT NOT NULL,"
                " limit_low REAL, limit_high REAL, value_scale REAL, display_low REAL, display_high REAL,"
                " box_count INTEGER, value_count INTEGER, displayed INTEGER, in_spec INTEGER, recorded_at TEXT NOT NULL);"
                "CREATE TABLE failures (report_id INTEGER NOT NULL REFERENCES reports(id), position INTEGER NOT NULL,"
                " box REAL NOT NULL, channel INTEGER NOT NULL, value REAL NOT NULL);"
                "CREATE INDEX failures_by_box ON failures(box);"
                "INSERT INTO reports VALUES (1, 'old', 'old/res.txt', 'Geophone resistance', '01-02-2026', '2026-02-01',"
                " 'Ohm', 820, 980, 1, 800, 1000, 2, 8, 8, 7, '2026-02-01T18:00:00Z');"
                "INSERT INTO failures VALUES (1, 0, 1101, 2, 700.5);"
                "PRAGMA user_version = 1;")
        code, out, err = run("history", self.db)
        self.assertEqual(code, 2)
        self.assertIn("older schema version 1", err)
        self.day_report(1, [(1101, "900.0", "700.0", "900.0", "900.0")])
        self.record(self.folder / "day001")
        with sqlite3.connect(self.db) as db:
            self.assertEqual(db.execute("PRAGMA user_version").fetchone(), (3,))
            self.assertEqual(db.execute("SELECT id, values_kept FROM reports ORDER BY id").fetchall(), [(1, 0), (2, 1)])
        [box] = self.answer("history")["boxes"]
        self.assertEqual((box["box"], box["failing_days"], box["labels"]), (1101, 2, [{"test_name": RESISTANCE, "label": "recurring"}]))
        [test] = self.answer("history-box", "--box", "1101")["tests"]
        # The old report knows the failing channel only.
        self.assertEqual([d["values"] for d in test["days"]], [[None, 700.5, None, None], [900, 700, 900, 900]])
        # It counts for failures and recurrence, never for drift.
        self.assertEqual(self.answer("history-watch", "--watch")["watch"], [])

    def test_the_chart_of_a_box_as_png_and_svg(self):
        self.drifting_history()
        png, svg = self.folder / "box.png", self.folder / "box.SVG"
        for chart in (png, svg):
            code, out, err = run("history", self.db, "--box", "701", "--chart", chart)
            self.assertEqual(code, 0, err)
        identify = subprocess.run(["identify", "-format", "%m %w %h", png], capture_output=True, text=True, check=True)
        kind, width, height = identify.stdout.split()
        self.assertEqual(kind, "PNG")
        self.assertGreater(int(width), 300)
        # Some ink beside the white paper.
        colours = subprocess.run(["convert", png, "-format", "%k", "info:"], capture_output=True, text=True, check=True)
        self.assertGreater(int(colours.stdout), 3)
        root = xml.etree.ElementTree.parse(svg).getroot()
        self.assertTrue(root.tag.endswith("svg"))
        for args, mention in ((["--chart", self.folder / "x.png"], "--chart needs --box"),
                              (["--box", "701", "--chart", self.folder / "x.gif"], ".png or .svg"),
                              (["--box", "701", "--watch"], "cannot be given together")):
            with self.subTest(args=args):
                code, out, err = run("history", self.db, *args)
                self.assertEqual(code, 64)
                self.assertIn(mention, err)

    def test_two_recorders_at_once_both_succeed(self):
        for day in range(6):
            self.day_report(day, [(box, "900.0", "700.0" if box % 7 == 0 else "900.0", "900.0", "900.0")
                                  for box in range(1, 2001)])
        runs = [subprocess.Popen([os.environ.get("VORNA_ANALYSE", str(ROOT / "build" / "native" / "vorna-analyse")),
                                  "-q", "--history", str(self.db), str(self.folder / f"day{day:03}")],
                                 stderr=subprocess.PIPE) for day in range(6)]
        for process in runs:
            _, err = process.communicate(timeout=120)
            self.assertEqual((process.returncode, err), (1, b""))
        with sqlite3.connect(self.db) as db:
            self.assertEqual(db.execute("SELECT count(*), sum(values_kept) FROM reports").fetchone(), (6, 6))
        [test] = self.answer("history-box", "--box", "7")["tests"]
        self.assertEqual(len(test["days"]), 6)

    @unittest.skipUnless(os.geteuid() == 0, "mounting a small filesystem needs root")
    def test_a_full_disk_gives_one_line_exit_2_and_the_history_as_it_was(self):
        disk = self.folder / "disk"
        disk.mkdir()
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=400k", "tmpfs", disk]).returncode != 0:
            self.skipTest("this machine cannot mount a tmpfs")
        self.addCleanup(subprocess.run, ["umount", "-l", disk])
        db = disk / "history.db"
        self.day_report(0, [(1, "900.0", "900.0", "900.0", "900.0")])
        code, out, err = run("-q", "--history", db, self.folder / "day000")
        self.assertEqual(code, 0, err)
        before = db.read_bytes()
        # A day of 30,000 boxes needs far more than the disk has left.
        self.day_report(1, [(box, "900.0", "900.0", "900.0", "900.0") for box in range(1, 30001)])
        code, out, err = run("-q", "--history", db, self.folder / "day001")
        self.assertEqual(code, 2)
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn(str(db), err)
        self.assertIn("full", err)
        self.assertEqual(db.read_bytes(), before)
        self.assertEqual(sorted(p.name for p in disk.iterdir()), ["history.db"])


if __name__ == "__main__":
    unittest.main()
