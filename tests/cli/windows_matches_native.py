"""The Windows console build under Wine against the native build: the same
JSON and CSV of a day, the same history answers from one history file,
a history carried from one build to the other, chart files (PNG through
the Windows Imaging Component, SVG, BMP) read by ImageMagick and Chromium,
the same options in --help, and no DLL that Windows does not ship.

    VORNA_WINDOWS_ANALYSE=COMMAND VORNA_NATIVE_ANALYSE=COMMAND \\
        VORNA_WINDOWS_PROGRAMS=EXE:EXE... python3 -m unittest windows_matches_native

VORNA_WINDOWS_ANALYSE runs the Windows vorna-analyse.exe under Wine.
"""

import json
import os
import pathlib
import random
import re
import shutil
import sqlite3
import subprocess
import tempfile
import unittest

from cli_support import ROOT, report_text

WINDOWS = os.environ.get("VORNA_WINDOWS_ANALYSE", "")
NATIVE = os.environ.get("VORNA_NATIVE_ANALYSE", str(ROOT / "build" / "native" / "vorna-analyse"))
BROWSER = ROOT / "tests" / "browser"
RESISTANCE, LEAKAGE = "Geophone resistance", "Geophone leakage"
DAYS = 25

# What Windows itself has (Windows 7 and later); the C runtime is msvcrt.
WINDOWS_DLLS = {"advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll",
                "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll", "windowscodecs.dll",
                "winspool.drv"}


def setUpModule():
    if not WINDOWS:
        raise unittest.SkipTest("VORNA_WINDOWS_ANALYSE names no Windows build")
    if not os.access(NATIVE, os.X_OK):
        raise unittest.SkipTest(f"the native build is needed first: {NATIVE}")


def run(command, *args, cwd):
    result = subprocess.run([command, *map(str, args)], cwd=cwd, capture_output=True, timeout=300)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


def day_folder(day):
    # With the separator typed at the end, both builds join a folder and its
    # files with it, so that the files' names compare.
    return f"day{day:02}/"


class BothBuilds(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="vorna-windows-"))
        self.addCleanup(shutil.rmtree, self.folder, True)

    def both(self, *args):
        """Each build's exit code, standard output and error for `args`, run in the test's folder."""
        return run(WINDOWS, *args, cwd=self.folder), run(NATIVE, *args, cwd=self.folder)

    def write_days(self):
        """25 days of Geophone resistance (200 boxes, a few failing, box 701's channel 1 creeping
        toward the high limit from day 12) and, every fifth day, Geophone leakage."""
        generator = random.Random(23)
        for day in range(DAYS):
            date = f"02/{day + 1:02}/2026"
            drift = 0 if day < 12 else 5 * (day - 11)
            rows = [(701, f"{900 + drift + generator.gauss(0, 1.5):.1f}", "900.0", "901.0", "899.0")]
            for box in range(1, 200):
                values = [f"{generator.uniform(850, 950):.1f}" for _ in range(4)]
                if generator.random() < 0.04:
                    values[generator.randrange(4)] = f"{generator.uniform(700, 815):.2f}"
                rows.append((box, *values))
            folder = self.folder / day_folder(day)
            folder.mkdir()
            (folder / "res.txt").write_bytes(report_text(RESISTANCE, rows, date=date))
            if day % 5 == 0:
                leak = [(box, "12.0", "3.5" if box == 9 else "11.0", "14.0", "13.0") for box in range(1, 60)]
                (folder / "leak.txt").write_bytes(report_text(LEAKAGE, leak, date=date))

    def record(self, command, history, *days):
        # One crew's laptop, whichever system it runs (the default crew is the machine's name).
        code, out, err = run(command, "-q", "--crew", "north", "--history", history, *map(day_folder, days),
                             cwd=self.folder)
        self.assertIn(code, (0, 1), err)
        self.assertEqual(err, "")

    def stored_reports(self, history):
        with sqlite3.connect(self.folder / history) as db:
            return sorted(row[0] for row in db.execute("SELECT hash FROM reports"))

    def assert_same_answers(self, history):
        """history --json, --box --json and --watch --json (whole, and narrowed) give the same
        bytes from both builds; returns the watch list's JSON."""
        questions = [[], ["--test", "geophone LEAKAGE"], ["--since", "10-02-2026"], ["--box", "701"],
                     ["--box", "9", "--test", LEAKAGE], ["--watch"], ["--watch", "--since", "05-02-2026"]]
        for question in questions:
            with self.subTest(question=question):
                (windows_code, windows, windows_err), (native_code, native, native_err) = self.both(
                    "history", history, "--json", "-", *question)
                self.assertEqual((windows_code, windows_err), (0, ""))
                self.assertEqual((native_code, native_err), (0, ""))
                self.assertGreater(len(native), 200)
                self.assertEqual(windows, native)
        return run(NATIVE, "history", history, "--watch", "--json", "-", cwd=self.folder)[1]


class Answers(BothBuilds):
    def test_a_day_gives_the_same_json_and_csv(self):
        shutil.copytree(ROOT / "samples", self.folder / "samples")
        self.write_days()
        outputs = []
        for command, name in ((WINDOWS, "windows"), (NATIVE, "native")):
            code, out, err = run(command, "--json", "-", "--csv", f"{name}-csv", "samples/", day_folder(0),
                                 day_folder(5), cwd=self.folder)
            outputs.append((code, out, {p.name: p.read_bytes() for p in (self.folder / f"{name}-csv").iterdir()}))
        self.assertEqual(outputs[0][0], 2)
        self.assertEqual(sorted(outputs[0][2]), ["bars.csv", "failures.csv", "reports.csv"])
        self.assertEqual(outputs[0], outputs[1])

    def test_a_history_recorded_on_windows_answers_the_same_from_both_builds(self):
        shutil.copytree(ROOT / "samples", self.folder / "samples")
        self.write_days()
        code, out, err = run(WINDOWS, "-q", "--history", "h.db", "samples/", cwd=self.folder)
        self.assertEqual(code, 2, err)
        self.record(WINDOWS, "h.db", *range(DAYS))
        watch = self.assert_same_answers("h.db")
        self.assertIn(b'"box": 701', watch)
        # The table too, line ends aside.
        for question in ([], ["--box", "701"], ["--watch"]):
            (_, windows, _), (_, native, _) = self.both("history", "h.db", *question)
            self.assertEqual(windows.replace(b"\r\n", b"\n"), native)

    def test_a_history_moves_between_builds_and_each_report_is_stored_once(self):
        self.write_days()
        # Started natively, carried on under Windows (one day again), then back.
        self.record(NATIVE, "moved.db", *range(0, 10))
        self.record(WINDOWS, "moved.db", *range(9, 18))
        self.record(NATIVE, "moved.db", *range(17, DAYS))
        # The other way round.
        self.record(WINDOWS, "back.db", *range(0, 13))
        self.record(NATIVE, "back.db", *range(12, DAYS))
        # And one build alone.
        self.record(NATIVE, "native.db", *range(DAYS))
        expected = self.stored_reports("native.db")
        self.assertEqual(len(expected), DAYS + DAYS // 5)
        for history in ("moved.db", "back.db"):
            with self.subTest(history=history):
                self.assertEqual(self.stored_reports(history), expected)
                # Recording everything again adds nothing, whichever build does it.
                self.record(WINDOWS, history, *range(DAYS))
                self.record(NATIVE, history, *range(DAYS))
                self.assertEqual(self.stored_reports(history), expected)
                for question in ([], ["--box", "701"], ["--watch"]):
                    self.assertEqual(run(NATIVE, "history", history, "--json", "-", *question, cwd=self.folder)[1],
                                     run(NATIVE, "history", "native.db", "--json", "-", *question,
                                         cwd=self.folder)[1])
        self.assert_same_answers("moved.db")


class Pages(BothBuilds):
    def test_the_day_report_and_the_history_page_are_the_same_apart_from_the_charts(self):
        shutil.copytree(ROOT / "samples", self.folder / "samples")
        self.write_days()
        pages = []
        # Each build's pages in a folder of its own, named as its users write names.
        for command, folder, separator in ((WINDOWS, "windows", "\\"), (NATIVE, "native", "/")):
            (self.folder / folder).mkdir()
            self.record(command, f"{folder}.db", *range(DAYS - 1))
            code, out, err = run(command, "-q", "--crew", "north", "--history", f"{folder}.db", "--html",
                                 f"{folder}{separator}day.html", "samples/", day_folder(DAYS - 1), cwd=self.folder)
            self.assertEqual(code, 2, err)
            code, out, err = run(command, "history", f"{folder}.db", "--html", f"{folder}{separator}history.html",
                                 cwd=self.folder)
            self.assertEqual((code, err), (0, ""))
            pages.append([(self.folder / folder / name).read_text() for name in ("day.html", "history.html")])
            # The failures beside the day report, linked by their name alone.
            self.assertIn('href="day.failures.csv"', pages[-1][0])
            self.assertTrue((self.folder / folder / "day.failures.csv").is_file())
        (windows_day, windows_history), (native_day, native_history) = pages
        self.assertGreater(native_day.count("<svg"), 12)
        self.assertIn(">701<", native_history)

        def without_charts(page):
            return re.sub(r"<svg.*?</svg>", "<svg/>", page, flags=re.S)

        self.assertEqual(without_charts(windows_day), without_charts(native_day))
        self.assertEqual(without_charts(windows_history), without_charts(native_history))


class Charts(BothBuilds):
    def colours(self, picture):
        return subprocess.run(["convert", str(picture), "-format", "%c", "histogram:info:-"],
                              capture_output=True, text=True, check=True).stdout

    def test_png_svg_and_bmp_of_the_size_asked_for_each_analysed_report(self):
        shutil.copytree(ROOT / "samples", self.folder / "samples")
        code, out, err = run(WINDOWS, "--json", "-", "--charts", "charts", "--chart-size", "640x480", "samples/",
                             cwd=self.folder)
        self.assertEqual(code, 2, err)
        analysed = sorted(pathlib.Path(report["file"]).name for report in json.loads(out)["reports"]
                          if report["status"] == "analysed")
        self.assertGreater(len(analysed), 5)
        written = sorted(p.name for p in (self.folder / "charts").iterdir())
        self.assertEqual(written, sorted(f"{name}.{kind}" for name in analysed for kind in ("bmp", "png", "svg")))
        code, out, err = run(NATIVE, "-q", "--charts", "native", "--chart-size", "640x480", "samples/",
                             cwd=self.folder)
        for name in analysed:
            with self.subTest(name=name):
                png = self.folder / "charts" / f"{name}.png"
                described = subprocess.run(["identify", "-format", "%m %w %h", str(png)],
                                           capture_output=True, text=True, check=True).stdout
                self.assertEqual(described, "PNG 640 480")
                # The PNG is the bitmap's picture, pixel for pixel.
                difference = subprocess.run(["compare", "-metric", "AE", str(png),
                                             str(self.folder / "charts" / f"{name}.bmp"), "null:"],
                                            capture_output=True, text=True)
                self.assertEqual(difference.stderr.strip(), "0")
        # Bars of pure green and red limit markers on white, as natively.
        for png in (self.folder / "charts" / "geophone_resistance.txt.png",
                    self.folder / "native" / "geophone_resistance.txt.png"):
            colours = self.colours(png)
            for colour in ("#00FF00", "#FF0000", "#FFFFFF"):
                self.assertIn(colour, colours, png)
        # The SVG as Chromium renders it: the same colours, its texts as text.
        svg = self.folder / "charts" / "geophone_resistance.txt.svg"
        self.assertIn(b">Geophone resistance (Ohm)</text>", svg.read_bytes())
        picture = self.render(svg, "640x480")
        colours = self.colours(picture)
        for colour in ("#00FF00", "#FF0000", "#FFFFFF"):
            self.assertIn(colour, colours)

    def render(self, page, viewport):
        node = shutil.which("node")
        if node is None or not (BROWSER / "node_modules" / "playwright-core").is_dir():
            self.skipTest("node or tests/browser/node_modules/playwright-core is missing (run scripts/setup)")
        picture = self.folder / f"{page.name}.rendered.png"
        result = subprocess.run([node, BROWSER / "pages.mjs", "--picture", picture, "--viewport", viewport,
                                 page.as_uri()], capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('"problems":[]', result.stdout)
        return picture

    def test_a_boxs_trend_chart_as_png_and_svg(self):
        self.write_days()
        self.record(WINDOWS, "h.db", *range(DAYS))
        for name in ("trend.png", "trend.svg"):
            code, out, err = run(WINDOWS, "history", "h.db", "--box", "701", "--chart", name, cwd=self.folder)
            self.assertEqual((code, err), (0, ""))
            size = subprocess.run(["identify", "-format", "%w %h", str(self.folder / name)],
                                  capture_output=True, text=True, check=True).stdout.split()
            self.assertEqual(size[0], "900")
        self.assertGreater(int(subprocess.run(["convert", str(self.folder / "trend.png"), "-format", "%k", "info:"],
                                              capture_output=True, text=True, check=True).stdout), 2)


class Programs(unittest.TestCase):
    def test_help_lists_every_option_and_subcommand_of_the_native_build(self):
        def names(command, *args):
            text = run(command, *args, "--help", cwd=ROOT)[1].decode()
            return set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", text)) | set(re.findall(r"^  (\w+) ", text, re.M))

        for args in ([], ["history"]):
            with self.subTest(args=args):
                native = names(NATIVE, *args)
                self.assertGreater(len(native), 8)
                self.assertEqual(native - names(WINDOWS, *args), set())

    def test_the_office_server_is_refused_as_native_only(self):
        for args in (["history", "push", "h.db", "postgresql://office@server/fleet"],
                     ["--history", "postgresql://office@server/fleet", "samples/"],
                     ["history", "postgresql://office@server/fleet", "--watch"]):
            with self.subTest(args=args):
                code, out, err = run(WINDOWS, *args, cwd=ROOT)
                self.assertEqual((code, out), (64, b""))
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn("not available in the Windows build", err)
        help_text = run(WINDOWS, "history", "--help", cwd=ROOT)[1].decode()
        self.assertIn("PostgreSQL URI (native build only)", help_text)

    def test_no_dll_beyond_those_windows_ships(self):
        programs = [pathlib.Path(p) for p in os.environ.get("VORNA_WINDOWS_PROGRAMS", "").split(":") if p]
        self.assertTrue(programs, "VORNA_WINDOWS_PROGRAMS names no program")
        for program in programs:
            with self.subTest(program=str(program)):
                dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", program],
                                      capture_output=True, text=True, check=True).stdout
                dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
                self.assertIn("kernel32.dll", dlls)
                self.assertEqual(dlls - WINDOWS_DLLS, set())


if __name__ == "__main__":
    unittest.main()
