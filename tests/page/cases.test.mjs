// Runs a table of page cases in one engine, under a Dutch and an English browser.
// Usage: node --test cases.test.mjs
//   RINGOLO_SITE: the built site folder; RINGOLO_ENGINE: chromium, firefox or webkit;
//   RINGOLO_CASES: the table's file here (page-cases.mjs unless told);
//   RINGOLO_LAYOUT: wide (the window at its own size) or narrow (a phone's 360 px: in Chromium
//   a phone's emulation with touch and taps, in Firefox a window that wide; WebKitGTK's window
//   is never narrower than 447 px, where the window fits: there a minimum font size of 16
//   brings the flowing layout, as it does for a person who has set one);
//   RINGOLO_LOCALE: nl or en alone (both unless told).
// A table exports `cases`: { name, run(page, locale), viewport?, held?, moduleType?, address?,
// skip?: { engine: why }, wide?: why the case holds only for the window at its own size }.
// `address`: what follows the site's address when the page is opened (a fragment).
// `held` opens the page with the module held back; `run` gets `release()` to let it come.
// `moduleType`: the Content-Type the module is served with (held.mjs).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { pastEngineCrash, withHelpers } from './driver.mjs';
import { holdingModule } from './held.mjs';
import { serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
const engine = process.env.RINGOLO_ENGINE ?? 'chromium';
const table = process.env.RINGOLO_CASES ?? 'page-cases.mjs';
const narrow = process.env.RINGOLO_LAYOUT === 'narrow';
assert.ok(siteDir, 'RINGOLO_SITE names the built site');
const { start } = await import(`./engines/${engine}.mjs`);
const { cases } = await import(`./${table}`);

const locales = [
    { name: 'nl', locale: 'nl-NL', separator: ',' },
    { name: 'en', locale: 'en-US', separator: '.' },
];

let server;
before(async () => {
    server = await serve(siteDir);
});
after(() => server?.stop());

async function open(browser, c) {
    const held = c.held || c.moduleType ? await holdingModule(server.url, { moduleType: c.moduleType }) : null;
    if (!c.held) held?.release();
    const site = held ?? server;
    const viewport = c.viewport ?? (narrow ? { width: 360, height: 740 } : { width: 800, height: 600 });
    const raw = await browser.open({ viewport, mobile: narrow && engine === 'chromium' });
    const page = withHelpers(raw, { engine, origin: site.origin });
    page.url = site.url;
    page.release = (how) => held?.release(how);
    page.close = async () => {
        await raw.close();
        await held?.stop();
    };
    try {
        await page.goto(site.url + (c.address ?? ''));
        if (c.held) {
            // The layout the text settings need is chosen once the faces are in, a frame after
            // the texts take their sizes: the case's clicks must find the controls where they stay.
            await page.waitFor(() => document.getElementById('Command1') !== null && document.fonts.status === 'loaded');
            await page.evaluate(() => new Promise((resolve) =>
                requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)))));
        }
        // Shown and ready to calculate: the page asks for the module once it is painted.
        else await page.waitFor(() => 'shown' in document.documentElement.dataset && performance.getEntriesByName('ringolo-module').length > 0);
    } catch (error) {
        // WebKitWebDriver runs one session at a time: a page left open would fail every later case.
        await page.close();
        throw error;
    }
    return page;
}

for (const locale of locales.filter((l) => (process.env.RINGOLO_LOCALE ?? l.name) === l.name)) {
    describe(`${table.replace('.mjs', '')}, ${engine}, ${narrow ? 'narrow, ' : ''}${locale.name}`, () => {
        let browser;
        before(async () => {
            browser = await start(locale, narrow && engine === 'webkit' ? { minimumFontSize: 16 } : {});
        });
        after(() => browser?.close());
        for (const c of cases) {
            const why = c.skip?.[engine] ?? (narrow ? c.wide : undefined);
            test(c.name, why ? { skip: why } : { timeout: 120_000 }, (t) =>
                pastEngineCrash(t, async () => {
                    const page = await open(browser, c);
                    try {
                        await c.run(page, locale);
                        await page.checkClean();
                    } finally {
                        await page.close();
                    }
                }));
        }
    });
}
