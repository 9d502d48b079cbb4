"""The day report: one self-contained HTML page, read by a real browser (headless Chromium)."""

import html.parser
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

from cli_support import SAMPLES, WINDOWS_BUILD, CommandTest, run

CHROMIUM = shutil.which("chromium")


class PageParts(html.parser.HTMLParser):
    """The elements, ids and in-page references of a page."""

    def __init__(self):
        super().__init__()
        self.tags, self.ids, self.references, self.outside = [], [], [], []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        for name, value in attrs:
            value = value or ""
            if name == "id":
                self.ids.append(value)
            if name in ("href", "xlink:href", "src") and value.startswith("#"):
                self.references.append(value[1:])
            elif name in ("href", "xlink:href", "src"):
                self.outside.append(value)
            self.references += re.findall(r"url\(#([^)]+)\)", value)


def chromium(*args):
    """Runs headless Chromium with a fresh profile; it must finish within two minutes."""
    profile = tempfile.mkdtemp(prefix="vorna-chromium-")
    try:
        subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        f"--user-data-dir={profile}", *args], capture_output=True, timeout=120, check=True)
    finally:
        shutil.rmtree(profile, True)


class DayReport(CommandTest):
    def make(self, *paths, expect):
        code, document, err = self.json_run("--html", self.folder / "day.html", *paths, expect=expect)
        page = (self.folder / "day.html").read_text(encoding="utf-8")
        parts = PageParts()
        parts.feed(page)
        return document, page, parts

    def test_one_self_contained_page_with_every_table_and_one_chart_per_analysed_report(self):
        document, page, parts = self.make(SAMPLES, expect=2)
        analysed = [r for r in document["reports"] if r["status"] == "analysed"]
        self.assertEqual(parts.tags.count("svg"), len(analysed))
        self.assertEqual(page.count('<figure class="chart">'), len(analysed))
        self.assertNotIn("script", parts.tags)
        self.assertNotIn("link", parts.tags)
        # Nothing fetched; the one link is the CSV beside the page.
        self.assertEqual(parts.outside, ["day.failures.csv"])
        # Each chart keeps its own glyphs and clips.
        self.assertEqual(len(parts.ids), len(set(parts.ids)))
        self.assertTrue(set(parts.references) <= set(parts.ids), set(parts.references) - set(parts.ids))
        # Every file in the reports table, the boxes as in the JSON.
        self.assertEqual(page.count("<tr class="), len(document["reports"]))
        self.assertIn("Cannot analyse the Stacker Test", page)
        self.assertIn(f"Out of specification: {document['summary']['out_of_spec_boxes']} boxes", page)
        # One row per failing box, and every failing channel in the CSV
        # beside the page.
        boxes_table = page[page.index('<table id="boxes"'):page.index("</table>", page.index('<table id="boxes"'))]
        self.assertEqual(boxes_table.count("<tr>"), 1 + len(document["boxes"]))
        for box in document["boxes"]:
            self.assertIn(f'<td class="number">{box["box"]:g}</td>', boxes_table)
        self.assertIn('<a id="failures-csv" href="day.failures.csv">', page)
        channels = sum(len(box["failures"]) for box in document["boxes"])
        self.assertEqual(len((self.folder / "day.failures.csv").read_text().splitlines()), 1 + channels)
        self.assertIn("<table id=\"test-types\">", page)

    def test_with_a_history_the_page_says_what_changed_since_the_day_before(self):
        from cli_support import report_text
        days = {"03/12/2026": [(501, "700", "900", "900", "900"), (502, "900", "900", "900", "900"),
                               (504, "700", "900", "900", "900")],
                "03/13/2026": [(501, "700", "900", "900", "900"), (502, "700", "900", "900", "900"),
                               (504, "900", "900", "900", "900")]}
        for index, (date, rows) in enumerate(days.items()):
            self.write(f"day{index}/res.txt", report_text("Geophone resistance", rows, date=date))
        db = self.folder / "history.db"
        code, out, err = run("-q", "--history", db, self.folder / "day0")
        self.assertEqual(code, 1, err)
        code, out, err = run("-q", "--history", db, "--html", self.folder / "day.html", self.folder / "day1")
        self.assertEqual((code, err), (1, ""))
        page = (self.folder / "day.html").read_text(encoding="utf-8")
        since = page[page.index('<section id="since-yesterday">'):page.index("</section>")]
        for label, boxes in (("New failures", "1 box (502)"), ("Recurring", "1 box (501)"), ("Relapsed", "none"),
                             ("Fixed", "1 box (504)"), ("On the watch list", "none")):
            self.assertIn(f"<strong>{label}:</strong> {boxes}</li>", since)
        self.assertIn("3 boxes tested, 2 out of specification (66.7%)", page)

    def test_the_worst_boxes_only_with_the_rest_in_the_csv(self):
        from cli_support import report_text
        rows = [(box, "700", "900", "900", "700" if box % 2 else "900") for box in range(1, 41)]
        self.write("res.txt", report_text("Geophone resistance", rows))
        self.write("leak.txt", report_text("Geophone leakage",
                                           [(box, "9" if box % 2 else "0.5", "0.5", "0.5", "0.5") for box in range(1, 41)]))
        code, out, err = run("-q", "--html", self.folder / "day.htm", "--html-boxes", "7", self.folder)
        self.assertEqual((code, err), (1, ""))
        page = (self.folder / "day.htm").read_text(encoding="utf-8")
        boxes = page[page.index('<table id="boxes"'):page.index("</table>", page.index('<table id="boxes"'))]
        self.assertEqual(boxes.count("<tr>"), 1 + 7)
        # Boxes failing both tests come first, by number.
        self.assertEqual(re.findall(r'<tr><td class="number">(\d+)</td><td class="number">(\d)</td>', boxes)[:3],
                         [("1", "2"), ("3", "2"), ("5", "2")])
        self.assertIn('<p id="more-boxes">33 more boxes fail: every failing channel is in '
                      '<a id="failures-csv" href="day.failures.csv">', page)
        self.assertEqual(len((self.folder / "day.failures.csv").read_text().splitlines()), 1 + 40 + 20 + 20)

    def test_texts_are_escaped(self):
        # Windows file names cannot hold < or >.
        name, escaped = ("a&b.txt", "a&amp;b.txt") if WINDOWS_BUILD else ("a<b>&c.txt", "a&lt;b&gt;&amp;c.txt")
        self.write(name, (SAMPLES / "geophone_resistance.txt").read_bytes())
        document, page, parts = self.make(self.folder / name, expect=1)
        self.assertIn(escaped, page)
        self.assertNotIn("b", parts.tags)


@unittest.skipIf(CHROMIUM is None, "chromium is not installed (scripts/setup installs it)")
class InTheBrowser(CommandTest):
    def test_the_browser_draws_the_charts_and_prints_a4_pages_with_landscape_charts(self):
        code, out, err = run("--html", self.folder / "day.html", "-q", SAMPLES / "geophone_resistance.txt",
                             SAMPLES / "dc_offset.txt", SAMPLES / "stacker_test.txt")
        self.assertEqual(code, 1, err)
        url = (self.folder / "day.html").as_uri()

        chromium("--hide-scrollbars", "--window-size=1000,3000", f"--screenshot={self.folder / 'day.png'}", url)
        # The first chart is where the topmost pure-green bar stands: the
        # browser must have drawn the SVG there, with its labels in black.
        green = subprocess.run(["convert", str(self.folder / "day.png"), "-fill", "black", "+opaque", "#00FF00",
                                "-format", "%@", "info:"], capture_output=True, text=True, check=True).stdout
        width, height, left, top = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", green).groups())
        self.assertGreater(width * height, 0)
        self.assertGreater(top, 300, "the tables stand above the charts")
        region = f"{min(900, 1000 - 10)}x400+10+{max(0, top - 100)}"
        colours = subprocess.run(["convert", str(self.folder / "day.png"), "-crop", region, "+repage", "-format", "%c",
                                  "histogram:info:-"], capture_output=True, text=True, check=True).stdout
        self.assertIn("#00FF00", colours)
        # The limit markers: red, lighter where the small chart thins them.
        self.assertRegex(colours, r"#FF([0-9A-E][0-9A-F])\1 ")
        self.assertRegex(colours, r"#000000|#[0-3][0-9A-F]{5} ")
        self.assertGreater(len(colours.splitlines()), 10, "the chart area is not blank")

        chromium("--no-pdf-header-footer", f"--print-to-pdf={self.folder / 'day.pdf'}", url)
        info = subprocess.run(["pdfinfo", "-f", "1", "-l", "100", str(self.folder / "day.pdf")],
                              capture_output=True, text=True, check=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        sizes = [tuple(float(v) for v in m) for m in re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info, re.M)]
        self.assertGreaterEqual(pages, 3)
        self.assertEqual(len(sizes), pages)
        portrait, landscape = (595, 842), (842, 595)
        self.assertEqual(tuple(round(v) for v in sizes[0]), portrait)
        # The two charts, each on a landscape page of its own, end the document.
        self.assertEqual([tuple(round(v) for v in s) for s in sizes[-2:]], [landscape, landscape])


if __name__ == "__main__":
    unittest.main()
