// The page's main flow in Firefox ESR, driven over WebDriver BiDi by puppeteer-core, for
// firefox_test.py, which compares what it prints with tarvelin-cli.
//
//   node firefox_flow.mjs URL EDL WRONG_FILE
//
// Opens the page at URL (served or from disk), waits for the core, loads the list EDL through
// the file input, computes at 25 fps, then types "23.976" and lets the page compute again by
// itself; drops nothing, but loads WRONG_FILE, which the page must refuse. Prints one JSON
// object: the cue lines, the rows, the Musikfolge's columns and rows and the counts after each
// computation, and the refusal's message.
import puppeteer from 'puppeteer-core';

const [url, edl, wrongFile] = process.argv.slice(2);

// Waits until the page has handled more actions than `before` and nothing is pending.
async function settled(page, before) {
  await page.waitForFunction((count) => {
    const data = document.body.dataset;
    return parseInt(data.actions || '0', 10) > count && (data.pending || '0') === '0';
  }, { timeout: 120000, polling: 50 }, before);
}

const actions = (page) => page.evaluate(() => parseInt(document.body.dataset.actions || '0', 10));

async function shown(page) {
  return page.evaluate(() => {
    const cells = (tr) => Array.from(tr.cells, (td) => td.textContent);
    const uses = document.getElementById('UseTable');
    return {
      rows: Array.from(document.querySelectorAll('#ListView1 tbody tr'), cells),
      useColumns: uses ? Array.from(uses.tHead.rows[0].cells, (th) => th.textContent) : null,
      uses: uses ? Array.from(uses.tBodies[0].rows, cells) : null,
      counts: document.getElementById('Counts').textContent,
      rateMessage: document.getElementById('RateMessage').textContent,
      rate: document.getElementById('ComboBox1').value,
    };
  });
}

const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: true,
  protocol: 'webDriverBiDi',
  extraPrefsFirefox: { 'intl.accept_languages': 'de-DE' },
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url);
  await page.waitForFunction(() => !document.getElementById('Button1').disabled,
                             { timeout: 60000, polling: 50 });
  const result = {};
  const input = await page.$('#OpenDialog1');
  let before = await actions(page);
  await input.uploadFile(edl);
  await settled(page, before);
  result.cueLines = await page.evaluate(() => document.getElementById('RichEdit2').value);

  before = await actions(page);
  await page.click('#Button5');
  await settled(page, before);
  result.at25 = await shown(page);

  before = await actions(page);
  await page.$eval('#ComboBox1', (box) => { box.focus(); box.select(); });
  await page.keyboard.type('23.976');
  await settled(page, before);
  result.at23976 = await shown(page);

  before = await actions(page);
  await input.uploadFile(wrongFile);
  await settled(page, before);
  result.refusal = await page.evaluate(() => document.getElementById('MessageBox').open &&
                                             document.getElementById('MessageText').textContent);
  result.afterRefusal = await page.evaluate(() => document.getElementById('RichEdit2').value);
  process.stdout.write(JSON.stringify(result));
} finally {
  await browser.close();
}
