// Without its module the page says so, shows no result it did not calculate, and still edits.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, serve } from './site.mjs';
import { A, hashedFile, siteDir } from './delivery.mjs';

describe('without its module the page says so, shows no result it did not calculate, and takes typing', () => {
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

    const wasm = hashedFile(A, /^ringolo(\.[0-9a-f]+)?\.wasm$/);
    const cases = [
        { name: 'a 404', route: (route) => route.fulfill({ status: 404, contentType: 'text/html', body: '<h1>Niet gevonden</h1>' }) },
        { name: 'broken bytes', route: (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: fs.readFileSync(path.join(siteDir, wasm)).subarray(0, 4096) }) },
        { name: 'a policy that blocks compiling it', html: (text) => text.replace(" 'wasm-unsafe-eval'", '') },
    ];
    const message = JSON.parse(execFileSync(process.execPath, ['-e', `
        import('${new URL('../../src/web/page/ringolo-module.js', import.meta.url)}').then(async ({ RingoloModule }) => {
            const m = await RingoloModule.load(require('fs').readFileSync(${JSON.stringify(path.resolve(siteDir, '../ringolo-controls.wasm'))}));
            console.log(JSON.stringify(m.read(m.exports.ringolo_controls()).moduleUnavailable));
        })`], { encoding: 'utf8' }));

    // In a comma language the build's texts are final at once; elsewhere the page waited for the
    // module to rewrite them, and must show itself all the same when it never comes.
    for (const c of cases) for (const locale of ['nl-NL', 'en-US'])
        test(`${c.name}, ${locale}`, async (t) => {
            const context = await browser.newContext({ locale, serviceWorkers: 'block' });
            t.after(() => context.close());
            if (c.route) await context.route(`**/${wasm}`, c.route);
            if (c.html)
                await context.route(server.url, async (route) => {
                    const response = await route.fetch();
                    await route.fulfill({ response, body: c.html(await response.text()) });
                });
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            await page.goto(server.url);
            await page.waitForFunction(() => [...document.querySelectorAll('#Form1 > input[readonly]')].every((b) => b.value === ''));
            await page.waitForSelector('html[data-shown]');
            await page.fill('#Text1', '2');
            await page.locator('#Command1').click();
            await page.waitForSelector('#Message[open]');
            assert.equal(await page.textContent('#MessageText'), message);
            assert.match(message, /^De rekenmodule/);
            assert.deepEqual(await page.$$eval('#Form1 > input[readonly]', (boxes) => boxes.map((b) => b.value)), ['', '', '', '']);
            // The boxes still take typing: the browser's own editing.
            await page.click('#MessageOk');
            await page.click('#Text1');
            await page.keyboard.press('End');
            await page.keyboard.type('5');
            assert.equal(await page.inputValue('#Text1'), '25');
            assert.deepEqual(errors, []);
        });
});
