// Opens the command's HTML pages in headless Chromium (Debian's, driven
// through playwright-core) and prints what the browser made of each, one
// JSON line per page, for tests/browser/test_pages.py and the bench and
// picture scripts to judge.
//
//   node pages.mjs [--shots DIR] URL...          what each page shows (see Facts)
//   node pages.mjs --runs N URL...               times of N fresh loads of each page
//   node pages.mjs --picture FILE --viewport WxH URL
//                                                the page's first screen as a PNG file
//
// VORNA_CHROMIUM names another Chromium than /usr/bin/chromium.

import { chromium } from 'playwright-core';
import path from 'node:path';

const args = process.argv.slice(2);
const options = { shots: null, runs: 0, picture: null, viewport: { width: 1280, height: 1000 }, urls: [] };
for (let i = 0; i < args.length; ++i) {
  const arg = args[i];
  if (arg === '--shots') options.shots = args[++i];
  else if (arg === '--runs') options.runs = Number(args[++i]);
  else if (arg === '--picture') options.picture = args[++i];
  else if (arg === '--viewport') {
    const [width, height] = args[++i].split('x').map(Number);
    options.viewport = { width, height };
  } else options.urls.push(arg);
}
if (options.urls.length === 0 || (options.picture && options.urls.length !== 1)) {
  console.error('usage: node pages.mjs [--shots DIR | --runs N | --picture FILE] [--viewport WxH] URL...');
  process.exit(64);
}

const browser = await chromium.launch({
  executablePath: process.env.VORNA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--hide-scrollbars', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// A fresh context per load, so that nothing is cached from one load to the
// next; the page's console errors, uncaught errors and any request that
// leaves the page's own file are its problems.
async function openPage() {
  const context = await browser.newContext({ viewport: options.viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on('console', message => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', error => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', request => problems.push(`request failed: ${request.url()}`));
  page.on('request', request => {
    if (!/^(file|data|about):/.test(request.url())) problems.push(`fetches ${request.url()}`);
  });
  return { context, page, problems };
}

// Navigation start to the load event, as the page itself measured it (ms).
async function loadEventTime(page) {
  return page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart);
}

// What a page shows: each table with an id (its body rows, the first two
// cells' texts of each, and how many rows hold a trend chart), the ids
// outside the charts, the links with an id and their href as written, the
// charts, and the first chart: its box on the screen once scrolled to, and
// a screenshot of its drawing.
async function facts(url, index) {
  const { context, page, problems } = await openPage();
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  const loadMs = await loadEventTime(page);
  const shown = await page.evaluate(() => {
    const text = element => element.textContent.trim();
    const tables = {};
    for (const table of document.querySelectorAll('table[id]')) {
      const rows = [...table.tBodies].flatMap(body => [...body.rows]);
      tables[table.id] = {
        rows: rows.length,
        cells: rows.map(row => [...row.cells].slice(0, 2).map(text)),
        trends: rows.filter(row => row.querySelector('svg.trend')).length,
      };
    }
    const ids = [...document.querySelectorAll('[id]')].filter(element => !element.closest('svg')).map(element => element.id);
    const links = Object.fromEntries([...document.querySelectorAll('a[id]')].map(a => [a.id, a.getAttribute('href')]));
    const figures = [...document.querySelectorAll('figure.chart')];
    return { tables, ids, links, charts: figures.length,
             chartsWithSvg: figures.filter(figure => figure.querySelector('svg')).length };
  });
  let firstChart = null;
  if (shown.charts > 0) {
    const drawing = page.locator('figure.chart svg').first();
    await drawing.scrollIntoViewIfNeeded();
    const box = await drawing.boundingBox();
    const view = page.viewportSize();
    const onScreen = box !== null && box.width > 0 && box.height > 0 && box.x >= 0 && box.y >= 0 &&
                     box.x + box.width <= view.width + 1 && box.y < view.height;
    let shot = null;
    if (options.shots && box !== null) {
      shot = path.join(options.shots, `page${index + 1}-chart1.png`);
      await drawing.screenshot({ path: shot });
    }
    firstChart = { box, onScreen, shot };
  }
  await context.close();
  return { url, loadMs, problems, ...shown, firstChart };
}

// N fresh loads: the load event, and navigation to a screenshot of the
// first screen taken (ms each).
async function times(url) {
  const load = [], render = [];
  for (let run = 0; run < options.runs; ++run) {
    const { context, page, problems } = await openPage();
    const start = performance.now();
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await page.screenshot();
    render.push(performance.now() - start);
    load.push(await loadEventTime(page));
    await context.close();
    if (problems.length > 0) return { url, problems, loadMs: load, renderMs: render };
  }
  return { url, problems: [], loadMs: load, renderMs: render };
}

async function picture(url) {
  const { context, page, problems } = await openPage();
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  await page.screenshot({ path: options.picture });
  await context.close();
  return { url, problems, picture: options.picture };
}

let status = 0;
try {
  for (const [index, url] of options.urls.entries()) {
    const result = options.picture ? await picture(url) : options.runs > 0 ? await times(url) : await facts(url, index);
    console.log(JSON.stringify(result));
  }
} catch (error) {
  console.error(`pages.mjs: ${error.message}`);
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
