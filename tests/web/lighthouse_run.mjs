// Lighthouse (mobile, its default) on the served page in Debian's Chromium, and Chromium's own
// installability check of the page, for scripts/lighthouse.sh.
//
//   node lighthouse_run.mjs URL REPORT_FOLDER
//
// Writes page.report.html and page.report.json into REPORT_FOLDER and prints the four category
// scores and the installability errors (none: installable). Scores vary from run to run with the
// machine's load, which is why this is a script to run and read, not a test.
import fs from 'node:fs';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';

const [url, folder] = process.argv.slice(2);
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
try {
  const result = await lighthouse(url, {
    port: chrome.port,
    output: ['html', 'json'],
    logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
  });
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'page.report.html'), result.report[0]);
  fs.writeFileSync(path.join(folder, 'page.report.json'), result.report[1]);
  const { categories, audits } = result.lhr;
  for (const category of Object.values(categories)) {
    console.log(`${category.title}: ${Math.round(category.score * 100)}`);
  }
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                    'cumulative-layout-shift', 'speed-index']) {
    console.log(`  ${audits[id].title}: ${audits[id].displayValue}`);
  }
  const failed = Object.values(audits).filter((audit) => audit.score !== null &&
      audit.score < 1 && audit.scoreDisplayMode === 'binary');
  for (const audit of failed) console.log(`  not passed: ${audit.id} (${audit.title})`);

  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${chrome.port}` });
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true));
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  console.log(`Installable: ${installabilityErrors.length === 0 ? 'yes' :
                JSON.stringify(installabilityErrors)}`);
  await browser.disconnect();
} finally {
  await chrome.kill();
}
