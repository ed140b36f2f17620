// What only Chromium's automation can check: installability (through the DevTools protocol) and
// a reload with the server stopped after one visit (the service worker's cache).
// Usage: node --test chromium.test.mjs   (RINGOLO_SITE: the built site folder)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, launchPersistent, serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
assert.ok(siteDir, 'RINGOLO_SITE names the built site');

let server;
let browser;
before(async () => {
    server = await serve(siteDir);
    browser = await launch();
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

describe('page, offline and installable', () => {
    test('Chromium reports no installability errors', async () => {
        // A profile of its own: Chromium installs nothing from an incognito one.
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-profile-'));
        const context = await launchPersistent(profile);
        const page = context.pages()[0] ?? (await context.newPage());
        await page.goto(server.url);
        await page.waitForSelector('html[data-shown]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const manifest = await (await page.request.get(new URL('manifest.webmanifest', server.url).href)).json();
        assert.equal(manifest.name, 'Ringolo');
        assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    });

    test('after one visit the page loads and calculates with the server stopped', async (t) => {
        const own = await serve(siteDir);
        // A failed check must not leave the server running: the test run would never end.
        t.after(() => own.stop());
        const context = await browser.newContext({ locale: 'nl-NL' });
        t.after(() => context.close());
        const page = await context.newPage();
        await page.goto(own.url);
        await page.waitForSelector('html[data-shown]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cached = await page.evaluate(async () => {
            const names = await caches.keys();
            const cache = await caches.open(names[0]);
            return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort() };
        });
        assert.match(cached.names.join(), new RegExp(`^ringolo ${own.url} [0-9a-f]{16}$`));
        const site = fs.readdirSync(siteDir, { recursive: true, withFileTypes: true })
            .filter((e) => e.isFile())
            .map((e) => path.relative(siteDir, path.join(e.parentPath ?? e.path, e.name)));
        // Every file of the page but the worker's own script, which the browser keeps itself;
        // not the compressed copies nor the faces' licence and note.
        const pageFiles = site.filter((file) => file !== 'sw.js' && !/\.(br|gz|txt)$/.test(file));
        assert.deepEqual(cached.files, ['', ...pageFiles.filter((file) => file !== 'index.html')].sort());
        await own.stop();
        await page.reload();
        await page.waitForSelector('html[data-shown]');
        for (const [id, typed] of [['Text1', '2'], ['Text2', '2'], ['Text3', '12']]) {
            await page.locator(`#${id}`).fill(typed);
        }
        await page.locator('#Command1').click();
        assert.equal(await page.locator('#Text5').inputValue(), '5,6');
        assert.equal(await page.locator('#Label15').textContent(), 'Kilo Ohm');
    });

    test('a visit in the flowing layout moves no face; the window, shown later, keeps them offline', async (t) => {
        const own = await serve(siteDir);
        t.after(() => own.stop());
        const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 360, height: 740 } });
        t.after(() => context.close());
        const page = await context.newPage();
        await page.goto(own.url);
        await page.waitForSelector('html[data-shown]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const faces = () => page.evaluate(async () => {
            const cache = await caches.open((await caches.keys())[0]);
            return (await cache.keys()).filter((r) => /\.woff2$/.test(r.url)).length;
        });
        const fetchedFaces = (list) => list.filter((e) => /\.woff2$/.test(e.name)).length;
        // What crossed the network: a request the HTTP cache alone may answer leaves an entry too.
        const entries = () => performance.getEntriesByType('resource').filter((e) => e.transferSize > 0 || e.responseStatus).map((e) => ({ name: e.name }));
        assert.equal(fetchedFaces(await page.evaluate(entries)), 0, 'fetched by the page');
        assert.equal(fetchedFaces(await context.serviceWorkers()[0].evaluate(entries)), 0, 'fetched by the worker');
        assert.equal(await faces(), 0);
        // Wide enough for the window: its faces come through the worker, which keeps them.
        await page.setViewportSize({ width: 1280, height: 800 });
        await page.waitForFunction(() => [...document.fonts].every((f) => f.status === 'loaded'));
        assert.equal(await faces(), 3);
        await own.stop();
        await page.reload();
        await page.waitForSelector('html[data-shown]');
        assert.deepEqual(await page.evaluate(() => [...document.fonts].map((f) => f.status)), ['loaded', 'loaded', 'loaded']);
        assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('Form1')).display), 'block');
    });
});
