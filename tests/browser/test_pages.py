"""The command's pages as a real browser shows them: headless Chromium driven
through playwright-core (pages.mjs), each page checked against what the
command's own JSON says it must show."""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import urllib.request

import pandas

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "cli"))
from cli_support import SAMPLES, run  # noqa: E402
from page_data import days_of_history, make_bad_day  # noqa: E402

CHROMIUM = os.environ.get("VORNA_CHROMIUM", "/usr/bin/chromium")
NODE = shutil.which("node")
PLAYWRIGHT = HERE / "node_modules" / "playwright-core" / "package.json"

# The day report's limit of boxes shown (--html-boxes, by default), and the
# history page's of watch list entries and of boxes that failed on the most days.
BOXES_SHOWN = 500
WATCH_SHOWN = 200
MOST_DAYS_SHOWN = 100


def setUpModule():
    if not os.access(CHROMIUM, os.X_OK):
        raise unittest.SkipTest(f"no Chromium at {CHROMIUM} (scripts/setup installs Debian's chromium)")
    if NODE is None or not PLAYWRIGHT.is_file():
        raise unittest.SkipTest("node or tests/browser/node_modules/playwright-core is missing (run scripts/setup)")


class Pages(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="vorna-browser-"))
        self.addCleanup(shutil.rmtree, self.folder, True)

    def browse(self, page):
        """What Chromium made of `page` (pages.mjs), after the checks every page must pass."""
        shots = self.folder / "shots"
        shots.mkdir(exist_ok=True)
        result = subprocess.run([NODE, HERE / "pages.mjs", "--shots", shots, page.as_uri()],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        facts = json.loads(result.stdout)
        print(f"\n{self.id().rsplit('.', 1)[-1]}: {page.stat().st_size / 1e6:.2f} MB, "
              f"load event after {facts['loadMs']:.0f} ms", flush=True)
        self.assertEqual(facts["problems"], [])
        self.assertGreater(facts["charts"], 0)
        self.assertEqual(facts["chartsWithSvg"], facts["charts"], "each chart is an inline svg")
        first = facts["firstChart"]
        self.assertTrue(first["onScreen"], first["box"])
        # Inside its frame the first chart is drawn: more than one colour.
        colours = subprocess.run(["convert", first["shot"], "-shave", "2x2", "-format", "%k", "info:"],
                                 capture_output=True, text=True, check=True).stdout
        self.assertGreater(int(colours), 1, "the first chart is blank")
        return facts

    def check_day_report(self, page, facts, document, csv_folder):
        """The day report's tables and failures CSV against the run's JSON `document`."""
        analysed = {r["test_name"] for r in document["reports"] if r["status"] == "analysed"}
        self.assertEqual(facts["tables"]["test-types"]["rows"], len(analysed))

        def types_failed(box):
            return len({failure["test_name"] for failure in box["failures"]})

        # The boxes failing the most test types first, then by number.
        ranked = sorted(document["boxes"], key=lambda box: (-types_failed(box), box["box"]))
        self.assertEqual([(float(box), int(types)) for box, types in facts["tables"]["boxes"]["cells"]],
                         [(box["box"], types_failed(box)) for box in ranked[:BOXES_SHOWN]])
        self.assertEqual("more-boxes" in facts["ids"], len(ranked) > BOXES_SHOWN)

        # The link resolves, beside the page, to --csv's failures.csv: one row per failing channel.
        href = facts["links"]["failures-csv"]
        self.assertEqual(href, page.stem + ".failures.csv")
        linked = pathlib.Path(urllib.request.url2pathname(urllib.parse.urlparse(
            urllib.parse.urljoin(page.as_uri(), href)).path))
        self.assertEqual(linked.read_bytes(), (csv_folder / "failures.csv").read_bytes())
        frame = pandas.read_csv(linked)
        self.assertEqual(len(frame), sum(len(box["failures"]) for box in document["boxes"]))
        self.assertEqual(frame.groupby("box").size().size, document["summary"]["out_of_spec_boxes"])

    def day_report(self, *inputs, expect):
        page, csv_folder = self.folder / "page" / "day.html", self.folder / "csv"
        page.parent.mkdir()
        code, out, err = run("-q", "--json", self.folder / "day.json", "--csv", csv_folder, "--html", page, *inputs)
        self.assertEqual(code, expect, err)
        return page, csv_folder, json.loads((self.folder / "day.json").read_text())

    def test_the_samples_day_report(self):
        page, csv_folder, document = self.day_report(SAMPLES, expect=2)
        facts = self.browse(page)
        self.assertEqual(facts["charts"], sum(r["status"] == "analysed" for r in document["reports"]))
        self.check_day_report(page, facts, document, csv_folder)

    def test_a_bad_day_of_twelve_test_types_of_25000_boxes(self):
        make_bad_day(self.folder / "reports")
        page, csv_folder, document = self.day_report(self.folder / "reports", expect=1)
        self.assertGreater(document["summary"]["out_of_spec_boxes"], BOXES_SHOWN)
        facts = self.browse(page)
        self.assertEqual(facts["charts"], 12)
        self.check_day_report(page, facts, document, csv_folder)

    def test_three_weeks_of_history(self):
        history = self.folder / "crew.db"
        for day in days_of_history(self.folder / "days"):
            code, out, err = run("-q", "--history", history, day)
            self.assertIn(code, (0, 1), err)
        page = self.folder / "history.html"
        code, out, err = run("history", history, "--html", page)
        self.assertIn(code, (0, 1), err)
        run("history", history, "--watch", "--json", self.folder / "watch.json")
        watch = json.loads((self.folder / "watch.json").read_text())["watch"]
        self.assertGreater(len(watch), WATCH_SHOWN, "the drifting channels fill the watch list")
        run("history", history, "--json", self.folder / "boxes.json")
        boxes = json.loads((self.folder / "boxes.json").read_text())["boxes"]

        facts = self.browse(page)
        tables = facts["tables"]
        # The most urgent entries of the watch list, in its order, each with its trend.
        self.assertEqual([(float(box), test) for box, test in tables["watch"]["cells"]],
                         [(entry["box"], entry["test_name"]) for entry in watch[:WATCH_SHOWN]])
        self.assertEqual(tables["watch"]["trends"], tables["watch"]["rows"], "every watch row draws its trend")
        self.assertEqual("more-watch" in facts["ids"], len(watch) > WATCH_SHOWN)
        again = {(box["box"], label["test_name"]) for box in boxes for label in box["labels"]
                 if label["label"] in ("recurring", "relapsed")}
        self.assertEqual({(float(box), test) for box, test in tables["recurring"]["cells"]}, again)
        self.assertEqual(len(again), 3)
        self.assertEqual([(float(box), int(days)) for box, days in tables["most-days"]["cells"]],
                         [(box["box"], box["failing_days"]) for box in boxes[:MOST_DAYS_SHOWN]])


if __name__ == "__main__":
    unittest.main()
