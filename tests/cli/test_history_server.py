"""The office's history on a PostgreSQL server: the same answers as a crew's
file, push of crews' files, crews in the fleet answers, and what a server
must bear (concurrent recorders, a killed recorder, a server that goes away,
a wrong password, a newer schema, damaged files pushed)."""

import datetime
import json
import os
import pathlib
import random
import re
import signal
import sqlite3
import subprocess
import tempfile
import time
import unittest

import jsonschema

import pg_cluster
from cli_support import COMMAND, ROOT, CommandTest, report_text, run

CLUSTER = os.environ.get("VORNA_PG_CLUSTER", str(ROOT / "build" / "native" / "pg"))
STOPPING_COMMAND = os.environ.get("VORNA_ANALYSE_STOPPING", str(ROOT / "build" / "native" / "vorna-analyse-stopping"))
SCHEMAS = {name: json.loads((ROOT / "docs" / f"vorna-analyse-{name}.schema.json").read_text())
           for name in ("history", "history-box", "history-watch")}
FIRST_DAY = datetime.date(2026, 2, 1)
RESISTANCE, LEAKAGE = "Geophone resistance", "Geophone leakage"


def report_date(day):
    return (FIRST_DAY + datetime.timedelta(days=day)).strftime("%m/%d/%Y")


class ServerTest(CommandTest):
    """A fresh database on the tests' cluster per test."""

    def setUp(self):
        super().setUp()
        self.database = f"t{os.getpid()}_{time.monotonic_ns()}"
        pg_cluster.psql(CLUSTER, f"CREATE DATABASE {self.database}")
        self.addCleanup(pg_cluster.psql, CLUSTER, f"DROP DATABASE {self.database} WITH (FORCE)")
        self.uri = pg_cluster.uri(CLUSTER, self.database)

    def sql(self, text):
        return pg_cluster.psql(CLUSTER, text, self.database)

    def server_rows(self):
        """Everything the server holds, as text; empty before the first recording."""
        if self.sql("SELECT to_regclass('reports') IS NULL") == "t":
            return ""
        return self.sql("SELECT (SELECT string_agg(concat_ws(' ', id, hash, crew, file, values_kept, box_set_id), ','"
                        " ORDER BY id) FROM reports), (SELECT count(*) FROM failures),"
                        " (SELECT md5(string_agg(md5(box_values), '' ORDER BY report_id, chunk)) FROM report_values),"
                        " (SELECT count(*) FROM box_sets), (SELECT version FROM history_schema)")

    def day_report(self, day, rows, test=RESISTANCE, name="res.txt", crew_folder=""):
        return self.write(f"{crew_folder}day{day:03}/{name}", report_text(test, rows, date=report_date(day)))

    def record(self, history, *paths, crew="north"):
        code, out, err = run("-q", "--crew", crew, "--history", history, *paths)
        self.assertIn(code, (0, 1), err)
        self.assertEqual(err, "")

    def answer(self, schema, history, *args):
        code, out, err = run("history", history, "--json", "-", *args)
        self.assertEqual((code, err), (0, ""))
        jsonschema.Draft202012Validator(SCHEMAS[schema]).validate(json.loads(out))
        return out

    def refused(self, args, about, mention):
        """The command gives exit 2 and one line naming `about` and `mention`."""
        code, out, err = run(*args)
        self.assertEqual(code, 2, err)
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn(f"{about}: ", err)
        self.assertIn(mention, err)
        return err

    def drifting_days(self, days=25, first_box=701, crew_folder=""):
        """Box `first_box` drifts toward the high limit, the next one stays level and the one after fails
        every fifth day; a leakage report every third day, an undated report, and a retest on the last day."""
        generator = random.Random(first_box)
        folders = []
        for day in range(days):
            drift = 900 + (max(0, day - 12) * 5.5) + generator.gauss(0, 1.5)
            rows = [(first_box, f"{drift:.1f}", "900.0", "901.0", "899.0"),
                    (first_box + 1, f"{900 + generator.gauss(0, 1.5):.1f}", "900.0", "901.0", "899.0"),
                    (first_box + 2, "700.0" if day % 5 == 0 else "900.0", "900.0", "811.5", "900.0")]
            self.day_report(day, rows, crew_folder=crew_folder)
            if day % 3 == 0:
                self.day_report(day, [(first_box, "9", "0.5", "0.5", "0.5"), (first_box + 2, "0.5", "0.5", "0.5", "0.5")],
                                test=LEAKAGE, name="leak.txt", crew_folder=crew_folder)
            folders.append(self.folder / f"{crew_folder}day{day:03}")
        self.day_report(days - 1, [(first_box + 2, "901.5", "900.0", "900.0", "900.0")], name="retest.txt",
                        crew_folder=crew_folder)
        self.write(f"{crew_folder}undated/res.txt", report_text(RESISTANCE, [(first_box + 2, "700", "900", "900", "900")],
                                                               date="").replace(b"M/D/Y : \r\n", b""))
        return folders + [self.folder / f"{crew_folder}undated"]


class SameAnswers(ServerTest):
    def test_both_stores_give_the_same_answers_byte_for_byte(self):
        folders = self.drifting_days()
        sqlite_file = self.folder / "crew.db"
        # Some days one by one, the rest in one run, in both stores alike.
        for history in (sqlite_file, self.uri):
            for folder in folders[:5]:
                self.record(history, folder)
            self.record(history, *folders[5:])
        queries = [("history", []), ("history", ["--test", "geophone LEAKAGE"]), ("history", ["--since", "10-02-2026"]),
                   ("history-box", ["--box", "703"]), ("history-box", ["--box", "701"]),
                   ("history-watch", ["--watch"]), ("history", ["--crew", "north"]), ("history", ["--crew", "south"])]
        for schema, args in queries:
            with self.subTest(args=args):
                self.assertEqual(self.answer(schema, self.uri, *args), self.answer(schema, sqlite_file, *args))
        self.assertIn('"crew": "north"', self.answer("history-watch", self.uri, "--watch"))
        self.assertEqual(json.loads(self.answer("history", self.uri, "--crew", "south"))["boxes"], [])
        # The tables too.
        for args in ([], ["--watch"], ["--box", "703"]):
            self.assertEqual(run("history", self.uri, *args), run("history", sqlite_file, *args))


class Push(ServerTest):
    def test_two_crews_pushed_twice_give_fleet_answers_naming_both_crews(self):
        # Box 701 drifts with the north crew, then moves to the south crew.
        north, south = self.folder / "north.db", self.folder / "south.db"
        folders = self.drifting_days(first_box=701)
        for folder in folders[:13]:
            self.record(north, folder, crew="north")
        for folder in folders[13:]:
            self.record(south, folder, crew="south")
        self.record(south, *self.drifting_days(days=8, first_box=801, crew_folder="s/"), crew="south")
        totals = {}
        for attempt in range(2):
            for crew, file in (("north", north), ("south", south)):
                code, out, err = run("history", "push", file, self.uri)
                self.assertEqual((code, err), (0, ""))
                added, total = map(int, out.split(": ")[1].split(" reports")[0].split(" of "))
                totals.setdefault(crew, total)
                self.assertEqual(added, total if attempt == 0 else 0, out)
            if attempt == 0:
                after_first = self.server_rows()
        self.assertEqual(self.server_rows(), after_first)
        self.assertEqual(int(self.sql("SELECT count(*) FROM reports")), totals["north"] + totals["south"])

        watch = json.loads(self.answer("history-watch", self.uri, "--watch"))["watch"]
        self.assertIn((701, RESISTANCE, 1, "south"), [(e["box"], e["test_name"], e["channel"], e["crew"]) for e in watch])
        [test] = [t for t in json.loads(self.answer("history-box", self.uri, "--box", "701"))["tests"]
                  if t["test_name"] == RESISTANCE]
        self.assertEqual([d["crew"] for d in test["days"]], ["north"] * 13 + ["south"] * 12)
        boxes = {b["box"]: b for b in json.loads(self.answer("history", self.uri))["boxes"]}
        self.assertEqual({f["crew"] for f in boxes[703]["failures"]}, {"north", "south"})
        self.assertEqual({f["crew"] for f in boxes[803]["failures"]}, {"south"})
        code, out, err = run("history", self.uri)
        self.assertRegex(out.splitlines()[0], r"File +Crew$")
        # --crew narrows every answer to that crew's reports.
        north_only = json.loads(self.answer("history", self.uri, "--crew", "north"))["boxes"]
        self.assertEqual({f["crew"] for b in north_only for f in b["failures"]}, {"north"})
        self.assertNotIn(803, [b["box"] for b in north_only])
        [test] = [t for t in json.loads(self.answer("history-box", self.uri, "--box", "701", "--crew", "south"))["tests"]
                  if t["test_name"] == RESISTANCE]
        self.assertEqual(len(test["days"]), 12)
        self.assertEqual(json.loads(self.answer("history-watch", self.uri, "--watch", "--crew", "north"))["watch"], [])
        # The fleet's page names the crew that has each box now.
        page = self.folder / "fleet.html"
        code, out, err = run("history", self.uri, "--html", page)
        self.assertEqual((code, err), (0, ""))
        rows = {}
        for table in ("watch", "most-days"):
            body = page.read_text().split(f'<table id="{table}">')[1].split("<tbody>")[1].split("</tbody>")[0]
            rows[table] = [re.findall(r"<td[^>]*>(.*?)</td>", row, re.S) for row in re.findall(r"<tr>(.*?)</tr>", body, re.S)]
        self.assertIn(("701", "south"), [(cells[0], cells[-1]) for cells in rows["watch"]])
        most_days = {cells[0]: cells[-1] for cells in rows["most-days"]}
        self.assertEqual((most_days["703"], most_days["803"]), ("south", "south"))

    def test_a_file_whose_reports_carry_no_crew_needs_one(self):
        old = self.folder / "old.db"
        self.record(old, *self.drifting_days(days=3), crew="")
        self.refused(["history", "push", old, self.uri], old, "carry no crew name: give --crew NAME")
        self.assertEqual(self.server_rows(), "")
        code, out, err = run("history", "push", old, self.uri, "--crew", "east")
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(self.sql("SELECT DISTINCT crew FROM reports"), "east")

    def test_damaged_files_and_other_databases_are_refused_and_change_nothing(self):
        good = self.folder / "good.db"
        self.record(good, *self.drifting_days(days=6))
        code, out, err = run("history", "push", good, self.uri)
        self.assertEqual(code, 0, err)
        before = self.server_rows()
        data = good.read_bytes()
        page = int.from_bytes(data[16:18], "big")
        self.assertGreater(len(data), 8 * page)
        cut = self.write("cut.db", data[:len(data) // 2])
        overwritten = bytearray(data)
        overwritten[2 * page:5 * page] = random.Random(3).randbytes(3 * page)
        overwritten = self.write("overwritten.db", bytes(overwritten))
        other = self.folder / "invoices.db"
        with sqlite3.connect(other) as db:
            db.execute("CREATE TABLE invoices (amount REAL)")
        text = self.write("notes.db", b"a plain text file\n" * 300)
        # A newer report in each, so that a push that went ahead would show.
        for path, mention in ((cut, "damaged"), (overwritten, "damaged"), (other, "not a history database"),
                              (text, "not a database"), (self.folder / "absent.db", "no such history file")):
            with self.subTest(path=path.name):
                self.refused(["history", "push", path, self.uri], path, mention)
                self.assertEqual(self.server_rows(), before)


class Concurrency(ServerTest):
    def test_eight_recorders_with_overlapping_reports_store_each_report_once(self):
        reports = []
        for day in range(12):
            rows = [(box, "900.0", "700.0" if box % 7 == day % 7 else "900.0", "900.0", "900.0") for box in range(1, 301)]
            reports.append(self.day_report(day, rows))
        generator = random.Random(8)
        runs = []
        for recorder in range(8):
            chosen = generator.sample(reports, 8)
            runs.append(subprocess.Popen([COMMAND, "-q", "--crew", f"crew{recorder}", "--history", self.uri, *chosen],
                                         stderr=subprocess.PIPE))
        for process in runs:
            _, err = process.communicate(timeout=120)
            self.assertEqual((process.returncode, err), (1, b""))
        stored = self.sql("SELECT count(*), count(DISTINCT hash), sum(box_count) FROM reports")
        self.assertEqual(stored, f"{len(reports)}|{len(reports)}|{300 * len(reports)}")
        self.assertEqual(self.sql("SELECT sum(length(box_values)) FROM report_values"), str(16 * 300 * len(reports)))
        failures = sum(1 for day in range(12) for box in range(1, 301) if box % 7 == day % 7)
        self.assertEqual(self.sql("SELECT count(*) FROM failures"), str(failures))

    def test_a_recorder_killed_midway_leaves_nothing_of_its_run(self):
        folders = self.drifting_days(days=4)
        self.record(self.uri, folders[0])
        before = self.server_rows()
        marker = self.folder / "stopped"
        environment = dict(os.environ, VORNA_STOP_AFTER_REPORTS="2", VORNA_STOP_MARKER=str(marker))
        process = subprocess.Popen([STOPPING_COMMAND, "-q", "--history", self.uri, *folders[1:]], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 60
            while not marker.exists() and process.poll() is None and time.monotonic() < deadline:
                time.sleep(0.02)
            self.assertTrue(marker.exists(), "the recording never reached its second report")
        finally:
            process.send_signal(signal.SIGKILL)
            process.wait(timeout=60)
        # The server rolls the run back once it sees the connection gone.
        deadline = time.monotonic() + 30
        while self.sql("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                       " AND application_name = 'vorna-analyse'") != "0" and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertEqual(self.server_rows(), before)
        self.record(self.uri, *folders[1:])
        self.assertEqual(self.sql("SELECT count(*) FROM reports"), str(len(list(self.folder.rglob("*.txt")))))


class Refusals(ServerTest):
    def test_a_newer_schema_and_a_database_of_other_tables_are_refused_untouched(self):
        self.record(self.uri, *self.drifting_days(days=2))
        self.sql("UPDATE history_schema SET version = 7")
        before = self.server_rows()
        for args in (["--history", self.uri, self.folder / "undated"], ["history", self.uri]):
            self.refused(args, self.uri, "schema version 7, newer than this program's (1)")
        self.assertEqual(self.server_rows(), before)
        self.sql("DROP TABLE failures, report_values, reports, box_sets, history_schema;"
                 " CREATE TABLE invoices (amount real)")
        for args in (["--history", self.uri, self.folder / "undated"], ["history", self.uri]):
            self.refused(args, self.uri, "not a history database")
        self.assertEqual(self.sql("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "1")

    def test_a_wrong_password_is_refused_and_never_shown(self):
        self.sql("CREATE ROLE office_test LOGIN PASSWORD 'right-horse';"
                 f" GRANT ALL ON DATABASE {self.database} TO office_test; GRANT ALL ON SCHEMA public TO office_test")
        self.addCleanup(pg_cluster.psql, CLUSTER, "DROP ROLE office_test")
        self.addCleanup(self.sql, "DROP OWNED BY office_test")
        folders = self.drifting_days(days=2)
        wrong = pg_cluster.tcp_uri(CLUSTER, self.database, "office_test", "wrong-horse")
        err = self.refused(["--history", wrong, folders[0]], wrong.replace("wrong-horse", "****"),
                           "password authentication failed")
        self.assertNotIn("wrong-horse", err)
        self.assertEqual(self.server_rows(), "")
        right = pg_cluster.tcp_uri(CLUSTER, self.database, "office_test", "right-horse")
        self.record(right, folders[0])
        self.assertEqual(self.sql("SELECT count(*) FROM reports"), "2")

    def test_a_server_that_goes_away_midway_gives_one_line(self):
        # A cluster of this test's own: the shared one serves the other tests.
        own = pathlib.Path(tempfile.mkdtemp(prefix="vorna-pg-", dir=pathlib.Path(CLUSTER).parent))
        self.addCleanup(lambda: (pg_cluster.stop(own, "immediate"),
                                 subprocess.run(["rm", "-rf", str(own)], check=False)))
        pg_cluster.start(own)
        pg_cluster.psql(own, "CREATE DATABASE away")
        uri = pg_cluster.uri(own, "away")
        folders = self.drifting_days(days=4)
        marker, go_on = self.folder / "stopped", self.folder / "go-on"
        environment = dict(os.environ, VORNA_STOP_AFTER_REPORTS="2", VORNA_STOP_MARKER=str(marker),
                           VORNA_STOP_UNTIL=str(go_on))
        process = subprocess.Popen([STOPPING_COMMAND, "-q", "--history", uri, *folders], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            deadline = time.monotonic() + 60
            while not marker.exists() and process.poll() is None and time.monotonic() < deadline:
                time.sleep(0.02)
            self.assertTrue(marker.exists(), "the recording never reached its second report")
            pg_cluster.stop(own, "fast")
            go_on.touch()
            _, err = process.communicate(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
        lines = err.decode().splitlines()
        self.assertEqual(process.returncode, 2, lines)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(f"{uri}: ", lines[0])
        pg_cluster.start(own)
        self.assertEqual(pg_cluster.psql(own, "SELECT count(*) FROM reports", "away"), "0")


if __name__ == "__main__":
    unittest.main()
