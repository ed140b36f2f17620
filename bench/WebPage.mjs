// The web page in Debian's Chromium, served by the project's own server (Caddy on
// deploy/Caddyfile): load to the window fully shown against a floor page, first and returning
// visit; one click in the page; the first visit's transfer as sent, file by file; Lighthouse's
// performance score. Also one keystroke in an input box: the page's beforeinput handler with
// the module's edit rule.
// Usage: node bench/WebPage.mjs SITE-DIR NATIVE-CLICK-NS [RUNS [NATIVE-EDIT-NS]]
import fs from 'node:fs';
import { lighthouse } from '../tests/page/lighthouse.mjs';
import { launch, serve } from '../tests/page/site.mjs';
import { firstVisit, moved, total } from './first-visit.mjs';
import { median, withFloor } from './floor-page.mjs';

const [siteDir, nativeClickNs, runsText = '30', nativeEditNs] = process.argv.slice(2);
const runs = Number(runsText);
// The floor: one label in a box of the window's size.
const served = withFloor(siteDir, { body: '<div style="width:371px;height:353px;margin:8px auto;background:#EFEFEF"><span>Ringolo</span></div>' });

const server = await serve(served);
const browser = await launch();
const rows = [];
const row = (figure, ours, floor, unit) =>
    rows.push([figure, `${ours.toFixed(2)} ${unit}`, floor === null ? '' : `${floor.toFixed(2)} ${unit}`,
               floor === null ? '' : (ours / floor).toFixed(2)]);

// A first visit in a fresh profile (nothing cached, no service worker yet), then a returning
// visit in the same profile: the page's from its worker, the floor's from the HTTP cache.
async function shownAt(tab, page) {
    await tab.goto(server.url + page);
    const shown = await tab.waitForFunction(() => performance.getEntriesByName('ringolo-shown')[0]?.startTime);
    return shown.jsonValue();
}
async function loadTimes(page) {
    const context = await browser.newContext({ locale: 'nl-NL' });
    const tab = await context.newPage();
    const first = await shownAt(tab, page);
    if (page === '') await tab.evaluate(() => navigator.serviceWorker.ready);
    const returning = await shownAt(tab, page);
    await context.close();
    return { first, returning };
}
const times = { page: [], floor: [] };
for (let i = 0; i < runs; ++i) {
    times.page.push(await loadTimes(''));
    times.floor.push(await loadTimes('floor.html'));
}
for (const visit of ['first', 'returning'])
    row(`load to window fully shown, ${visit} visit (median of ${runs})`,
        median(times.page.map((t) => t[visit])), median(times.floor.map((t) => t[visit])), 'ms');

// One click: the handler from start to end (the module's answer applied to every control), and
// click to the next painted frame.
{
    const context = await browser.newContext({ locale: 'nl-NL' });
    const tab = await context.newPage();
    await tab.goto(server.url);
    await tab.waitForSelector('html[data-shown]');
    const perClick = await tab.evaluate(() => {
        const button = document.getElementById('Command1');
        const samples = [];
        for (let round = 0; round < 15; ++round) {
            const start = performance.now();
            for (let i = 0; i < 2000; ++i) button.click();
            samples.push(((performance.now() - start) * 1000) / 2000);
        }
        samples.sort((a, b) => a - b);
        return samples[7];
    });
    row('one click in the page, handler (median)', perClick * 1000, Number(nativeClickNs), 'ns');
    const painted = await tab.evaluate(async () => {
        const button = document.getElementById('Command1');
        const samples = [];
        for (let i = 0; i < 41; ++i) {
            await new Promise(requestAnimationFrame);
            const start = performance.now();
            button.click();
            await new Promise(requestAnimationFrame);
            samples.push(performance.now() - start);
        }
        samples.sort((a, b) => a - b);
        return samples[20];
    });
    row('one click in the page, to the next frame (median)', painted, null, 'ms');
    // A keystroke's beforeinput, as the browser sends it, through the page's handler: a digit
    // into a box with room (left to the browser) and into a full one (refused, caret written).
    for (const [name, text] of [['typed', '123456'], ['full box', '1234567']]) {
        const perKey = await tab.evaluate((t) => {
            const box = document.getElementById('Text1');
            box.value = t;
            box.focus();
            box.setSelectionRange(t.length, t.length);
            const samples = [];
            for (let round = 0; round < 15; ++round) {
                const start = performance.now();
                for (let i = 0; i < 2000; ++i)
                    box.dispatchEvent(new InputEvent('beforeinput', {
                        inputType: 'insertText', data: '8', cancelable: true, bubbles: true }));
                samples.push(((performance.now() - start) * 1000) / 2000);
            }
            samples.sort((a, b) => a - b);
            return samples[7];
        }, text);
        row(`one keystroke in the page, handler, ${name} (median)`, perKey * 1000,
            nativeEditNs === undefined ? null : Number(nativeEditNs), 'ns');
    }
    await context.close();
}

const transfers = await firstVisit(browser, server, served);
await browser.close();

for (const formFactor of ['desktop', 'mobile']) {
    const report = lighthouse(server.url, formFactor, ['performance']);
    row(`Lighthouse performance, ${formFactor}`, report.categories.performance.score * 100, null, '');
}
await server.stop();
fs.rmSync(served, { recursive: true, force: true });

console.log('First visit, file by file (bytes; "sent" includes the response headers, 0: from the HTTP cache):');
console.log('| file | by | raw | encoded | sent |');
console.log('|---|---|---|---|---|');
for (const t of transfers) console.log(`| ${t.file} | ${t.by} | ${t.raw} | ${t.encoded} | ${t.sent} |`);
const bodies = moved(transfers);
console.log(`| moved, ${bodies.length} bodies | | ${total(bodies, 'raw')} | ${total(bodies, 'encoded')} | ${total(transfers, 'sent')} |`);
console.log();
row(`first visit, ${bodies.length} files moved, raw`, total(bodies, 'raw') / 1000, null, 'kB');
row('first visit, as the server sent them (bodies)', total(bodies, 'encoded') / 1000, null, 'kB');
row('first visit, as sent with headers, every request', total(transfers, 'sent') / 1000, null, 'kB');

const width = Math.max(...rows.map((r) => r[0].length));
console.log(`| ${'figure'.padEnd(width)} | page | floor | ratio |`);
console.log(`|${'-'.repeat(width + 2)}|---|---|---|`);
for (const r of rows) console.log(`| ${r[0].padEnd(width)} | ${r[1]} | ${r[2]} | ${r[3]} |`);
