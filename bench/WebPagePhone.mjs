// The web page on a phone, in Debian's Chromium: a 360 × 740 screen with touch under 4× CPU
// slowdown (DevTools' Emulation.setCPUThrottlingRate), load to the window fully shown in the
// flowing layout against the floor page of the same size, first and returning visit; and
// Lighthouse's phone run: its performance score and largest contentful paint; and what a
// phone's first visit moves (bench/first-visit.mjs). Beside them, the page's own HTML and style
// with the floor's script in place of page.js (no service worker, no module): what showing these
// controls in the flowing layout costs before any of the page's code runs.
// Usage: node bench/WebPagePhone.mjs SITE-DIR [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { lighthouse } from '../tests/page/lighthouse.mjs';
import { launch, serve } from '../tests/page/site.mjs';
import { firstVisit, moved, total } from './first-visit.mjs';
import { median, withFloor } from './floor-page.mjs';

const [siteDir, runsText = '20'] = process.argv.slice(2);
const runs = Number(runsText);
// The floor: one label on a phone's screen.
const served = withFloor(siteDir, {
    head: '<meta name="viewport" content="width=device-width, initial-scale=1">',
    body: '<div style="padding:16px;background:#EFEFEF"><span>Ringolo</span></div>',
});
const index = fs.readFileSync(path.join(served, 'index.html'), 'utf8');
const withoutScript = index.replace(/<script src="page\.[0-9a-f]+\.js"><\/script>/, '<script src="floor.js"></script>');
if (withoutScript === index) throw new Error('index.html: no page.js to replace');
fs.writeFileSync(path.join(served, 'markup.html'), withoutScript);

const server = await serve(served);
const browser = await launch();
const phone = { locale: 'nl-NL', viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

async function shownAt(tab, page) {
    await tab.goto(server.url + page);
    const shown = await tab.waitForFunction(() => performance.getEntriesByName('ringolo-shown')[0]?.startTime);
    return shown.jsonValue();
}
async function loadTimes(page) {
    const context = await browser.newContext(phone);
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const first = await shownAt(tab, page);
    if (page !== 'floor.html') {
        const flowing = await tab.evaluate(() => getComputedStyle(document.getElementById('Form1')).display === 'grid');
        if (!flowing) throw new Error('the phone shows the window, not the flowing layout');
    }
    if (page === '') await tab.evaluate(() => navigator.serviceWorker.ready);
    const returning = await shownAt(tab, page);
    await context.close();
    return { first, returning };
}

const rows = [];
const times = { page: [], markup: [], floor: [] };
for (let i = 0; i < runs; ++i) {
    times.page.push(await loadTimes(''));
    times.markup.push(await loadTimes('markup.html'));
    times.floor.push(await loadTimes('floor.html'));
}
for (const visit of ['first', 'returning']) {
    const floor = median(times.floor.map((t) => t[visit]));
    for (const [name, what] of [['page', 'load to window fully shown'], ['markup', "the page's HTML and style alone, to its first frame"]]) {
        const ours = median(times[name].map((t) => t[visit]));
        rows.push([`phone, 4× CPU slowdown: ${what}, ${visit} visit (median of ${runs})`,
                   `${ours.toFixed(1)} ms`, `${floor.toFixed(1)} ms`, (ours / floor).toFixed(2)]);
    }
}
const transfers = await firstVisit(browser, server, served, phone);
const bodies = moved(transfers);
rows.push([`phone, first visit: ${bodies.length} files moved, as sent (bodies) / with headers, every request`,
           `${(total(bodies, 'encoded') / 1000).toFixed(1)} / ${(total(transfers, 'sent') / 1000).toFixed(1)} kB`, '', '']);
await browser.close();

const report = lighthouse(server.url, 'mobile', ['performance']);
rows.push(['Lighthouse phone run: performance', `${report.categories.performance.score * 100}`, '', '']);
for (const [id, name] of [['first-contentful-paint', 'first contentful paint'], ['largest-contentful-paint', 'largest contentful paint']])
    rows.push([`Lighthouse phone run: ${name}`, `${(report.audits[id].numericValue / 1000).toFixed(2)} s`, '', '']);
await server.stop();
fs.rmSync(served, { recursive: true, force: true });

const width = Math.max(...rows.map((r) => r[0].length));
console.log(`| ${'figure'.padEnd(width)} | page | floor | ratio |`);
console.log(`|${'-'.repeat(width + 2)}|---|---|---|`);
for (const r of rows) console.log(`| ${r[0].padEnd(width)} | ${r[1]} | ${r[2]} | ${r[3]} |`);
