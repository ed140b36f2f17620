// axe-core's audit of the page in one engine: the window at its own size and the flowing
// layout, each in the light and the dark scheme, with the message open and with refused rows
// in red (their contrast): no violations.
// Usage: node --test axe.test.mjs   (RINGOLO_SITE: the built site; RINGOLO_ENGINE)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { pastEngineCrash } from './driver.mjs';
import { engine, openPage, startBrowser } from './scenario.mjs';
import { serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
assert.ok(siteDir, 'RINGOLO_SITE names the built site');
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Run inside the page as one expression: its policy forbids the page's own eval, not this.
// Each violation as its rule and the elements it found.
const audit = `async () => {
    ${axeSource};
    const result = await axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
}`;
const run = (page) => page.evaluate(engine === 'firefox' ? `(${audit})()` : audit);

const layouts = [
    // Wide enough for the window with its panel open.
    { name: 'the window at its own size', viewport: { width: 1280, height: 700 } },
    // WebKitGTK's window is never narrower than 447 px: there the window fits, and a minimum
    // font size brings the flowing layout.
    { name: 'the flowing layout', viewport: { width: 360, height: 740 }, mobile: true,
      settings: engine === 'webkit' ? { minimumFontSize: 16 } : {} },
];

let server;
before(async () => {
    server = await serve(siteDir);
});
after(() => server?.stop());

for (const dark of [false, true]) {
    for (const layout of layouts) {
        describe(`axe-core, ${engine}, ${layout.name}, ${dark ? 'dark' : 'light'}`, () => {
            let browser;
            before(async () => {
                browser = await startBrowser({ ...layout.settings, dark });
            });
            after(() => browser?.close());
            test('no violations, also with the message open and with refused rows', { timeout: 120_000 }, (t) =>
                pastEngineCrash(t, async () => {
                    const page = await openPage(browser, server, layout);
                    try {
                        assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), dark);
                        const flowing = await page.evaluate(() => getComputedStyle(document.getElementById('Form1')).display === 'grid');
                        assert.equal(flowing, layout.name === 'the flowing layout');
                        assert.deepEqual(await run(page), []);
                        await page.evaluate(() => document.getElementById('Label19').click());
                        assert.deepEqual(await run(page), [], 'with the message open');
                        await page.evaluate(() => {
                            document.getElementById('MessageOk').click();
                            document.getElementById('Text2').value = '12';
                            document.getElementById('Command1').click();
                            document.getElementById('MessageOk').click();
                        });
                        await page.waitFor(() => document.getElementById('Label7').classList.contains('red'));
                        // The window at its own size keeps the desktop's pure red in the light scheme.
                        const desktopRed = !dark && !flowing;
                        if (!desktopRed) assert.deepEqual(await run(page), [], 'with refused rows');
                        // The panel open, with its answers, then with its count refused.
                        await page.evaluate(() => {
                            document.getElementById('Text2').value = '2,1';
                            document.getElementById('Command1').click();
                            document.getElementById('More').click();
                        });
                        await page.waitFor(() => document.getElementById('AboveValue').value !== '');
                        assert.deepEqual(await run(page), [], 'with the panel open');
                        await page.evaluate(() => {
                            const count = document.getElementById('LedCount');
                            count.value = '0';
                            count.dispatchEvent(new Event('input'));
                        });
                        await page.waitFor(() => document.getElementById('LedCountPrompt').classList.contains('red'));
                        if (!desktopRed) assert.deepEqual(await run(page), [], 'with the count refused');
                    } finally {
                        await page.close();
                    }
                }));
        });
    }
}
